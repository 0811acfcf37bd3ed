#include "files/CallerBuffer.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;

// Lexical, as on Windows: the file system is not consulted and the name need not exist. A
// native path is given in its Windows form.
extern "C" DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
  if (lpFilePart) *lpFilePart = nullptr;
  if (!lpFileName) {
    failWith(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring_view text = lpFileName;
  FullPathResult full = fullPathOf(text, /*wildcardsInLastComponent=*/true);
  if (full.error) {
    failWith(full.error == ERROR_PATH_NOT_FOUND ? ERROR_INVALID_NAME : full.error);
    return 0;
  }
  if (!full.path.drive) full.path = windowsFormOf(formatPath(full.path));
  std::wstring result = formatPath(full.path);
  if (isPathSeparator(text.back()) && result.back() != L'\\') result += L'\\';

  const DWORD copied = copyToCallerBuffer(result, lpBuffer, nBufferLength);
  if (copied == result.size() && lpFilePart && result.back() != L'\\') {
    *lpFilePart = lpBuffer + result.rfind(L'\\') + 1;
  }
  return copied;
}
