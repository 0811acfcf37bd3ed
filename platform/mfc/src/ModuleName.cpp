/*
 * Gets a loaded module's full path by doubling a buffer until the path fits, and cuts any path
 * down to its file name without folder or extension.
 */
#include "ModuleName.h"

#include <algorithm>

namespace duvrak::mfc {

std::wstring moduleFileName(HMODULE module) {
  constexpr size_t kLongestPath = 32768;  // the longest Windows path
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A result equal to the buffer size means the path was cut, so only a shorter result is final;
    // once the buffer reaches the limit, the cut path is returned as it is.
    if (length < path.size() || path.size() >= kLongestPath) {
      path.resize(std::min<size_t>(length, path.size() - 1));
      return path;
    }
    path.resize(path.size() * 2);  // cut: try a larger buffer
  }
}

std::wstring baseNameWithoutExtension(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/");
  std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
  const size_t dot = name.rfind(L'.');
  // Only the last dot counts, and dot > 0 keeps a name such as ".profile" whole; "a.tar.gz" gives
  // "a.tar".
  if (dot != std::wstring::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace duvrak::mfc
