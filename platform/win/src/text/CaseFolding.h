// Case mapping for the runtime's case-insensitive functions: wide characters over the whole of
// Unicode that the C library knows, ANSI bytes over Windows-1252.
#pragma once

namespace duvrak::text {

wchar_t lowerWide(wchar_t character);
wchar_t upperWide(wchar_t character);

// The lower-case byte of an ANSI byte (its own when the lower case is not in the code page).
unsigned char lowerAnsi(unsigned char byte);

}  // namespace duvrak::text
