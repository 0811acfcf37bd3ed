/*
 * Answers environment lookups for Windows code from three sources in turn: values set through
 * SetEnvironmentVariableW, kept in a map by lower-cased name, then windowsVariable, then the
 * native environment matched without case. SetEnvironmentVariableW writes both the map and the
 * native environment, so native children see the change and Windows lookups find it under any case
 * spelling. GetEnvironmentVariableW and ExpandEnvironmentStringsW hand their results back through
 * copyToCallerBuffer.
 */
#include "files/Environment.h"

#include <stdlib.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>
#include <vector>

#include "duvrak/Utf.h"
#include "files/CallerBuffer.h"
#include "duvrak/CaseFold.h"
#include "files/KnownFolders.h"
#include "files/Win32Errors.h"
#include "winbase.h"

extern char** environ;

namespace duvrak::files {

namespace {

// Values set (or removed: no value) through SetEnvironmentVariableW, by folded name.
std::mutex overridesMutex;
// A value of nullopt records a removal, and it hides any windowsVariable or native value of that
// name.
std::unordered_map<std::wstring, std::optional<std::wstring>> overrides;

// The native environment's names that equal `name` without case, exact spelling first.
std::vector<std::string> nativeNamesLike(std::wstring_view name) {
  std::vector<std::string> names;
  const std::string exact = toUtf8(name);
  // The exact spelling goes first so that nativeValue prefers it; the other spellings follow in
  // environ order.
  if (std::getenv(exact.c_str())) names.push_back(exact);
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    // An entry without '=' counts as all name.
    const std::string_view entryName = text.substr(0, text.find('='));
    if (entryName != exact && equalNoCase(fromUtf8(entryName), name)) names.emplace_back(entryName);
  }
  return names;
}

std::optional<std::wstring> nativeValue(std::wstring_view name) {
  const std::vector<std::string> names = nativeNamesLike(name);
  if (names.empty()) return std::nullopt;
  const char* value = std::getenv(names.front().c_str());
  return value ? std::optional<std::wstring>(fromUtf8(value)) : std::nullopt;
}

bool isValidName(const wchar_t* name) {
  if (!name || !*name) return false;
  for (const wchar_t* c = name; *c; ++c) {
    if (*c == L'=') return false;
  }
  return true;
}

}  // namespace

std::optional<std::wstring> environmentValue(std::wstring_view name) {
  {
    std::lock_guard lock(overridesMutex);
    // The lookup uses lowerCase(name), the same folding SetEnvironmentVariableW stores with, so
    // PATH and Path reach one entry.
    if (const auto it = overrides.find(lowerCase(name)); it != overrides.end()) return it->second;
  }
  if (std::optional<std::wstring> value = windowsVariable(name)) return value;
  return nativeValue(name);
}

// Example: "a%X%b" with X=1 gives "a1b". An empty name ("%%") or an unknown name keeps its percent
// signs as written, and scanning resumes after the closing '%', so "%U%V%" with U unknown keeps
// "%U%" and copies "V%" literally. A lone '%' with no partner is copied as is.
std::wstring expandEnvironmentStrings(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find(L'%', pos);
    const size_t close = open == std::wstring_view::npos ? open : text.find(L'%', open + 1);
    if (close == std::wstring_view::npos) {
      result.append(text.substr(pos));
      break;
    }
    result.append(text.substr(pos, open - pos));
    const std::wstring_view name = text.substr(open + 1, close - open - 1);
    const std::optional<std::wstring> value = name.empty() ? std::nullopt : environmentValue(name);
    if (value) {
      result += *value;
    } else {
      result.append(text.substr(open, close - open + 1));
    }
    pos = close + 1;
  }
  return result;
}

}  // namespace duvrak::files

using namespace duvrak::files;

extern "C" DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize) {
  if (!isValidName(lpName)) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const std::optional<std::wstring> value = environmentValue(lpName);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  // An empty value sets ERROR_SUCCESS so that it is told apart from ERROR_ENVVAR_NOT_FOUND.
  if (value->empty()) SetLastError(ERROR_SUCCESS);
  return copyToCallerBuffer(*value, lpBuffer, nSize);
}

extern "C" BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue) {
  if (!isValidName(lpName)) return failWith(ERROR_INVALID_PARAMETER);
  // Every native spelling that matches without case is removed first, so only the spelling given
  // remains; with lpValue null, this removal is the whole deletion.
  for (const std::string& native : nativeNamesLike(lpName)) ::unsetenv(native.c_str());
  if (lpValue && ::setenv(duvrak::toUtf8(lpName).c_str(), duvrak::toUtf8(lpValue).c_str(), 1) != 0) {
    return failWith(ERROR_NOT_ENOUGH_MEMORY);
  }
  std::lock_guard lock(overridesMutex);
  overrides.insert_or_assign(duvrak::lowerCase(lpName), lpValue ? std::optional<std::wstring>(lpValue) : std::nullopt);
  return TRUE;
}

extern "C" DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize) {
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring expanded = expandEnvironmentStrings(lpSrc);
  copyToCallerBuffer(expanded, lpDst, nSize);
  // The length needed, terminator included, is returned whatever the copy did, so a caller can
  // size its buffer from it.
  return static_cast<DWORD>(expanded.size() + 1);
}
