// Deleting, copying, moving files; making and removing folders.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "duvrak/Utf.h"
#include "files/FileInfo.h"
#include "files/NativeFileOps.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;

namespace {

// The native path of an entry that must exist; empty with the last error set when it does not.
struct ExistingEntry {
  // An empty path means failure. st comes from lstat, so for a link it describes the link itself.
  std::filesystem::path path;
  struct stat st {};
  explicit operator bool() const { return !path.empty(); }
};

ExistingEntry existingEntry(LPCWSTR windowsPath) {
  ExistingEntry entry;
  if (!windowsPath) {
    failWith(ERROR_INVALID_PARAMETER);
    return entry;
  }
  NativePath native = resolveWindowsPath(windowsPath);
  if (!native) {
    failWith(native.error);
  } else if (::lstat(native.path.c_str(), &entry.st) != 0) {
    failWithErrno(errno, native.path);
  } else {
    entry.path = std::move(native.path);
  }
  return entry;
}

// True for a folder, or for a link whose target stat reports as a folder; a dangling link is
// neither.
bool isFolderOrLinkToOne(const ExistingEntry& entry) {
  if (S_ISDIR(entry.st.st_mode)) return true;
  struct stat target {};
  return S_ISLNK(entry.st.st_mode) && ::stat(entry.path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

constexpr DWORD kErrorNotSameDevice = 17;  // ERROR_NOT_SAME_DEVICE

}  // namespace

extern "C" BOOL DeleteFileW(LPCWSTR lpFileName) {
  const ExistingEntry entry = existingEntry(lpFileName);
  if (!entry) return FALSE;
  // Folders, links to folders and read-only entries are all refused with ERROR_ACCESS_DENIED.
  if (isFolderOrLinkToOne(entry) || isReadOnly(entry.st)) return failWith(ERROR_ACCESS_DENIED);
  if (::unlink(entry.path.c_str()) != 0) return failWithErrno(errno, entry.path);
  return TRUE;
}

extern "C" BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  const ExistingEntry from = existingEntry(lpExistingFileName);
  if (!from) return FALSE;
  if (!lpNewFileName) return failWith(ERROR_INVALID_PARAMETER);
  const NativePath to = resolveWindowsPath(lpNewFileName);
  if (!to) return failWith(to.error);
  // copyFileSafely returns a Win32 error, or zero for success, and receives bFailIfExists
  // unchanged.
  const DWORD error = copyFileSafely(from.path, to.path, bFailIfExists);
  return error ? failWith(error) : TRUE;
}

extern "C" BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  const ExistingEntry from = existingEntry(lpExistingFileName);
  if (!from) return FALSE;
  if (!lpNewFileName) return failWith(ERROR_INVALID_PARAMETER);  // deletion at reboot is not supported
  // The full Windows path is kept beside the native one because its last component carries the
  // spelling the caller asked for.
  const FullPathResult fullTo = fullPathOf(lpNewFileName);
  if (fullTo.error) return failWith(fullTo.error);
  NativePath to = resolveFullPath(fullTo.path);
  if (!to) return failWith(to.error);

  struct stat targetStat {};
  const bool targetExists = ::lstat(to.path.c_str(), &targetStat) == 0;
  // Resolution matches names without case, so a target that resolves to the source itself differs
  // only in case. The native name is swapped for the caller's spelling and renamed; when even that
  // spelling matches, there is nothing to do.
  if (targetExists && to.path == from.path) {
    // The same entry found without case: a rename that changes only the case of its name.
    if (fullTo.path.components.empty()) return TRUE;
    to.path.replace_filename(duvrak::toUtf8(fullTo.path.components.back()));
    if (to.path == from.path) return TRUE;
    if (::rename(from.path.c_str(), to.path.c_str()) != 0) return failWithErrno(errno, to.path);
    return TRUE;
  }
  const bool replace = dwFlags & MOVEFILE_REPLACE_EXISTING;
  if (targetExists) {
    if (!replace) return failWith(ERROR_ALREADY_EXISTS);
    // Replacing refuses a folder as either source or target, and refuses a read-only target.
    if (S_ISDIR(targetStat.st_mode) || S_ISDIR(from.st.st_mode) || isReadOnly(targetStat)) {
      return failWith(ERROR_ACCESS_DENIED);
    }
  }
  // With replacement, rename swaps the target in place; without it, renameWithoutReplacing returns
  // an errno, or zero on success.
  const int error = replace ? (::rename(from.path.c_str(), to.path.c_str()) == 0 ? 0 : errno)
                            : renameWithoutReplacing(from.path, to.path);
  // EXDEV means the two paths lie on different file systems. A file may then be copied and its
  // source unlinked, but only with MOVEFILE_COPY_ALLOWED and never for a folder.
  if (error == EXDEV) {
    if (S_ISDIR(from.st.st_mode) || !(dwFlags & MOVEFILE_COPY_ALLOWED)) return failWith(kErrorNotSameDevice);
    if (const DWORD copyError = copyFileSafely(from.path, to.path, !replace)) return failWith(copyError);
    if (::unlink(from.path.c_str()) != 0) return failWithErrno(errno, from.path);
    return TRUE;
  }
  if (error == EEXIST) return failWith(ERROR_ALREADY_EXISTS);
  if (error) return failWithErrno(error, to.path);
  return TRUE;
}

extern "C" BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  // A plain move allows the cross-device copy but never replaces an existing target.
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

extern "C" BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (!lpPathName) return failWith(ERROR_INVALID_PARAMETER);
  const NativePath native = resolveWindowsPath(lpPathName);
  if (!native) return failWith(native.error);
  if (::mkdir(native.path.c_str(), 0777) != 0) {
    // ENOENT here means a missing parent folder, reported as ERROR_PATH_NOT_FOUND.
    return failWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : win32ErrorFromErrno(errno, native.path));
  }
  return TRUE;
}

extern "C" BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  const ExistingEntry entry = existingEntry(lpPathName);
  if (!entry) return FALSE;
  // A link to a folder is removed as a link, which leaves its target and contents in place.
  if (S_ISLNK(entry.st.st_mode)) {
    if (!isFolderOrLinkToOne(entry)) return failWith(ERROR_DIRECTORY);
    if (::unlink(entry.path.c_str()) != 0) return failWithErrno(errno, entry.path);
    return TRUE;
  }
  if (!S_ISDIR(entry.st.st_mode)) return failWith(ERROR_DIRECTORY);
  if (::rmdir(entry.path.c_str()) != 0) {
    // rmdir may report a non-empty folder as EEXIST, which becomes ERROR_DIR_NOT_EMPTY.
    return failWith(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : win32ErrorFromErrno(errno, entry.path));
  }
  return TRUE;
}
