// Handing text back to a caller's buffer with the Win32 size rules.
#pragma once

#include <string_view>

#include "windef.h"

namespace duvrak::files {

// Copies `text` and a NUL into `buffer` (of `size` characters) when they fit and returns the
// length without the NUL; otherwise leaves the buffer alone and returns the size needed,
// NUL included.
DWORD copyToCallerBuffer(std::wstring_view text, LPWSTR buffer, DWORD size);

}  // namespace duvrak::files
