// Case mapping for the runtime's case-insensitive functions: wide characters through the platform's
// folding (duvrak/CaseFold.h), ANSI bytes over Windows-1252.
#pragma once

#include "duvrak/CaseFold.h"

namespace duvrak::text {

// The lower-case byte of an ANSI byte (its own when the lower case is not in the code page).
unsigned char lowerAnsi(unsigned char byte);

}  // namespace duvrak::text
