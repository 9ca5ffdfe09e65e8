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
constexpr int CmDesignNew = 2001;
constexpr int CmDesignOpen = 2002;
constexpr int CmDesignSave = 2003;
constexpr int CmDesignSaveAs = 2004;
constexpr int CmDesignExport = 2005;
constexpr int CmDesignQuit = 2006;
constexpr int CmDesignUndo = 2010;
constexpr int CmDesignRedo = 2011;
constexpr int CmDesignDelete = 2012;
constexpr int CmDesignProperties = 2013;
constexpr int CmDesignTest = 2014;
constexpr int CmDesignGrid = 2020;
constexpr int CmPickFirst = 2100;   // + the gadget kind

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
  void Save(bool askName);
  void Export();

  TMenuChoice* GridChoice = nullptr;   // owned by its menu
  TZone* Status = nullptr;             // owned by its window
  std::string Message;                 // shown in the status line until the next change
};

#endif
