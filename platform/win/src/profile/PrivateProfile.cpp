// The Win32 private-profile functions over IniDocument and ProfileFile.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/Win32Errors.h"
#include "profile/ProfileFile.h"
#include "winbase.h"
#include "winprofile.h"

using duvrak::profile::ProfileFile;

namespace {

std::wstring_view viewOf(LPCWSTR text) { return text ? std::wstring_view(text) : std::wstring_view(); }

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// A value as the caller sees it: without one pair of matching surrounding quotes.
std::wstring_view withoutQuotes(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Copies at most size - 1 characters and a NUL; returns the count copied.
DWORD copyCut(std::wstring_view text, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<DWORD>(count);
}

// Copies a list of names, each NUL-terminated, and the final NUL. When it does not fit, the
// buffer is filled and ended by two NULs, and size - 2 is returned.
DWORD copyList(const std::vector<std::wstring>& names, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::wstring list;
  for (const std::wstring& name : names) {
    list += name;
    list += L'\0';
  }
  if (list.size() + 1 <= size) {
    std::copy(list.begin(), list.end(), buffer);
    buffer[list.size()] = L'\0';
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = L'\0';
    return 0;
  }
  std::copy_n(list.data(), size - 2, buffer);
  buffer[size - 2] = L'\0';
  buffer[size - 1] = L'\0';
  return size - 2;
}

// The default as Windows hands it back: NULL as empty, trailing blanks dropped.
std::wstring_view trimmedDefault(LPCWSTR lpDefault) {
  std::wstring_view text = viewOf(lpDefault);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The number `text` starts with: optional blanks and sign, then decimal digits or "0x" and
// hexadecimal ones. Overflow wraps, as the unsigned result does on Windows.
UINT leadingNumber(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  unsigned base = 10;
  if (at + 1 < text.size() && text[at] == L'0' && (text[at + 1] == L'x' || text[at + 1] == L'X')) {
    base = 16;
    at += 2;
  }
  std::uint32_t number = 0;
  for (; at < text.size(); ++at) {
    const wchar_t c = text[at];
    unsigned digit = 0;
    if (c >= L'0' && c <= L'9') {
      digit = static_cast<unsigned>(c - L'0');
    } else if (base == 16 && c >= L'a' && c <= L'f') {
      digit = static_cast<unsigned>(c - L'a' + 10);
    } else if (base == 16 && c >= L'A' && c <= L'F') {
      digit = static_cast<unsigned>(c - L'A' + 10);
    } else {
      break;
    }
    number = number * base + digit;
  }
  return negative ? 0u - number : number;
}

// Applies `edit` to the file's document and writes it back when it changed. A file that did not
// exist is created only when the edit added something.
template <typename Edit>
BOOL editProfile(LPCWSTR lpFileName, Edit edit) {
  auto profile = ProfileFile::open(lpFileName);
  if (!profile) return FALSE;
  if (!edit(profile->editableDocument())) return TRUE;
  return profile->save() ? TRUE : FALSE;
}

}  // namespace

extern "C" DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                                          LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName) {
  const auto profile = ProfileFile::open(lpFileName);
  if (profile && !profile->existed()) SetLastError(ERROR_FILE_NOT_FOUND);
  if (!lpAppName) {
    return copyList(profile ? profile->document().sectionNames() : std::vector<std::wstring>{}, lpReturnedString,
                    nSize);
  }
  if (!lpKeyName) {
    const auto keys = profile ? profile->document().keyNames(lpAppName) : std::vector<std::wstring>{};
    // A section without keys hands back the default, as Windows does.
    if (keys.empty()) return copyCut(trimmedDefault(lpDefault), lpReturnedString, nSize);
    return copyList(keys, lpReturnedString, nSize);
  }
  if (profile) {
    if (const auto value = profile->document().value(lpAppName, lpKeyName)) {
      return copyCut(withoutQuotes(*value), lpReturnedString, nSize);
    }
  }
  return copyCut(trimmedDefault(lpDefault), lpReturnedString, nSize);
}

extern "C" UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName) {
  if (!lpAppName || !lpKeyName) return static_cast<UINT>(nDefault);
  const auto profile = ProfileFile::open(lpFileName);
  if (!profile) return static_cast<UINT>(nDefault);
  const auto value = profile->document().value(lpAppName, lpKeyName);
  const std::wstring_view text = value ? withoutQuotes(*value) : std::wstring_view();
  return text.empty() ? static_cast<UINT>(nDefault) : leadingNumber(text);
}

extern "C" DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize,
                                           LPCWSTR lpFileName) {
  if (!lpAppName) {
    duvrak::files::failWith(ERROR_INVALID_PARAMETER);
    return copyList({}, lpReturnedString, nSize);
  }
  const auto profile = ProfileFile::open(lpFileName);
  return copyList(profile ? profile->document().sectionEntries(lpAppName) : std::vector<std::wstring>{},
                  lpReturnedString, nSize);
}

extern "C" DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName) {
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

extern "C" BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName) {
  if (!lpAppName) {
    // All NULL asks to flush a cache; nothing is cached here.
    if (!lpKeyName && !lpString && !lpFileName) return TRUE;
    return duvrak::files::failWith(ERROR_INVALID_PARAMETER);
  }
  return editProfile(lpFileName, [&](duvrak::profile::IniDocument& document) {
    if (!lpKeyName) return document.removeSection(lpAppName);
    if (!lpString) return document.removeKey(lpAppName, lpKeyName);
    return document.setValue(lpAppName, lpKeyName, lpString);
  });
}

extern "C" BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName) {
  if (!lpAppName) return duvrak::files::failWith(ERROR_INVALID_PARAMETER);
  return editProfile(lpFileName, [&](duvrak::profile::IniDocument& document) {
    if (!lpString) return document.removeSection(lpAppName);
    std::vector<std::wstring> entries;
    for (LPCWSTR entry = lpString; *entry; entry += entries.back().size() + 1) entries.emplace_back(entry);
    return document.replaceEntries(lpAppName, entries);
  });
}
