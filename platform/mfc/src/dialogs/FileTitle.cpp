/*
 * Implements GetFileTitleW by copying the part after the last '\', '/' or ':' into the caller's
 * buffer. It returns -1 for an empty path, wildcard characters or a trailing separator. It returns
 * the size needed, counting the terminator, when the buffer is null or too short, and 0 on
 * success.
 */
#include <cwchar>
#include <string_view>

#include "commdlg.h"

namespace {

constexpr std::wstring_view kSeparators = L"\\/:";
constexpr std::wstring_view kInvalidCharacters = L"*?<>|\"";

}  // namespace

extern "C" short GetFileTitleW(LPCWSTR lpszFile, LPWSTR lpszTitle, WORD cchSize) {
  if (lpszFile == nullptr || *lpszFile == L'\0') return -1;
  const std::wstring_view path(lpszFile);
  if (path.find_first_of(kInvalidCharacters) != std::wstring_view::npos) return -1;
  const size_t separator = path.find_last_of(kSeparators);
  const std::wstring_view title = separator == std::wstring_view::npos ? path : path.substr(separator + 1);
  if (title.empty()) return -1;
  if (title.size() >= 0x7FFF) return -1;
  const auto needed = static_cast<short>(title.size() + 1);
  if (lpszTitle == nullptr || cchSize < static_cast<WORD>(needed)) return needed;
  wmemcpy(lpszTitle, title.data(), title.size());
  lpszTitle[title.size()] = L'\0';
  return 0;
}
