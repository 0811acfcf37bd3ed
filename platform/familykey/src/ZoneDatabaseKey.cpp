#include "duvrak/ZoneDatabaseKey.h"

#include <algorithm>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "duvrak/PrivateKeyFile.h"
#include "windows.h"

namespace duvrak {

namespace {

constexpr wchar_t kPasswordVariable[] = L"ZAVOTREK_DB_PASSWORD";
constexpr wchar_t kKeyFileName[] = L"Zavotrek.key";

// The variable's value; empty when it is not set. The buffer is wiped once the value is copied.
std::wstring environmentPassword() {
  const DWORD needed = GetEnvironmentVariableW(kPasswordVariable, nullptr, 0);
  if (needed == 0) return {};
  std::vector<wchar_t> buffer(needed);
  const DWORD length = GetEnvironmentVariableW(kPasswordVariable, buffer.data(), needed);
  std::wstring value = length > 0 && length < needed ? std::wstring(buffer.data(), length) : std::wstring();
  std::fill(buffer.begin(), buffer.end(), L'\0');
  return value;
}

std::wstring keyFilePassword() {
  wchar_t path[MAX_PATH];
  if (acedFindFile(kKeyFileName, path, MAX_PATH) != RTNORM) return {};
  std::wstring secret;
  switch (readPrivateKeyFile(path, secret)) {
    case PrivateKeyStatus::Read:
      return secret;
    case PrivateKeyStatus::NotPrivate:
      acutPrintf(L"*** %s can be read by group or others: key ignored.\n", path);
      break;
    case PrivateKeyStatus::Unreadable:
      acutPrintf(L"*** %s cannot be read: key ignored.\n", path);
      break;
    case PrivateKeyStatus::Malformed:
      acutPrintf(L"*** %s holds no valid key: key ignored.\n", path);
      break;
    case PrivateKeyStatus::NotFound:
      break;
  }
  return {};
}

}  // namespace

std::wstring zoneDatabasePassword() {
  std::wstring password = environmentPassword();
  if (!password.empty()) return password;
  return keyFilePassword();
}

}  // namespace duvrak
