/*
 * Builds an event that counts as already consumed until What is set.
 */
#include "mecanism/event.h"

TEvent::TEvent()
    : What(EvNothing),
      Options(EoFrontToBack),
      Buttons(0),
      KbStat(0),
      ScanCode(0),
      Command(0),
      Info08b(0),
      Info16b(0),
      Info32b(0),
      InfoPtr(nullptr) {}
