// cadhost: the CAD host program (installed in the prefix as ACAD.exe).
#include "cadhost/HostProgram.h"

int main(int argc, char** argv) { return duvrak::host::runCadhost(argc, argv); }
