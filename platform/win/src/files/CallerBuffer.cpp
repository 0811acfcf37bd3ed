/*
 * Follows the Win32 buffer convention. Example: L"abc" into a buffer of size 3 returns 4 and
 * writes nothing; into size 4 it writes "abc" and a NUL and returns 3.
 */
#include "files/CallerBuffer.h"

#include <algorithm>

namespace duvrak::files {

DWORD copyToCallerBuffer(std::wstring_view text, LPWSTR buffer, DWORD size) {
  const DWORD needed = static_cast<DWORD>(text.size() + 1);
  if (!buffer || size < needed) return needed;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = L'\0';
  return needed - 1;
}

}  // namespace duvrak::files
