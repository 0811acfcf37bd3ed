// AutoCAD LT runs the family's module through the LTX Library: before the profile step the
// launcher asks the library to register (or unregister) the family for the chosen install, and
// before starting AutoCAD LT it makes sure the module that the library's entry names exists.
#pragma once

#include <afx.h>
#include <windows.h>

#include "AcadInfo.h"
#include "LtxLibrary.h"

// The graphics-driver key (below regKey) that holds the family's entry for a release code.
LPCWSTR subGetLtxDriverKey(int nVersionCode);

// "<regKey>\<driver key>\Duvrak": the family's entry, below HKEY_LOCAL_MACHINE.
CString subGetLtxEntryKey(const AcadInfo& info);

enum LtxRegistrationResult {
  LTX_REGISTERED,              // Install returned 0: go on; the module path is checked before the start
  LTX_CONTINUE_WITHOUT_CHECK,  // Install failed and the user chose to go on: no module-path check
  LTX_END_PASS,                // Install failed and the user chose to stop: the pass ends
};

// Calls Install(versionCode, regKey in the ANSI code page, bInstall ? 1 : 0, NULL); on a result
// other than 0 asks the user, in a yes/no box naming the result, whether to go on anyway.
LtxRegistrationResult subRegisterLtx(const AcadInfo& info, BOOL bInstall,
                                     const CLtxLibrary& library = subGetLtxLibrary());

// TRUE when AutoCAD LT may be started: the module named by "ModulePath" of the family's entry
// exists, or only the release-suffixed file ("17" before the extension) exists and the value was
// rewritten to it. The entry is opened for reading, and for writing only when the repair must
// write. Every failure is shown in an error box and gives FALSE.
BOOL subCheckModulePath(const AcadInfo& info);
