/*
 * Maps errno values to Win32 errors and gives the system text for a Win32 error. It gets the text
 * from FormatMessageW, strips trailing line breaks, and falls back to a numbered text when none is
 * found.
 */
#include "duvrak/SystemErrorText.h"

#include <cerrno>

#include "duvrak/WinFormat.h"
#include "formatmessage.h"
#include "winerror.h"

namespace duvrak {

DWORD win32ErrorFromErrno(int error) {
  switch (error) {
    // clang-format off
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC: case EDQUOT: case EFBIG: return ERROR_DISK_FULL;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EBUSY: case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EIO: return ERROR_IO_DEVICE;
    // Every errno value not listed becomes ERROR_ACCESS_DENIED.
    default: return ERROR_ACCESS_DENIED;
      // clang-format on
  }
}

std::wstring systemErrorText(DWORD error) {
  WCHAR text[512] = {};
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512, nullptr);
  std::wstring result(text, length);
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r')) result.pop_back();
  // An error with no system text, say 1234, gives "Errore 1234.".
  return result.empty() ? formatWideV(L"Errore %lu.", error) : result;
}

std::wstring systemErrorText(const std::error_code& error) {
  // The code's value is treated as an errno, whatever its category.
  return systemErrorText(win32ErrorFromErrno(error.value()));
}

}  // namespace duvrak
