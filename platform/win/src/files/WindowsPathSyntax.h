// The text of Windows paths: parsing, making a path full against the current folder and
// normalising it lexically, as Windows does before it touches any file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace duvrak::files {

// A full path after normalisation: its drive ('A'..'Z'), or 0 for a native absolute path
// ("/home/..."), and its components (no ".", no "..", no empty ones).
struct FullPath {
  wchar_t drive = 0;
  std::vector<std::wstring> components;

  bool operator==(const FullPath&) const = default;
};

enum class PathForm {
  driveAbsolute,  // C:\dir
  driveRelative,  // C:dir (the current folder when it is on that drive, else the drive's root)
  rootRelative,   // \dir (the root of the current folder's drive)
  relative,       // dir
  native,         // /dir (a native absolute path, taken as it is)
};

struct ParsedPath {
  PathForm form = PathForm::relative;
  wchar_t drive = 0;
  std::vector<std::wstring> components;  // as typed; may hold "." and ".."
};

struct ParseResult {
  ParsedPath path;
  DWORD error = 0;  // ERROR_PATH_NOT_FOUND (empty), ERROR_BAD_PATHNAME (UNC or device), ERROR_INVALID_NAME
};

inline bool isPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
inline bool isWildcard(wchar_t c) { return c == L'*' || c == L'?'; }

// Splits `text` into its form, drive and components. Characters Windows refuses in names
// (control characters and <>:"|?*) make it ERROR_INVALID_NAME; with `wildcardsInLastComponent`
// the last component may hold * and ?. Native paths are not checked for Windows' characters.
ParseResult parseWindowsPath(std::wstring_view text, bool wildcardsInLastComponent = false);

bool needsCurrentDirectory(const ParsedPath& path);

// The full, normalised path; `currentDirectory` is used only for the relative forms.
// ".." never climbs above the root.
FullPath makeFullPath(const ParsedPath& path, const FullPath& currentDirectory);

// "C:\dir\file", "C:\" for a drive's root, "/dir/file" for a native path.
std::wstring formatPath(const FullPath& path);

}  // namespace duvrak::files
