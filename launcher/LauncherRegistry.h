// Registry reads shared by every step of the launcher.
#pragma once

#include <afx.h>
#include <windows.h>

// Reads a value of any length and type as text (ended at its first NUL). pszValueName NULL reads
// the key's default value. Returns the Win32 error; on failure strValue is empty and *pdwType is
// left unchanged.
LONG subQueryStringValue(HKEY hKey, LPCWSTR pszValueName, CString& strValue, LPDWORD pdwType);
LONG subQueryStringValue(HKEY hKey, LPCWSTR pszValueName, CString& strValue);

// Reads the folder "Path" of a family member from HKEY_LOCAL_MACHINE\SOFTWARE\Qvx\<pszAppName>.
// On failure shows an error box when bShowError is set and returns the Win32 error.
LONG subGetAppPath(LPCWSTR pszAppName, CString& strAppPath, BOOL bShowError);
