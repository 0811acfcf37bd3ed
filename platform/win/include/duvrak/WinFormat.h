// printf-style formatting with the Windows rules, used by every printf-style function of the
// platform (swprintf_s and friends, CString::Format, acutPrintf, ...).
// Wide formats: %s and %c take wide arguments, %S / %hs / %hc narrow (ANSI code page), %ls / %lc wide.
// Narrow formats: %s and %c narrow, %S / %ls / %lc wide.
// Integer sizes are Windows' (LLP64): %d/%i/%u/%x/%X/%o take int, %ld/%lu/%lx take 32-bit values,
// %lld / %I64d / %I64u / %I64x take 64-bit values, %Id / %Iu / %Ix pointer-sized ones, %hd short.
// Flags, widths, precisions and * are honoured; %e %E %f %F %g %G %a %A %p %n(refused) %%.
#pragma once

#include <cstdarg>
#include <string>

namespace duvrak {

std::wstring formatWide(const wchar_t* format, va_list args);
std::wstring formatWideV(const wchar_t* format, ...);
std::string formatNarrow(const char* format, va_list args);
std::string formatNarrowV(const char* format, ...);

}  // namespace duvrak
