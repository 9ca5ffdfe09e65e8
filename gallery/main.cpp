// The gallery's entry: the application of gallery.h runs until Quit or Alt+X.
#include "gallery.h"

int main(int argc, char** argv) {
  TGalleryApp* app = new TGalleryApp(argc > 0 ? argv[0] : "orvexgallery");
  app->EventsLoop(app);
  delete app;
  return 0;
}
