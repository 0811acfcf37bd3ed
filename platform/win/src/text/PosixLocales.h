// Locale objects for the C library calls that depend on a locale, so that no global or
// thread locale is ever changed: the "C" locale for numbers ('.' decimal point) and a UTF-8
// character-type locale for case folding over the whole of Unicode.
#pragma once

#include <locale.h>

namespace duvrak::text {

// Never null.
locale_t cLocale();

// A UTF-8 LC_CTYPE locale, or null when the system has none (folding is then ASCII only).
locale_t unicodeCtypeLocale();

}  // namespace duvrak::text
