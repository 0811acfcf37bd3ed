/*
 * Keeps the current folder as a Windows FullPath. SetCurrentDirectoryW resolves the path to a
 * native one, checks that it is a directory, calls chdir and then records the full path under the
 * mutex. currentDirectory returns that record, or before any set call the Windows form of the
 * native folder, and GetCurrentDirectoryW formats it into the caller's buffer.
 */
#include "files/CurrentDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <system_error>

#include "files/CallerBuffer.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

namespace duvrak::files {

namespace {

std::mutex mutex;
std::optional<FullPath> setDirectory;

}  // namespace

FullPath currentDirectory() {
  {
    std::lock_guard lock(mutex);
    // The lock ends with this block, so the filesystem query below runs without it.
    if (setDirectory) return *setDirectory;
  }
  std::error_code ec;
  const std::filesystem::path native = std::filesystem::current_path(ec);
  // If the native folder cannot be read, the result is drive C with an empty path part.
  return ec ? FullPath{L'C', {}} : windowsFormOf(native);
}

}  // namespace duvrak::files

using namespace duvrak::files;

extern "C" DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  return copyToCallerBuffer(formatPath(currentDirectory()), lpBuffer, nBufferLength);
}

extern "C" BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  if (!lpPathName) return failWith(ERROR_INVALID_PARAMETER);
  FullPathResult full = fullPathOf(lpPathName);
  if (full.error) return failWith(full.error);
  const NativePath native = resolveFullPath(full.path);
  if (!native) return failWith(native.error);
  struct stat st {};
  if (::stat(native.path.c_str(), &st) != 0) return failWithErrno(errno, native.path);
  if (!S_ISDIR(st.st_mode)) return failWith(ERROR_DIRECTORY);
  if (::chdir(native.path.c_str()) != 0) return failWithErrno(errno, native.path);
  // A path with a drive letter is kept as the caller gave it.
  if (!full.path.drive) full.path = windowsFormOf(native.path);  // a native path is kept in its Windows form
  std::lock_guard lock(mutex);
  setDirectory = std::move(full.path);
  return TRUE;
}
