// The zone database's password, a setting of the installation: the environment variable
// ZAVOTREK_DB_PASSWORD when it is set, else the key file "Zavotrek.key" on the host's support path.
// A key file that group or others can read, or that holds no usable password, is refused with one
// warning line and no password is used. The password itself is never printed.
#pragma once

#include <afxstr.h>

// Empty when no usable password is configured.
CString zoneDatabasePassword();
