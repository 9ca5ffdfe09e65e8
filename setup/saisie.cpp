// Sections: the field's state; cursor and view; the editing operations; the
// key loop; the validators.
#include "setup/saisie.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/console/console.h"
#include "setup/main.h"

namespace con = platform::console;

char Insertion = 0;
int X = 0;
int Y = 0;
int L = 0;
int LMax = 0;
int Dep = 0;
int Pos = 0;
char* ChaineWork = nullptr;
std::string ChaineDep;
std::string ChaineTemp;

namespace {

constexpr uint8_t FieldAttribute = 112;
constexpr int ScrollStep = 5;

constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;

// An extended key, once read whole: this plus its scan code.
constexpr int Extended = 0x100;
constexpr int KeyHome = Extended + 0x47;
constexpr int KeyLeft = Extended + 0x4B;
constexpr int KeyRight = Extended + 0x4D;
constexpr int KeyEnd = Extended + 0x4F;
constexpr int KeyInsert = Extended + 0x52;
constexpr int KeyDelete = Extended + 0x53;

int Length() { return static_cast<int>(std::strlen(ChaineWork)); }

void PlaceCursor() { con::GotoXY(X + Pos - Dep, Y); }

// Starts the view at first, or as near as keeps the cursor inside the field
// (a field narrower than the scroll step would otherwise lose it), and redraws.
void ScrollTo(int first) {
  Dep = std::clamp(first, std::max(0, Pos - L), Pos);
  Saisie_Aff();
}

// After the cursor moved by one: scrolls by five when it passed an edge of the
// view, else redraws when the text changed or only moves the cursor.
void FollowCursor(bool textChanged) {
  if (Pos - Dep > L)
    ScrollTo(Dep + ScrollStep);
  else if (Pos < Dep)
    ScrollTo(Dep - ScrollStep);
  else if (textChanged)
    Saisie_Aff();
  else
    PlaceCursor();
}

void RemoveAt(int index) {
  std::memmove(ChaineWork + index, ChaineWork + index + 1, Length() - index);
}

void DeleteUnderCursor() {
  if (Pos >= Length()) {
    beep();
    return;
  }
  RemoveAt(Pos);
  Saisie_Aff();
}

void DeleteBeforeCursor() {
  if (Pos == 0) {
    beep();
    return;
  }
  RemoveAt(--Pos);
  FollowCursor(true);
}

// Back to the text and the view of entry, the cursor at the end.
void RestoreText() {
  std::memcpy(ChaineWork, ChaineDep.c_str(), ChaineDep.size() + 1);
  Dep = Pos = 0;
  Saisie_Aff();
  Seek_End();
}

void ToggleInsertion() {
  Insertion = !Insertion;
  SetCursorShape(Insertion);
}

void TypeCharacter(int ch, Validation Valide) {
  if (!Valide(ch)) {
    beep();
    return;
  }
  if (Insertion)
    Insert(ch);
  else
    Recouvre(ch);
}

// The next key read whole: a character, Extended plus a scan code, or InputEnded.
int NextKey() {
  const int key = GetChar();
  if (key != 0) return key;
  const int scanCode = GetChar();
  return scanCode == InputEnded ? InputEnded : Extended + scanCode;
}

// Handles one key; false when editing is over.
bool EditKey(int key, Validation Valide) {
  switch (key) {
    case Enter: return false;
    case InputEnded: RestoreText(); return false;
    case KeyHome: Seek_Home(); break;
    case KeyLeft: Seek_Left(); break;
    case KeyRight: Seek_Right(); break;
    case KeyEnd: Seek_End(); break;
    case KeyInsert: ToggleInsertion(); break;
    case KeyDelete: DeleteUnderCursor(); break;
    case Backspace: DeleteBeforeCursor(); break;
    case Escape: RestoreText(); break;
    default:
      if (key < Extended) TypeCharacter(key, Valide);
      break;
  }
  return true;
}

int UpperCase(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

}  // namespace

void Saisie(char* Chaine, char Long, Validation Valide) {
  Insertion = con::InsertToggle() ? 1 : 0;
  SetCursorShape(Insertion);
  con::SetTextAttribute(FieldAttribute);
  X = con::WhereX();
  Y = con::WhereY();
  LMax = std::max(0, static_cast<int>(Long));
  L = std::clamp(con::Columns - X, 0, LMax);
  ChaineWork = Chaine;
  if (static_cast<int>(strnlen(ChaineWork, LMax + 1)) > LMax) ChaineWork[LMax] = '\0';
  ChaineDep = ChaineWork;
  Dep = Pos = 0;
  Saisie_Aff();
  Seek_End();
  while (EditKey(NextKey(), Valide)) {
  }
  ChaineDep = std::string();
  ChaineTemp = std::string();
  con::SetTextAttribute(NormalAttribute);
  SetCursorShape(1);
}

void Saisie_Aff() {
  const int shown = std::clamp(Length() - Dep, 0, L);
  ChaineTemp.assign(ChaineWork + Dep, shown);
  ChaineTemp.resize(L, ' ');
  con::GotoXY(X, Y);
  con::Write(ChaineTemp.c_str());
  PlaceCursor();
}

void Insert(int ch) {
  const int length = Length();
  if (length >= LMax) {
    beep();
    return;
  }
  std::memmove(ChaineWork + Pos + 1, ChaineWork + Pos, length - Pos + 1);
  ChaineWork[Pos++] = static_cast<char>(ch);
  FollowCursor(true);
}

void Recouvre(int ch) {
  if (Pos >= Length()) {
    Insert(ch);
    return;
  }
  ChaineWork[Pos++] = static_cast<char>(ch);
  FollowCursor(true);
}

void Seek_Left() {
  if (Pos == 0) return;
  --Pos;
  FollowCursor(false);
}

void Seek_Right() {
  if (Pos >= Length()) return;
  ++Pos;
  FollowCursor(false);
}

void Seek_End() {
  Pos = Length();
  if (Pos - Dep > L)
    ScrollTo(Pos - L + ScrollStep);
  else
    PlaceCursor();
}

void Seek_Home() {
  Pos = 0;
  if (Dep != 0)
    ScrollTo(0);
  else
    PlaceCursor();
}

BOOLEAN ValideAll(int& Ch) { return Ch > 31 ? TRUE : FALSE; }

BOOLEAN ValidePath(int& Ch) {
  Ch = UpperCase(Ch);
  return ValideAll(Ch);
}

BOOLEAN ValideLecteur(int& Ch) {
  Ch = UpperCase(Ch);
  return Ch == 'A' || Ch == 'B' || Ch == ':' ? TRUE : FALSE;
}
