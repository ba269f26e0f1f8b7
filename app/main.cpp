/*
 * Hands the command line to RunVistamo and returns its exit status.
 */
#include "ui/shell/AppStartup.h"

int main(int argc, char** argv) { return RunVistamo(argc, argv); }
