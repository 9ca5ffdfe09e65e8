// MessageBox and InputBox: their layout, the answer buttons and the dialog
// that gives Enter and Escape to them.
#include "tools/msgbox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawings/drawings.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/stattext.h"
#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "graphics/mapping.h"

namespace {

// Room round the content, between the buttons, and the dialog's own borders
// (frame and title bar) round its inside.
constexpr int Margin = 12;
constexpr int ButtonGap = 10;
constexpr int ButtonWidth = 80;
constexpr int BorderX = FrameWidth;
constexpr int BorderTop = FrameWidth + TitleBarHeight;
constexpr int BorderBottom = FrameWidth;
// Longest line of a message, and the least width of an input box's line.
constexpr int MaxTextWidth = 420;
constexpr int MinLineWidth = 300;
// A static text draws its text 4 pixels in from its corner.
constexpr int TextMargin = 4;

struct TAnswer {
  const char* caption;
  int32_t command;
  const char* icon;  // built-in picture, or null
  int iconWidth, iconHeight;
};

const TAnswer OkAnswer = {"&OK", CmOk, ICO_OK, 16, 11};
const TAnswer CancelAnswer = {"&Cancel", CmCancel, ICO_CANCEL, 13, 12};
const TAnswer YesAnswer = {"&Yes", CmYes, nullptr, 0, 0};
const TAnswer NoAnswer = {"&No", CmNo, nullptr, 0, 0};

std::vector<TAnswer> AnswersOf(int buttons) {
  switch (buttons) {
    case MbOkCancel:
      return {OkAnswer, CancelAnswer};
    case MbYesNo:
      return {YesAnswer, NoAnswer};
    case MbYesNoCancel:
      return {YesAnswer, NoAnswer, CancelAnswer};
    default:
      return {OkAnswer};
  }
}

// A dialog whose Enter presses its first button and whose Escape presses the
// Cancel button, else the No button, else the only one.
class TAnswerDialog : public TDialog {
 public:
  TAnswerDialog(int width, int height, const char* title)
      : TDialog((NoClip.L() - width) / 2, (NoClip.H() - height) / 2, width, height, title) {}
  ~TAnswerDialog() override {
    if (Destroyed == FALSE) Done();
  }

  // The row of answers at y, centred; the first one has the focus.
  void AddAnswers(const std::vector<TAnswer>& answers, int y) {
    const int count = static_cast<int>(answers.size());
    int x = (Where.L() - count * ButtonWidth - (count - 1) * ButtonGap) / 2;
    for (const TAnswer& answer : answers) {
      TMapping* icon =
          answer.icon ? new TSysIcone(answer.iconWidth, answer.iconHeight, answer.icon) : nullptr;
      TStdButton* button =
          new TStdButton(x, y, ButtonWidth, answer.command, 0, BoCaseBlind, answer.caption, icon);
      Insert(button);
      Buttons.push_back(button);
      x += ButtonWidth + ButtonGap;
    }
    Buttons.front()->Select();
  }

  int KeyDown(int key) override {
    TButton* button = key == KbEnter ? Buttons.front() : key == KbEscape ? EscapeButton() : nullptr;
    if (!button) return TDialog::KeyDown(key);
    button->KeyboardAction();
    return TRUE;
  }

 private:
  TButton* EscapeButton() {
    for (int32_t command : {CmCancel, CmNo})
      for (TButton* button : Buttons)
        if (button->Command == command) return button;
    return Buttons.front();
  }

