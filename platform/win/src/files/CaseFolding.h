// Comparison of names without case, as Windows compares file and variable names.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::files {

// The text with every character folded to lower case over the whole range the C library knows
// (accented letters included), independent of the process's locale.
std::wstring foldCase(std::wstring_view text);

bool equalsWithoutCase(std::wstring_view a, std::wstring_view b);

}  // namespace duvrak::files
