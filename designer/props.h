// The property dialog of the designer: the selected gadget's caption,
// command (a check box's mask, a radio box's value), options, position and
// size, an input line's length and a list box's items; with nothing selected,
// the form's title, position, size and colour group. OK applies the changes
// as one undo step.
#ifndef ORVEX_DESIGNER_PROPS_H
#define ORVEX_DESIGNER_PROPS_H

#include <functional>

class TDialog;
class TFormEditor;

// Runs a dialog modally; returns the command that ended it.
using TModalRunner = std::function<int(TDialog*)>;

// Opens the property dialog of editor's selection through run; true when
// the changes were applied.
bool EditProperties(TFormEditor& editor, const TModalRunner& run);

#endif
