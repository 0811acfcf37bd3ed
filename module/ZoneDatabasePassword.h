// The zone database's password, a setting of the installation (ZoneDatabaseKey.h: the
// environment variable ZAVOTREK_DB_PASSWORD, else the private key file "Zavotrek.key" on the host's
// support path), shared with the family's other components. The password itself is never printed.
#pragma once

#include <afxstr.h>

// Empty when no usable password is configured; `problem` then says why (naming the setting and
// the key file), and is empty otherwise.
CString zoneDatabasePassword(CString& problem);
