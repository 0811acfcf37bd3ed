#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "duvrak/UniqueFd.h"
#include "files/CallerBuffer.h"
#include "files/Environment.h"
#include "files/KnownFolders.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;
using duvrak::UniqueFd;

// TMP, else TEMP, else the user's Temp folder, made full and ending in a backslash. The folder
// is made when it is missing, so that a fresh prefix can hold temporary files at once.
extern "C" DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::optional<std::wstring> folder = environmentValue(L"TMP");
  if (!folder || folder->empty()) folder = environmentValue(L"TEMP");
  if (!folder || folder->empty()) folder = knownFolderPath(KnownFolder::temp);
  FullPathResult full = fullPathOf(*folder);
  if (full.error) full = fullPathOf(knownFolderPath(KnownFolder::temp));
  if (!full.path.drive) full.path = windowsFormOf(formatPath(full.path));

  if (const NativePath native = resolveFullPath(full.path)) {
    std::error_code ignored;
    std::filesystem::create_directories(native.path, ignored);
  }
  std::wstring text = formatPath(full.path);
  if (text.back() != L'\\') text += L'\\';
  return copyToCallerBuffer(text, lpBuffer, nBufferLength);
}

namespace {

std::wstring tempFileName(std::wstring_view folder, const wchar_t* prefix, UINT unique) {
  std::wstring name(folder);
  if (!name.empty() && !isPathSeparator(name.back())) name += L'\\';
  if (prefix) name.append(std::wstring_view(prefix).substr(0, 3));
  static constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
  std::wstring digits;
  for (UINT value = unique & 0xFFFFu; value != 0 || digits.empty(); value >>= 4) {
    digits.insert(digits.begin(), kHexDigits[value & 0xFu]);
  }
  return name + digits + L".TMP";
}

}  // namespace

// With uUnique 0 the file is made (empty) under the first free number, starting from one that
// depends on the time; otherwise only the name is formed.
extern "C" UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    failWith(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const NativePath folder = resolveWindowsPath(lpPathName);
  struct stat st {};
  if (!folder || ::stat(folder.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    failWith(ERROR_DIRECTORY);
    return 0;
  }
  // The longest name (four hex digits) must fit the caller's MAX_PATH buffer.
  if (tempFileName(lpPathName, lpPrefixString, 0xFFFFu).size() >= MAX_PATH) {
    failWith(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  auto deliver = [&](const std::wstring& name, UINT number) {
    copyToCallerBuffer(name, lpTempFileName, MAX_PATH);
    return number;
  };
  if (uUnique != 0) return deliver(tempFileName(lpPathName, lpPrefixString, uUnique), uUnique);

  const auto seed = static_cast<UINT>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (UINT i = 0; i < 0x10000; ++i) {
    const UINT number = ((seed + i) & 0xFFFFu) ? ((seed + i) & 0xFFFFu) : 1;
    const std::wstring name = tempFileName(lpPathName, lpPrefixString, number);
    const NativePath native = resolveWindowsPath(name);
    if (!native) break;
    UniqueFd fd(::open(native.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd) return deliver(name, number);
    if (errno != EEXIST) {
      failWithErrno(errno, native.path);
      return 0;
    }
  }
  failWith(ERROR_FILE_EXISTS);
  return 0;
}
