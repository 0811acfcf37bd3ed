// Key and value names are matched and ordered without case, Unicode-aware, as the registry does:
// both sides are folded to upper case and compared by code point.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::registry {

std::wstring foldName(std::wstring_view name);

}  // namespace duvrak::registry
