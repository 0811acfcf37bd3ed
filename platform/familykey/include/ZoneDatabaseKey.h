// The zone database's password, a setting of the family's installation: the environment variable
// ZAVOTREK_DB_PASSWORD when it is set, else the key file "Zavotrek.key" found on the host's
// support path. A key file that group or others can read, or that holds no usable password, is
// refused with one warning line on the command line and no password is used. The password itself
// is never printed.
//
// Every binary of the family that opens the zone database (the module, the systems-management
// component) takes its password from here, so they always agree.
#pragma once

#include <string>

namespace duvrak {

struct ZoneDatabasePasswordSetting {
  std::wstring password;  // empty when no usable password is configured
  // When there is none: why, in Italian, naming the setting and the key file (never a password).
  std::wstring problem;
};

ZoneDatabasePasswordSetting zoneDatabasePasswordSetting();

// Empty when no usable password is configured.
std::wstring zoneDatabasePassword();

}  // namespace duvrak
