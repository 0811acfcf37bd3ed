/*
 * Answers attribute queries for Windows paths by resolving each path to a native one and calling
 * stat, which follows links, then turning the result into Windows attributes or file data.
 */
#include <sys/stat.h>

#include <cerrno>

#include "files/FileInfo.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;

namespace {

// The native data of a Windows path; false with the last error set when there is none.
bool statWindowsPath(LPCWSTR path, struct stat& st) {
  if (!path) return failWith(ERROR_INVALID_PARAMETER);
  const NativePath native = resolveWindowsPath(path);
  if (!native) return failWith(native.error);
  if (::stat(native.path.c_str(), &st) != 0) return failWithErrno(errno, native.path);
  return true;
}

}  // namespace

extern "C" DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  struct stat st {};
  return statWindowsPath(lpFileName, st) ? attributesOf(st) : INVALID_FILE_ATTRIBUTES;
}

extern "C" BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId,
                                     LPVOID lpFileInformation) {
  // Only the standard info level is supported; any other level is ERROR_INVALID_PARAMETER.
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return failWith(ERROR_INVALID_PARAMETER);
  struct stat st {};
  if (!statWindowsPath(lpFileName, st)) return FALSE;
  fillFileData(st, *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation));
  return TRUE;
}

// Any failure, not only a missing file, counts as not existing.
extern "C" BOOL PathFileExistsW(LPCWSTR pszPath) { return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES; }
