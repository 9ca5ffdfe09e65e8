// Built by orvex-designer: "Exported \"form\"".
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/formdlg.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"

// Returns a new form that is not yet on the desktop; the caller inserts and deletes it. A gadget
// gets a variable only where more is done to it than inserting, such as adding sons, text or
// items.
TFormDialog* BuildExportedForm() {
  auto* form = new TFormDialog(150, 60, 320, 240, "Exported \"form\"");
  auto* gadget1 = new TGroupBox(16, 40, 168, 96, "Group");
  // Sons are placed from the corner of their group: (32, 64) on the form less (16, 40) gives (16,
  // 24).
  gadget1->Insert(new TCheckBox(16, 24, 120, 0, 1, "&Check box"));
  gadget1->Insert(new TRadioBox(16, 48, 120, 0, 1, "&Radio box"));
  form->Insert(gadget1);
  form->Insert(new TStaticText(200, 40, 120, 24, "Text"));
  form->Insert(new TGauge(200, 80, 120, 20));
  auto* gadget2 = new TStdButton(200, 120, 80, 100, 66, 0, "&Button", nullptr);
  gadget2->Status = 0x0018;
  form->Insert(gadget2);
  form->Insert(new TOkButton(16, 200));
  form->Insert(new TCancelButton(96, 200));
  auto* gadget3 = new TInputLine(16, 144, 160, 32);
  gadget3->SetText("Name");
  form->Insert(gadget3);
  auto* gadget4 = new TListBox(184, 144, 140, 96, 101);
  gadget4->AddItem("First item");
  gadget4->AddItem("Second item");
  gadget4->SetSelected(1);
  form->Insert(gadget4);
  form->Insert(new TScrollBar(296, 40, 16, 96, 102));
  return form;
}
