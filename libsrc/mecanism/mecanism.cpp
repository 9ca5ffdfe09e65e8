/*
 * Starts and stops the object register and the setup, and changes the case of ASCII letter codes.
 */
#include "mecanism/mecanism.h"

#include "common/debug.h"
#include "mecanism/atom.h"
#include "mecanism/object.h"
#include "mecanism/setup.h"

void InitMecanism() {
  InitRegister();
  Debug("  MECANISM...  OK\n");
  // TAtom gets index 0 and TObject 1; object streams store these numbers, so the order matters.
  RegisterObject(new TAtom, &REGTATOM);
  RegisterObject(new TObject, &REGTOBJECT);
  InitSetUp();
}

void DoneMecanism() {
  DoneSetUp();
  DoneRegister();
}

void ScanCodeUpr(int& key) {
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
}

void ScanCodeLwr(int& key) {
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
}
