// Windows paths to native paths, with the Win32 error a file function reports when a path
// cannot be mapped. The one mapping behind every file function and duvrak::toNativePath.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/WindowsPathSyntax.h"
#include "windef.h"

namespace duvrak::files {

struct NativePath {
  std::filesystem::path path;
  DWORD error = 0;  // ERROR_SUCCESS, or why there is no native path (see parseWindowsPath;
                    // ERROR_PATH_NOT_FOUND for a drive the prefix does not map)

  explicit operator bool() const { return error == 0; }
};

// Components that exist are matched without case (an exact match first); the others are kept
// as typed.
NativePath resolveFullPath(const FullPath& path);
NativePath resolveWindowsPath(std::wstring_view windowsPath);

// The full Windows path for `windowsPath` made full against the current folder, or the parse
// error. Wildcards are accepted in the last component when asked for.
struct FullPathResult {
  FullPath path;
  DWORD error = 0;
};
FullPathResult fullPathOf(std::wstring_view windowsPath, bool wildcardsInLastComponent = false);

// The Windows form of a native path (see duvrak::toWindowsPath), as a full path.
FullPath windowsFormOf(const std::filesystem::path& nativePath);

}  // namespace duvrak::files
