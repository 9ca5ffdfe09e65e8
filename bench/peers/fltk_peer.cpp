// The peer of the side-by-side benchmark (bench/peers/peer_probe.cpp): the
// small program of orvex_peer.cpp written with FLTK 1.3, one 640 x 480
// double-buffered window at the place the SDL screen centres its window on a
// 1024 x 768 display. It holds a menu bar, three framed panels and a dialog
// with three buttons, three check boxes, three radio buttons, a static text
// and a progress bar. F5 steps the progress bar (100 wraps to 0) and repaints
// the whole window. Once shown it prints, for the probe, the rectangles of
// the "Yes" button and of the progress bar in window coordinates:
//   button X Y W H
//   gauge X Y W H
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>

#include <cstdio>

namespace {

Fl_Double_Window* window;
Fl_Progress* gauge;

void Quit(Fl_Widget*, void*) { window->hide(); }

// F5: one step of the gauge and the whole window repainted.
int Shortcut(int event) {
  if (event != FL_SHORTCUT || Fl::event_key() != FL_F + 5) return 0;
  const float next = gauge->value() >= 100 ? 0 : gauge->value() + 1;
  gauge->value(next);
  window->redraw();
  return 1;
}

void Panel(int x, int y, int w, int h, const char* title) {
  Fl_Box* panel = new Fl_Box(FL_ENGRAVED_BOX, x, y, w, h, title);
  panel->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
}

void PrintRect(const char* what, const Fl_Widget* w) {
  std::printf("%s %d %d %d %d\n", what, w->x(), w->y(), w->w(), w->h());
}

}  // namespace

int main(int argc, char** argv) {
  window = new Fl_Double_Window(192, 144, 640, 480, "FLTK peer");
  Fl_Menu_Bar* menu = new Fl_Menu_Bar(0, 0, 640, 25);
  menu->add("&File/&New", 0, nullptr);
  menu->add("&File/&Open/&Text", 0, nullptr);
  menu->add("&File/&Open/&Image", 0, nullptr);
  menu->add("&File/&Save", 0, nullptr);
  menu->add("&Edition", 0, nullptr, nullptr, FL_MENU_INACTIVE);
  menu->add("&Quit", FL_ALT + 'x', Quit);
  Panel(10, 200, 200, 100, "Window 1");
  Panel(200, 100, 250, 250, "Window 2");
  Panel(350, 250, 220, 200, "Window 3");

  Fl_Group* dialog = new Fl_Group(30, 40, 300, 350, "Dialog 1");
  dialog->box(FL_UP_BOX);
  dialog->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  Fl_Button* yes = new Fl_Button(140, 90, 50, 25, "&Yes");
  new Fl_Button(200, 90, 50, 25, "&No");
  new Fl_Button(260, 90, 50, 25, "OK");
  new Fl_Box(80, 120, 200, 20, "Essai de texte statique");
  for (int i = 0; i < 3; ++i) new Fl_Check_Button(50, 150 + 25 * i, 120, 20, "Check Box");
  for (int i = 0; i < 3; ++i) (new Fl_Round_Button(50, 240 + 25 * i, 120, 20, "Radio"))->type(FL_RADIO_BUTTON);
  gauge = new Fl_Progress(40, 330, 200, 20);
  gauge->minimum(0);
  gauge->maximum(100);
  gauge->value(0);
  dialog->end();
  window->end();

  Fl::add_handler(Shortcut);
  window->show(argc, argv);
  Fl::wait(0);
  PrintRect("button", yes);
  PrintRect("gauge", gauge);
  std::fflush(stdout);
  return Fl::run();
}
