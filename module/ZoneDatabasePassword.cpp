#include "ZoneDatabasePassword.h"

#include <algorithm>
#include <string>

#include "duvrak/ZoneDatabaseKey.h"

CString zoneDatabasePassword() {
  std::wstring password = duvrak::zoneDatabasePassword();
  CString result(password.c_str(), static_cast<int>(password.size()));
  std::fill(password.begin(), password.end(), L'\0');
  return result;
}
