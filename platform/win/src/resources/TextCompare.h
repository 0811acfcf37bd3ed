// Comparing names without case (resource keywords, value names, module file names).
#pragma once

#include <cwctype>
#include <string_view>

namespace duvrak {

inline bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

}  // namespace duvrak
