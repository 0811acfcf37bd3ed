/*
 * Turns errno values into Win32 errors and stores them as the last error. On the way it tells a
 * missing file apart from a missing folder.
 */
#include "files/Win32Errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "duvrak/SystemErrorText.h"
#include "winbase.h"

namespace duvrak::files {

namespace {

bool isFolder(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DWORD win32ErrorFromErrno(int error, const std::filesystem::path& subject) {
  // For "/a/b/c" where "/a/b" is not a folder, ENOENT gives ERROR_PATH_NOT_FOUND rather than
  // ERROR_FILE_NOT_FOUND.
  if (error == ENOENT && !isFolder(subject.parent_path())) return ERROR_PATH_NOT_FOUND;
  return duvrak::win32ErrorFromErrno(error);
}

BOOL failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

BOOL failWithErrno(int error, const std::filesystem::path& subject) {
  return failWith(win32ErrorFromErrno(error, subject));
}

}  // namespace duvrak::files
