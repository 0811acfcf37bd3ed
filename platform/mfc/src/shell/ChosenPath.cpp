/*
 * Turns a person's path text into a full Windows path. Blank text fails, text starting with '/' is
 * mapped from its native form, and a relative path is prefixed with the given folder.
 * GetFullPathNameW then completes it, and the result goes through the native mapping and back when
 * that mapping knows the path.
 */
#include "ChosenPath.h"

#include <vector>

#include "duvrak/PathMapping.h"
#include "fileapi.h"

namespace duvrak::mfc {

namespace {

bool isAbsoluteWindowsPath(std::wstring_view path) {
  return (path.size() >= 2 && path[1] == L':') || (!path.empty() && (path[0] == L'\\' || path[0] == L'/'));
}

}  // namespace

std::optional<std::wstring> fullChosenPath(std::wstring text, const std::wstring& folder) {
  if (text.find_first_not_of(L" \t") == std::wstring::npos) return std::nullopt;
  if (text.front() == L'/') text = toWindowsPath(std::filesystem::path(text));
  if (!isAbsoluteWindowsPath(text) && !folder.empty()) {
    text = folder + (folder.back() == L'\\' ? L"" : L"\\") + text;
  }
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFullPathNameW(text.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) {
      text.assign(buffer.data(), length);
      break;
    }
    // A result that is too large is the size needed, including the terminator, so growing the
    // buffer and retrying covers paths longer than MAX_PATH.
    buffer.resize(length + 1);
  }
  const std::optional<std::filesystem::path> native = toNativePath(text);
  return native ? toWindowsPath(*native) : text;
}

PathKind kindOfPath(const std::wstring& windowsPath) {
  const DWORD attributes = GetFileAttributesW(windowsPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::File;
}

}  // namespace duvrak::mfc
