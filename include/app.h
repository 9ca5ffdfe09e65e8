// TApp: the base class of every application. It is the root of the object
// tree and the owner of the event loop (a TShell); its constructor brings the
// whole toolkit up in a fixed order and its destructor takes it down in the
// reverse order. Keys that nothing else consumed become menu commands through
// the hot keys of the main menu.
//
// One application object per program. The entry constructs it, runs
// EventsLoop with the application as its target, then deletes it.
#ifndef ORVEX_APP_H
#define ORVEX_APP_H

#include "graphics/shell.h"

class TMenu;

class TApp : public TShell {
 public:
  // programPath: the program's own path, the first command-line word. Writes
  // the start-up reports on the text screen, waits for a key, then enters
  // graphics mode and inserts a standard desktop. A fatal start-up error
  // (no ORVEXPATH, no memory, no display or mouse) ends the process with
  // status 1 on the error screen.
  explicit TApp(const char* programPath);
  // The services go down in the reverse order (the screen back in text mode,
  // the credits box written), and only then is the object tree destroyed.
  ~TApp() override;

  // The hot keys of MainMenu; 0 when there is no main menu.
  int KeyDown(int scanCode) override;
  // Depth first in menu order, skipping disabled choices and everything in
  // their sub-menus: the first choice without sub-menu whose global key is
  // scanCode has its command posted; returns 1 then, else 0.
  int ProcessMenuHotKey(int scanCode, TMenu* menu);
};

#endif
