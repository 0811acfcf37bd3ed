// Character classes of wide characters over the whole of Unicode, independent of the process's
// locale (ASCII only when the system has no UTF-8 locale).
#pragma once

namespace duvrak {

bool isDigitChar(wchar_t character);
bool isLetterChar(wchar_t character);
bool isSpaceChar(wchar_t character);

}  // namespace duvrak
