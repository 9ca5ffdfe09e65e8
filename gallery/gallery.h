// The gallery: a menu bar and three windows that hold every gadget of the
// toolkit (buttons of every kind, check and radio boxes in group boxes,
// static texts and labels, a gauge, input lines, scroll bars and a list box),
// and the ready-made dialogs (message box, input box, file dialog) behind
// the "Dialogs" menu and the buttons of the third window. The answer of the
// last dialog (or the item chosen in the list) is shown in that window and
// written on standard output. Ends on Quit or Alt+X.
#ifndef ORVEX_GALLERY_GALLERY_H
#define ORVEX_GALLERY_GALLERY_H

#include <cstdint>
#include <string>

#include "app.h"

class TGauge;
class TListBox;
class TMenu;
class TScrollBar;
class TAnswerText;

constexpr int32_t CmGalleryQuit = 20000;
constexpr int32_t CmAskMessage = 20001;    // a message box with Yes, No and Cancel
constexpr int32_t CmAskInput = 20002;      // an input box
constexpr int32_t CmAskFile = 20003;       // the file dialog
constexpr int32_t CmGaugeDown = 20004;     // the gauge's buttons
constexpr int32_t CmGaugeUp = 20005;
constexpr int32_t CmGaugeBar = 20006;      // the scroll bar that sets the gauge
constexpr int32_t CmColourChosen = 20007;  // Enter or a double click in the list
constexpr int32_t CmVerticalBar = 20008;   // the vertical scroll bar moved

constexpr int KeyAltX = 0x2D00;

class TGalleryApp : public TApp {
 public:
  explicit TGalleryApp(const char* programPath);

  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;

  // What the third window shows: the last dialog's answer.
  const std::string& Answer() const;

 private:
  static TMenu* BuildMenus();
  void BuildButtonsWindow();
  void BuildListsWindow();
  void BuildDialogsWindow();
  void SetGauge(int value);
  void Show(const std::string& answer);

  TGauge* Gauge = nullptr;
  TScrollBar* GaugeBar = nullptr;
  TListBox* Colours = nullptr;
  TAnswerText* AnswerShown = nullptr;
  TAnswerText* VerticalValue = nullptr;   // the vertical scroll bar's value
  std::string Name = "World";
  std::string File;
};

#endif
