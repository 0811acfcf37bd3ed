/*
 * Copies the configured password into a CString, fills the setting's own buffer with zeros, and
 * passes the setting's problem text back through `problem`.
 */
#include "ZoneDatabasePassword.h"

#include <algorithm>
#include <string>

#include "ZoneDatabaseKey.h"

CString zoneDatabasePassword(CString& problem) {
  duvrak::ZoneDatabasePasswordSetting setting = duvrak::zoneDatabasePasswordSetting();
  CString result(setting.password.c_str(), static_cast<int>(setting.password.size()));
  std::fill(setting.password.begin(), setting.password.end(), L'\0');
  problem = setting.problem.c_str();
  return result;
}
