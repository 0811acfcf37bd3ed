// The digits of a floating-point conversion, produced by the C library in the "C" locale so that
// the decimal point is always '.', whatever locale the process has set.
#pragma once

#include <string>

namespace duvrak::text {

// `conversion` is a complete printf directive for one value without width, e.g. "%+.3e".
std::string floatDigits(const std::string& conversion, double value);
std::string floatDigits(const std::string& conversion, long double value);

}  // namespace duvrak::text
