// TShell: the root of the object tree and the owner of the event loop. It
// takes one event per turn from its sources in priority order (events posted
// by objects, the keyboard and mouse queue, the screen saver, the alarm, the
// idle tick), tracks the zone under the mouse pointer, and feeds the tree
// until the loop's target sets an exit code.
//
// Idle turns: the first turn without input produces its idle tick at once
// (so the desktop paints); a further idle turn first waits in the graphics
// layer for input, at most until the next alarm or screen-saver deadline
// (and never longer than IdleWaitMaxMs), then produces its tick. The loop
// thus keeps its semantics without keeping a core busy.
#ifndef ORVEX_GRAPHICS_SHELL_H
#define ORVEX_GRAPHICS_SHELL_H

#include <vector>

#include "mecanism/event.h"
#include "mecanism/object.h"
#include "mecanism/point.h"

class TShell;

constexpr int EventStockSize = 50;
// Longest wait of an idle turn, and of a screen-saver step.
constexpr long IdleWaitMaxMs = 50;

// The screen saver: started by GetEvent after ScreenSaverDelay seconds
// without a key or mouse event; runs until the next one, which it consumes
// (a button release excepted, see NoUserAction).
class TScreenSaver {
 public:
  TShell* TheShell;
  int NoStep;               // steps made in the current run
  long MouseChangeTime;     // whole seconds at the last pointer jump

  explicit TScreenSaver(TShell* shell);
  virtual ~TScreenSaver() = default;
  // Fills the screen with system colour 0 and shows the inactivity cursor.
  virtual void Init();
  // Once a second, moves the pointer to a random place 20 pixels from the edges.
  virtual void Step();
  // Restores the mouse aspect shown before Init.
  virtual void Done();

  // True while no key or mouse event (and no close of the window) arrived;
  // a key, press or move that arrives is consumed, a button release is
  // posted to the shell so that it still reaches the tree (after the
  // repaint command that ends the screen saver).
  int NoUserAction();
  // Init, Step until user action, Done. Waits between steps without
  // keeping a core busy.
  void Execute();
};

class TShell : public TObject {
 public:
  TEvent EventStock[EventStockSize];   // posted events, last in first out
  int NbEventStock;

  TShell();
  ~TShell() override;

  // Runs the loop until target->ExitCode is non-zero; returns it.
  long EventsLoop(TObject* target);
  // The same loop run modally on target: keys and mouse events reach only
  // target and its sons (clicks elsewhere and the application's hot keys do
  // nothing), while posted commands, the alarm, the screen saver and the idle
  // tick go through the whole tree as usual. Modal loops nest; the innermost
  // one has the input. A close of the display window ends it with CmCancel
  // (CloseRequested is not called: the loops around it hear of the close as
  // usual once it has ended); so does the destruction of target, whose class
  // then calls ForgetModalTarget.
  long ModalLoop(TObject* target);
  // target is going away: its modal loop ends without touching it again.
  void ForgetModalTarget(TObject* target);
  // The target of the innermost modal loop; null when none runs.
  TObject* ModalTarget() const;
  // The next event; never leaves e empty (an idle tick at least).
  void GetEvent(TEvent* e) override;
  // Stores a copy of e; dropped silently when the stock is full.
  void SetEvent(TEvent* e) override;
  // One poll of the keyboard and mouse queue; never waits. e is untouched
  // when the queue gave nothing the toolkit knows.
  void GetKeyMouseEvent(TEvent* e);
  // The alarm source: the alarm's command once it is due.
  void GetTimeEvent(TEvent* e);
  // TObject's, with the tracking of the zone under the mouse. A button event
  // away from the last tracked position is preceded by a move there, so that
  // zones know the pointer is over them before the press reaches them (the
  // graphics layer folds a move into the button event that follows it). A
  // wheel event goes to the zone under the pointer, then to its fathers,
  // until one consumes it (OfferUnderPointer).
  void HandleEvent(TEvent* e) override;
  int ToggleKey() override;
  int Focus() override;

  // Called once per running loop (nested loops included) when the user has
  // closed the display window, once the input before the close and the
  // commands posted have been delivered, and only while target->ExitCode is
  // still 0 (a loop ending anyway leaves the close to the loop around it).
  // Default: target->ExitCode = 1, which ends the
  // loop the way an application's own quit does. The application layer
  // replaces it to decide what closing means (its own exit code or quit
  // command); it should end the loop soon, since no input comes any more.
  virtual void CloseRequested(TObject* target);

 private:
  void RunScreenSaver(TEvent* e);
  // Waits for input, at most until the next alarm or screen-saver deadline.
  void WaitForInput();
  // The keyboard and mouse queue, the screen saver, then the alarm: true
  // with e set when one of them gives an event.
  bool TakeInputOrTime(TEvent* e);
  void TrackMouseMove(TEvent* e);
  // Turns a left press into EvMouseDblClc when it is the second of a pair
  // (DoubleClickDelay, DoubleClickDistance); a third press starts a new pair.
  void TellDoubleClick(TEvent* e);
  // The zone under the pointer, then its fathers (up to a modal loop's
  // target), until one consumes e.
  void OfferUnderPointer(TEvent* e);

  // The loop of EventsLoop and ModalLoop.
  long RunLoop(TObject* target, bool modal);
  // e into the tree, or only into the modal target when it is user input.
  void Deliver(TEvent* e);

  std::vector<TObject*> ModalTargets;   // running modal loops, innermost last
  bool PreviousTurnIdle = false;   // the last event was an idle tick
  bool LoopStarted = false;        // EventsLoop has run: its first turn was an idle tick
  bool PointerKnown = false;       // PointerWhere holds a tracked position
  TPoint PointerWhere;             // position of the last tracked move
  bool FirstPressKnown = false;    // a left press that a second may pair with
  TPoint FirstPressWhere;
  long SinceFirstPressMs = 0;      // input time since that press
};

extern short REGTSHELL;            // 0: the shell is never registered
extern const char* IDENTTSHELL;

// Process-wide state of the shell (one shell per process; its constructor
// resets it).
extern long AlarmComm;          // command of the pending alarm; 0 = none
extern long AlarmTime;          // GetTime() when it was set
extern long AlarmDelay;         // hundredths of a second
extern void* AlarmPtr;          // InfoPtr of the alarm's command
extern TScreenSaver* ScreenSaver;
extern long ScreenSaverTime;    // whole seconds at the last user action
extern long ScreenSaverDelay;   // seconds without user action before it starts
// A second left press at most DoubleClickDelay hundredths of a second after
// the first, and at most DoubleClickDistance pixels from it on each axis,
// comes as EvMouseDblClc instead of EvMouseLDown (the releases as usual).
extern long DoubleClickDelay;
extern int DoubleClickDistance;

// Arms the single alarm: command (with pointer as InfoPtr) fires once more
// than delay hundredths from now. Replaces a pending alarm; 0 cancels it.
void SetAlarm(long command, long delay, void* pointer);

#endif
