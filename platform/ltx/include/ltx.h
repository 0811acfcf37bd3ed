// The LTX Library's installation entry. It registers (or removes) the family's entry in the
// graphics-driver settings of an AutoCAD LT install, which names the module the LTX runtime loads
// when that install starts:
//   HKEY_LOCAL_MACHINE\<product key>\<driver key>\Duvrak, value "ModulePath" (REG_SZ)
// where the driver key is "3DGS Drivers\GSHEIDI10" for release codes 13 to 19 and
// "3DGS Configuration" for 21.
#pragma once

extern "C" {

// hostCode: the release code of the install; productKey: its product key below
// HKEY_LOCAL_MACHINE, in the ANSI code page; installFlag: 1 registers, 0 removes; ltxFolder: the
// folder holding the module (NULL: the library's own folder).
// Returns 0 when done (removing an entry that is not there is done too), ERROR_INVALID_PARAMETER
// for a missing product key or an unknown release code, the registry's error otherwise
// (ERROR_FILE_NOT_FOUND when the install's key does not exist, ERROR_ACCESS_DENIED when
// HKEY_LOCAL_MACHINE is read-only).
int Install(int hostCode, const char* productKey, int installFlag, const char* ltxFolder);

}  // extern "C"

typedef int (*LTX_INSTALL_PROC)(int hostCode, const char* productKey, int installFlag, const char* ltxFolder);
