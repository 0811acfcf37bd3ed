// Failures of the operating system as the person reads them: the system's own (Italian) error
// text of the Win32 error Windows reports for the same situation, never the C library's English.
#pragma once

#include <string>
#include <system_error>

#include "windef.h"

namespace duvrak {

// The Win32 error for an errno value: ENOENT is ERROR_FILE_NOT_FOUND, ENOSPC and EFBIG (a
// file-size limit) ERROR_DISK_FULL, EACCES ERROR_ACCESS_DENIED, and so on.
DWORD win32ErrorFromErrno(int error);

// The system's text for a Win32 error (FormatMessageW from the system), without its final line
// break; "Errore <number>." when the system has none.
std::wstring systemErrorText(DWORD error);

// The text for a failure reported as an errno value (generic or system category).
std::wstring systemErrorText(const std::error_code& error);

}  // namespace duvrak
