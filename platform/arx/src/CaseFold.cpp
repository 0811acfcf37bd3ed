/*
 * Upper-cases and compares wide text without regard to case, using the C runtime's _wcsupr and
 * _wcsnicmp.
 */
#include "CaseFold.h"

#include <algorithm>

#include "mscrt.h"

namespace duvrak::arx {

std::wstring upperCase(std::wstring_view text) {
  std::wstring result(text);
  _wcsupr(result.data());
  return result;
}

// Compares only the shared prefix, so the views need no terminator, and then the shorter string
// sorts first: "AB" comes before "abc".
int compareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (common > 0) {
    if (const int order = _wcsnicmp(a.data(), b.data(), common); order != 0) {
      return order;
    }
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace duvrak::arx
