// The demonstration program's entry: the application of monapp.h runs until
// Quit, Alt+X or a right press nobody consumed.
#include "monapp.h"

int main(int argc, char** argv) {
  TMonApp* app = new TMonApp(argc > 0 ? argv[0] : "orvexdemo");
  app->EventsLoop(app);
  delete app;
  return 0;
}