  std::vector<TButton*> Buttons;
};

int LineHeight() { return FontSystem->HeightStr(nullptr) + TextMargin; }

// text cut into lines no wider than width: at line ends, at the last blank
// that fits, or inside a word longer than a line.
std::vector<std::string> Wrapped(const char* text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& s) { return FontSystem->WidthStr(s.c_str()) <= width; };
  for (const char* c = text ? text : ""; *c; c++) {
    if (*c == '\n') {
      lines.push_back(line);
      line.clear();
      continue;
    }
    line += *c;
    if (fits(line)) continue;
    const size_t blank = line.rfind(' ', line.size() - 2);
    if (blank != std::string::npos && blank > 0) {
      lines.push_back(line.substr(0, blank));
      line.erase(0, blank + 1);
    } else {
      lines.push_back(line.substr(0, line.size() - 1));
      line.erase(0, line.size() - 1);
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

int TextWidth(const std::vector<std::string>& lines) {
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, FontSystem->WidthStr(line.c_str()));
  return width;
}

int RowWidth(int count) { return count * ButtonWidth + (count - 1) * ButtonGap; }

// The width of a dialog whose content is contentWidth wide, under title.
int DialogWidth(int contentWidth, const char* title) {
  const int titleWidth = title ? FontSystem->WidthStr(title) + 2 * Margin : 0;
  return std::min(std::max(contentWidth, titleWidth) + 2 * (Margin + BorderX), NoClip.L());
}

}  // namespace

int MessageBox(const char* text, const char* title, int buttons) {
  const std::vector<TAnswer> answers = AnswersOf(buttons);
  const int maxWidth = std::min(MaxTextWidth, NoClip.L() - 2 * (Margin + BorderX) - 2 * TextMargin);
  std::vector<std::string> lines = Wrapped(text, maxWidth);
  const int lineHeight = LineHeight();
  // A text too long for the screen keeps the lines that fit above the buttons.
  const int room = NoClip.H() - BorderTop - 3 * Margin - StdButtonHeight - BorderBottom;
  lines.resize(std::clamp(static_cast<int>(lines.size()), 1, std::max(room / lineHeight, 1)));
  const int textHeight = static_cast<int>(lines.size()) * lineHeight;
  const int width = DialogWidth(
      std::max(TextWidth(lines) + 2 * TextMargin, RowWidth(static_cast<int>(answers.size()))),
      title);
  const int buttonsY = BorderTop + Margin + textHeight + Margin;
  const int height = std::min(buttonsY + StdButtonHeight + Margin + BorderBottom, NoClip.H());

  TAnswerDialog* dialog = new TAnswerDialog(width, height, title);
  int y = BorderTop + Margin;
  for (const std::string& line : lines) {
    const int lineWidth = FontSystem->WidthStr(line.c_str()) + 2 * TextMargin;
    dialog->Insert(
        new TStaticText((width - lineWidth) / 2, y, lineWidth, lineHeight, line.c_str()));
    y += lineHeight;
  }
  dialog->AddAnswers(answers, buttonsY);
  const int32_t command = dialog->Execute();
  delete dialog;
  return command;
}

int InputBox(const char* title, const char* label, char* text, int maxLength) {
  if (!text || maxLength < 0) return CmCancel;
  const std::vector<TAnswer> answers = {OkAnswer, CancelAnswer};
  const bool hasLabel = label && *label;
  const int labelWidth = hasLabel ? FontSystem->WidthSysStr(label) + 2 * TextMargin : 0;
  const int lineWidth = std::min(std::max({MinLineWidth, labelWidth, RowWidth(2)}),
                                 NoClip.L() - 2 * (Margin + BorderX));
  const int width = DialogWidth(lineWidth, title);
  const int lineHeight = LineHeight();
  int y = BorderTop + Margin;
  const int labelY = y;
  if (hasLabel) y += lineHeight;
  const int lineY = y;
  const int buttonsY = lineY + InputLineHeight + Margin;
  const int height = buttonsY + StdButtonHeight + Margin + BorderBottom;

  TAnswerDialog* dialog = new TAnswerDialog(width, height, title);
  const int x = (width - lineWidth) / 2;
  if (hasLabel)
    dialog->Insert(new TStaticText(x, labelY, lineWidth, lineHeight, label,
                                   std::strchr(label, '&') ? TRUE : FALSE));
  TInputLine* line = new TInputLine(x, lineY, lineWidth, maxLength);
  line->SetText(text);
  dialog->Insert(line);
  dialog->AddAnswers(answers, buttonsY);
  line->Select();  // the focus, rather than the first button
  const int32_t command = dialog->Execute();
  if (command == CmOk) std::memcpy(text, line->Data, std::strlen(line->Data) + 1);
  delete dialog;
  return command == CmOk ? CmOk : CmCancel;
}
