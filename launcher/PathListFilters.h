// Filters that take the family's entries out of a ";" list of folders (a host's search path, its
// trusted locations) before the launcher puts its own entries back. Each rebuilds the list as
// the remaining entries, each followed by ";" (empty when none remains); empty entries are
// dropped, the others kept as written.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

// Removes an entry that is pszAppPath itself; in default mode an entry ending in "SHX" (any case)
// that is pszAppPath's "SHX" folder or whose parent folder holds a file <pszAppName>*.arx (a
// user's or another product's font folder stays); and every entry whose folder holds a file
// <pszAppName>*.arx (a folder that does not exist keeps its entry).
void subRemoveAppPaths(CString& strList, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode);

// The same, but an entry naming pszAppPath or (in default mode) its "SHX" folder stays where it is:
// only other installs of the family go.
void subRemoveStaleAppPaths(CString& strList, LPCWSTR pszAppName, LPCWSTR pszAppPath, BOOL bDefaultMode);

// Removes every entry whose first nPrefixLength characters equal those of pszPrefix, without case.
void subRemovePathsByPrefix(CString& strList, LPCWSTR pszPrefix, int nPrefixLength);

// Removes every entry that names one of the folders of arrFolders (see subIsSamePath).
void subRemovePathEntries(CString& strList, const CStringArray& arrFolders);

// TRUE when the list holds an entry naming pszFolder.
BOOL subListHoldsPath(LPCWSTR pszList, LPCWSTR pszFolder);

// TRUE when both texts name the same folder: equal without case, final backslashes ignored.
BOOL subIsSamePath(LPCWSTR pszFirst, LPCWSTR pszSecond);
