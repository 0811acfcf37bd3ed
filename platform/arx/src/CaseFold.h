// Text compared without case, as the host compares command, application and dictionary names
// (the runtime's folding over the whole of Unicode). Names hold no NUL characters.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::arx {

std::wstring upperCase(std::wstring_view text);

// Negative, zero or positive as `a` sorts before, with or after `b` when case is ignored.
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace duvrak::arx
