#include "ZoneDatabasePassword.h"

#include <tchar.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "acedads.h"
#include "acutads.h"
#include "duvrak/PrivateKeyFile.h"

namespace {

const TCHAR kPasswordVariable[] = _T("ZAVOTREK_DB_PASSWORD");
const TCHAR kKeyFileName[] = _T("Zavotrek.key");

// The variable's value; empty when it is not set.
CString environmentPassword() {
  const DWORD needed = GetEnvironmentVariable(kPasswordVariable, nullptr, 0);
  if (needed == 0) return CString();
  std::vector<TCHAR> buffer(needed);
  const DWORD length = GetEnvironmentVariable(kPasswordVariable, buffer.data(), needed);
  CString value = length > 0 && length < needed ? CString(buffer.data(), static_cast<int>(length)) : CString();
  std::fill(buffer.begin(), buffer.end(), _T('\0'));
  return value;
}

CString keyFilePassword() {
  TCHAR path[MAX_PATH];
  if (acedFindFile(kKeyFileName, path, _countof(path)) != RTNORM) return CString();
  std::wstring secret;
  const duvrak::PrivateKeyStatus status = duvrak::readPrivateKeyFile(path, secret);
  switch (status) {
    case duvrak::PrivateKeyStatus::Read: {
      CString password(secret.c_str());
      std::fill(secret.begin(), secret.end(), L'\0');
      return password;
    }
    case duvrak::PrivateKeyStatus::NotPrivate:
      acutPrintf(_T("*** %s can be read by group or others: key ignored.\n"), path);
      break;
    case duvrak::PrivateKeyStatus::Unreadable:
      acutPrintf(_T("*** %s cannot be read: key ignored.\n"), path);
      break;
    case duvrak::PrivateKeyStatus::Malformed:
      acutPrintf(_T("*** %s holds no valid key: key ignored.\n"), path);
      break;
    case duvrak::PrivateKeyStatus::NotFound:
      break;
  }
  return CString();
}

}  // namespace

CString zoneDatabasePassword() {
  CString password = environmentPassword();
  if (!password.IsEmpty()) return password;
  return keyFilePassword();
}
