// The program entry of an application built on the framework: the command line as Windows would
// give it, then the application object's run (AfxWinMain). A strict run that stops on an input
// line no dialog or box accepts ends with exit status 2.
#include <string>

#include "afxwin.h"
#include "duvrak/AppCommandLine.h"
#include "duvrak/InputStream.h"

int main(int argc, char* argv[]) {
  constexpr int kShowDefault = 10;                                 // SW_SHOWDEFAULT: there is no window to show
  std::wstring commandLine = duvrak::commandLineTail(argc, argv);  // lives as long as the program
  return duvrak::runUnderStrictInput(
      [&] { return AfxWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), kShowDefault); });
}
