// The C runtime's wide file calls, with the Microsoft C runtime's semantics and errno values.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileInfo.h"
#include "files/PathResolver.h"
#include "winbase.h"

using namespace duvrak::files;

namespace {

// The errno value the Microsoft C runtime gives for a Win32 error.
int errnoFromWin32(DWORD error) {
  // Any Win32 error not listed becomes EINVAL.
  switch (error) {
    // clang-format off
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_DRIVE: case ERROR_NO_MORE_FILES:
    case ERROR_FILENAME_EXCED_RANGE: case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION: case ERROR_WRITE_PROTECT:
      return EACCES;
    // clang-format on
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY: return ENOMEM;
    case ERROR_DISK_FULL: return ENOSPC;
    case 17: return EXDEV;  // ERROR_NOT_SAME_DEVICE
    default: return EINVAL;
  }
}

// Turns a Win32 BOOL into the C runtime convention: 0, or -1 with errno mapped from GetLastError.
int failWithErrnoOf(BOOL succeeded) {
  if (succeeded) return 0;
  errno = errnoFromWin32(GetLastError());
  return -1;
}

// A Microsoft fopen mode ("r", "w+b", "rt, ccs=UTF-8", "wx", ...) as a glibc one; nothing when
// the mode is not valid. Text and binary are the same here; commit, caching hints and the
// encoding are accepted and ignored. Files never pass to child processes.
struct OpenMode {
  std::string native;
  bool writes = false;
};

std::optional<OpenMode> nativeOpenMode(std::wstring_view mode) {
  // Whatever follows the first comma must start with ccs= after any spaces: "rt, ccs=UTF-8" passes
  // and "r,foo" fails.
  const size_t comma = mode.find(L',');
  const std::wstring_view flags = mode.substr(0, comma);
  if (comma != std::wstring_view::npos) {
    std::wstring_view encoding = mode.substr(comma + 1);
    while (!encoding.empty() && encoding.front() == L' ') encoding.remove_prefix(1);
    if (encoding.substr(0, 4) != L"ccs=") return std::nullopt;
  }
  // The first character must be r, w or a; all later characters are flags.
  if (flags.empty() || (flags[0] != L'r' && flags[0] != L'w' && flags[0] != L'a')) return std::nullopt;
  bool update = false;
  bool exclusive = false;
  for (wchar_t c : flags.substr(1)) {
    switch (c) {
      case L'+': update = true; break;
      case L'x': exclusive = true; break;
      // clang-format off
      case L'b': case L't': case L'c': case L'n': case L'N': case L'S': case L'R': case L'T': case L'D': case L' ':
        // Text, binary, commit, caching and access hints, and spaces, are accepted and change
        // nothing.
        break;
      // clang-format on
      default: return std::nullopt;
    }
  }
  // x only goes with w, so "ax" and "rx" are rejected.
  if (exclusive && flags[0] != L'w') return std::nullopt;
  OpenMode open;
  open.native = static_cast<char>(flags[0]);
  if (update) open.native += '+';
  if (exclusive) open.native += 'x';
  // 'e' is glibc's close-on-exec flag. Example: "w+bx" becomes "w+xe" and "rt" becomes "re".
  open.native += 'e';
  // True for any update mode and any w or a mode; _wfopen uses it to refuse read-only files.
  open.writes = update || flags[0] != L'r';
  return open;
}

}  // namespace

extern "C" int _waccess(const wchar_t* path, int mode) {
  // Only the bits 2 (write) and 4 (read) may be set, so 0, 2, 4 and 6 pass.
  if (!path || (mode & ~6) != 0) {
    errno = EINVAL;
    return -1;
  }
  const NativePath native = resolveWindowsPath(path);
  if (!native) {
    errno = errnoFromWin32(native.error);
    return -1;
  }
  struct stat st {};
  // When stat fails, its own errno stays, such as ENOENT for a missing file.
  if (::stat(native.path.c_str(), &st) != 0) return -1;
  // Write access is judged by the read-only attribute from isReadOnly, read access by
  // access(R_OK).
  if (((mode & 2) && isReadOnly(st)) || ((mode & 4) && ::access(native.path.c_str(), R_OK) != 0)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

extern "C" FILE* _wfopen(const wchar_t* filename, const wchar_t* mode) {
  const std::optional<OpenMode> open = (filename && mode) ? nativeOpenMode(mode) : std::nullopt;
  if (!open) {
    errno = EINVAL;
    return nullptr;
  }
  const NativePath native = resolveWindowsPath(filename);
  if (!native) {
    errno = errnoFromWin32(native.error);
    return nullptr;
  }
  struct stat st {};
  // A directory, or a read-only file opened to write, gives EACCES; a missing file passes on, and
  // fopen decides.
  if (::stat(native.path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || (open->writes && isReadOnly(st)))) {
    errno = EACCES;
    return nullptr;
  }
  return std::fopen(native.path.c_str(), open->native.c_str());
}

extern "C" errno_t _wfopen_s(FILE** file, const wchar_t* filename, const wchar_t* mode) {
  // A null out pointer returns EINVAL without setting errno; otherwise the result is 0 or the
  // errno that _wfopen set.
  if (!file) return EINVAL;
  *file = _wfopen(filename, mode);
  return *file ? 0 : errno;
}

// These go through the Win32 file calls, so paths resolve the same way, and the Win32 error
// becomes an errno.
extern "C" int _wremove(const wchar_t* path) { return failWithErrnoOf(DeleteFileW(path)); }

extern "C" int _wrename(const wchar_t* oldName, const wchar_t* newName) {
  // MOVEFILE_COPY_ALLOWED lets a rename cross drives by copying.
  return failWithErrnoOf(MoveFileExW(oldName, newName, MOVEFILE_COPY_ALLOWED));
}

extern "C" int _wmkdir(const wchar_t* path) { return failWithErrnoOf(CreateDirectoryW(path, nullptr)); }

extern "C" int _wrmdir(const wchar_t* path) { return failWithErrnoOf(RemoveDirectoryW(path)); }
