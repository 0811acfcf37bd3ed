// Starting the chosen CAD host: its executable in the install folder, the current profile for
// AutoCAD, the family's start-up script (never for AutoCAD LT) and the words the launcher did not
// recognise, in the family's (or module's) folder. The host runs on by itself; a failure to start
// it is shown in an error box.
#pragma once

#include <afx.h>
#include <windows.h>

#include "AcadInfo.h"

// AutoCAD ("ACAD.exe" /p "<profile>" /b "<script>"), or AutoCAD LT ("ACADLT.exe", no profile, no
// script) when bAcadLt is set.
void subStartAcad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs, BOOL bDefaultMode,
                  BOOL bAcadLt);
void subStartBricscad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs,
                      BOOL bDefaultMode);
void subStartZwcad(const AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszExtraArgs,
                   BOOL bDefaultMode);
