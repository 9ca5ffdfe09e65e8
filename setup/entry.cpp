// The setup program's entry: the whole run, then the closing message.
#include "setup/main.h"

int main(int argc, char** argv) { Quit(RunSetup(argc > 0 ? argv[0] : "orvex-setup")); }
