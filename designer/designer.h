// orvex-designer: dialogs drawn with the mouse and saved as object files
// that any application reads with ReadObject. The screen holds the main menu,
// the form being designed, the palette of gadgets and a status line.
#ifndef ORVEX_DESIGNER_DESIGNER_H
#define ORVEX_DESIGNER_DESIGNER_H

#include <cstdint>
#include <string>

#include "app.h"
#include "editor.h"

class TMenu;
class TMenuChoice;
class TStdWindow;
class TZone;

// Commands of the menus and the palette.
constexpr int CmDesignNew = 4001;
constexpr int CmDesignOpen = 4002;
constexpr int CmDesignSave = 4003;
constexpr int CmDesignSaveAs = 4004;
constexpr int CmDesignExport = 4005;
constexpr int CmDesignQuit = 4006;
constexpr int CmDesignUndo = 4010;
constexpr int CmDesignRedo = 4011;
constexpr int CmDesignDelete = 4012;
constexpr int CmDesignProperties = 4013;
constexpr int CmDesignTest = 4014;
constexpr int CmDesignGrid = 4020;
constexpr int CmDesignTell = 4021;   // shows the message of the start-up
constexpr int CmPickFirst = 4100;   // + the gadget kind

class TDesignerApp : public TApp {
 public:
  // file: the object file to open, or null for a new form.
  TDesignerApp(const char* programPath, const char* file);

  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  // The menus' hot keys, then the editor's keys (when the palette has the focus).
  int KeyDown(int scanCode) override;

  TFormEditor Editor;

 private:
  TMenu* BuildMenus();
  TStdWindow* BuildPalette();
  TStdWindow* BuildStatusLine();
  void Refresh();
  // Tells the user something went wrong.
  void Tell(const std::string& text);
  void OpenFile(const std::string& path);
  // The file dialog; false when it was cancelled.
  bool AskFileName(const char* title, const char* pattern, std::string& path);
  // A modified form is saved, or its changes dropped, as the user says;
  // false when they cancel.
  bool ChangesSettled();
  void NewForm();
  void Open();
  bool Save(bool askName);
  void Export();
  void Quit();
  void Properties();
  void TestForm();

  TMenuChoice* GridChoice = nullptr;   // owned by its menu
  TZone* Status = nullptr;             // owned by its window
  std::string Message;                 // the status line's text
  std::string Pending;                 // a message of the start-up, shown once the loop runs
  bool Running = false;                // the constructor is done
};

#endif
