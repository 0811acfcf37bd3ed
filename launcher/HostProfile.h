// Preparation of the chosen host's current profile: the family's folders join its search path
// and, for AutoCAD and AutoCAD LT from 2014 on, the family's parent folder becomes a trusted
// location; in uninstall mode the family's entries are only removed. The profiles live below
// HKEY_CURRENT_USER\<regKey>\Profiles. Every failure is shown in an error box; the caller need not
// look at the results.
#pragma once

#include <afx.h>
#include <windows.h>

#include "AcadInfo.h"

// The release code from which AutoCAD keeps "TRUSTEDPATHS".
constexpr int kTrustedPathsVersionCode = 21;

// AutoCAD (value name "ACAD") and AutoCAD LT ("Support"): current profile from the profiles key's
// default value into info.profile, search path in "<profile>\General", trusted paths in
// "<profile>\Variables". Returns the search-path step's error, 0 when the profile is unreadable.
LONG subSetAcadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName, BOOL bDefaultMode,
                       BOOL bInstall);

// Bricscad ("SRCHPATH"): current profile from "CurProfile", search path in "<profile>\Config", or
// in "Default\Config" when there is no "CurProfile".
LONG subSetBricscadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName,
                           BOOL bDefaultMode, BOOL bInstall);

// zwCAD ("ZWCAD"): current profile from the default value, "Default" when missing; search path in
// "<profile>\Config".
LONG subSetZwcadProfile(AcadInfo& info, LPCWSTR pszAppName, LPCWSTR pszAppPath, LPCWSTR pszValueName, BOOL bDefaultMode,
                        BOOL bInstall);

// Rewrites the search-path value pszValueName of the key pszKeyName below hProfiles. Installing,
// other installs of the family go (subRemoveStaleAppPaths) and appPath is appended, in default
// mode with its "SHX" folder, the family modules' folders that exist and the shared data folder
// "<common application data>\Qvx" when it exists, each only when the value does not hold it yet:
// the entries already there, the user's and the family's, keep their places, so a second install
// changes nothing. Uninstalling removes the family's entries (subRemoveAppPaths; in default mode
// also the modules' folders and the shared data folder, as whole entries) and adds nothing. The
// value keeps its type.
// Returns the Win32 error of the open or the write; 0 when the value cannot be read (nothing is
// written).
LONG subSetSupportPath(HKEY hProfiles, LPCWSTR pszKeyName, LPCWSTR pszValueName, LPCWSTR pszAppName, LPCWSTR pszAppPath,
                       BOOL bDefaultMode, BOOL bInstall);

// Rewrites "TRUSTEDPATHS" (always as REG_SZ) of the key pszKeyName below hProfiles: entries that
// begin with appPath's parent folder go, and when installing "<parent folder>\..." is appended.
// When that parent is a drive root or a shared folder of the machine (Program Files, Program Files
// (x86), Common Files, the Windows folder, the users' folder, ProgramData), appPath itself stands
// in for it, so that nothing wider than the family is trusted. Returns ERROR_PATH_NOT_FOUND at
// once, touching nothing, when appPath has no folder part; otherwise the Win32 error of the steps.
LONG subSetTrustedPaths(HKEY hProfiles, LPCWSTR pszKeyName, LPCWSTR pszAppPath, BOOL bInstall);
