// The command line is the transcript: what the host prints there, the person sees.
#include <cstdarg>
#include <string>

#include "acedads.h"
#include "acutads.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

extern "C" int acutPrintf(const ACHAR* format, ...) {
  if (format == nullptr) {
    return 0;
  }
  va_list args;
  va_start(args, format);
  const std::wstring text = duvrak::formatWide(format, args);
  va_end(args);
  duvrak::transcript().write(text);
  return static_cast<int>(text.size());
}

extern "C" int acedPrompt(const ACHAR* text) {
  if (text == nullptr) {
    return RTERROR;
  }
  duvrak::transcript().write(text);
  return RTNORM;
}
