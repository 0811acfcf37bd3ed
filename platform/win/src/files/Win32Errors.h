// Native failures as the Win32 errors Windows reports for the same situations.
#pragma once

#include <filesystem>

#include "windef.h"

namespace duvrak::files {

// ENOENT becomes ERROR_FILE_NOT_FOUND when the folder of `subject` exists, else
// ERROR_PATH_NOT_FOUND; the others as duvrak::win32ErrorFromErrno maps them.
DWORD win32ErrorFromErrno(int error, const std::filesystem::path& subject);

// Sets the last error and returns FALSE, for the many Win32 functions that fail that way.
BOOL failWith(DWORD error);
BOOL failWithErrno(int error, const std::filesystem::path& subject);

}  // namespace duvrak::files
