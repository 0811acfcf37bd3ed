// Native file operations with the guarantees the Win32 calls give: a copy never leaves half a
// file behind, and a rename that must not replace never does, even when racing.
#pragma once

#include <filesystem>

#include "windef.h"

namespace duvrak::files {

// Copies the content, permission bits and modification time of the file `from` to `to` through
// a temporary file beside `to` and a rename. Returns a Win32 error (ERROR_SUCCESS on success):
// ERROR_FILE_EXISTS when `failIfExists` and `to` exists, ERROR_ACCESS_DENIED when either is a
// folder or `to` is read-only, ERROR_SHARING_VIOLATION when both are the same file.
DWORD copyFileSafely(const std::filesystem::path& from, const std::filesystem::path& to, bool failIfExists);

// rename(2) that fails with EEXIST when `to` exists. Returns 0 or an errno value.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace duvrak::files
