/*
 * Handles Windows path text in steps. `parseWindowsPath` splits it into form, drive and components
 * and checks the names. `needsCurrentDirectory` tells whether a current folder is needed.
 * `makeFullPath` resolves and normalises against that folder, and `formatPath` renders the result.
 * Callers must check `ParseResult::error` before using the path, because components are filled
 * even when names are refused.
 */
#include "files/WindowsPathSyntax.h"

#include <cwctype>

#include "winerror.h"

namespace duvrak::files {

namespace {

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Only ASCII letters are changed; callers check `isDriveLetter` first.
wchar_t upperDrive(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool isRefusedInName(wchar_t c) {
  switch (c) {
    // clang-format off
    case L'<': case L'>': case L':': case L'"': case L'|':
      // clang-format on
      return true;
    // Control characters below 0x20 are refused here. '*' and '?' are judged separately by
    // `checkNames`.
    default: return c < 0x20;
  }
}

std::vector<std::wstring> splitComponents(std::wstring_view text) {
  std::vector<std::wstring> components;
  size_t start = 0;
  // The `<=` takes the piece after the last separator. Empty pieces from doubled or trailing
  // separators are dropped, so "a\\\\b\\" gives "a" and "b".
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && !isPathSeparator(text[end])) ++end;
    if (end > start) components.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

DWORD checkNames(const std::vector<std::wstring>& components, bool wildcardsInLast) {
  for (size_t i = 0; i < components.size(); ++i) {
    // Only the last component may hold wildcards, and only when the caller asks for it.
    const bool wildcardsAllowed = wildcardsInLast && i + 1 == components.size();
    for (wchar_t c : components[i]) {
      if (isRefusedInName(c) || (!wildcardsAllowed && isWildcard(c))) return ERROR_INVALID_NAME;
    }
  }
  return ERROR_SUCCESS;
}

void appendNormalised(std::vector<std::wstring>& to, const std::vector<std::wstring>& components) {
  for (const std::wstring& c : components) {
    if (c == L".") continue;
    if (c == L"..") {
      // A ".." at the root is dropped, so "\\..\\a" resolves to "a" under the root.
      if (!to.empty()) to.pop_back();
      continue;
    }
    to.push_back(c);
  }
}

}  // namespace

ParseResult parseWindowsPath(std::wstring_view text, bool wildcardsInLastComponent) {
  ParseResult result;
  if (text.empty()) {
    result.error = ERROR_PATH_NOT_FOUND;
    return result;
  }
  ParsedPath& path = result.path;
  std::wstring_view rest = text;
  // This rejects a backslash followed by either separator. A path like "//x" starts with '/' and
  // is taken as native below.
  if (text.size() >= 2 && text[0] == L'\\' && isPathSeparator(text[1])) {
    result.error = ERROR_BAD_PATHNAME;  // \\server\share, \\?\ and \\.\ are not mapped
    return result;
  }
  // Native paths skip `checkNames`, so their error stays 0.
  if (text[0] == L'/') {
    path.form = PathForm::native;
    path.components = splitComponents(text);
    return result;
  }
  if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == L':') {
    path.drive = upperDrive(text[0]);
    rest = text.substr(2);
    // "C:" alone and "C:dir" are drive-relative; "C:\\dir" and "C:/dir" are drive-absolute.
    path.form = (!rest.empty() && isPathSeparator(rest[0])) ? PathForm::driveAbsolute : PathForm::driveRelative;
  } else if (text[0] == L'\\') {
    path.form = PathForm::rootRelative;
  } else {
    path.form = PathForm::relative;
  }
  path.components = splitComponents(rest);
  result.error = checkNames(path.components, wildcardsInLastComponent);
  return result;
}

bool needsCurrentDirectory(const ParsedPath& path) {
  return path.form == PathForm::driveRelative || path.form == PathForm::rootRelative || path.form == PathForm::relative;
}

FullPath makeFullPath(const ParsedPath& path, const FullPath& currentDirectory) {
  FullPath full;
  switch (path.form) {
    case PathForm::driveAbsolute: full.drive = path.drive; break;
    case PathForm::native: full.drive = 0; break;
    case PathForm::driveRelative:
      full.drive = path.drive;
      // With the current folder at C:\\w, "D:x" gives D:\\x, since the current folder is on
      // another drive.
      if (currentDirectory.drive == path.drive) full.components = currentDirectory.components;
      break;
    case PathForm::rootRelative: full.drive = currentDirectory.drive; break;
    // The whole current folder is copied, drive included; a native current folder (drive 0) keeps
    // the result native.
    case PathForm::relative: full = currentDirectory; break;
  }
  appendNormalised(full.components, path.components);
  return full;
}

std::wstring formatPath(const FullPath& path) {
  std::wstring text;
  // A drive of 0 selects '/' as the separator, so native paths format as "/dir/file".
  const wchar_t separator = path.drive ? L'\\' : L'/';
  if (path.drive) {
    text += path.drive;
    text += L':';
  }
  for (const std::wstring& c : path.components) {
    text += separator;
    text += c;
  }
  // With no components the result is the bare root, "C:\\" or "/".
  if (path.components.empty()) text += separator;
  return text;
}

}  // namespace duvrak::files
