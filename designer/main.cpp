// orvex-designer [FILE]: the dialog designer, on FILE or on a new form.
#include "designer.h"

int main(int argc, char** argv) {
  auto* app = new TDesignerApp(argc > 0 ? argv[0] : "orvex-designer", argc > 1 ? argv[1] : nullptr);
  app->EventsLoop(app);
  delete app;
  return 0;
}
