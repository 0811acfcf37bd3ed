// Private profile (INI) files: settings read and written by section and key.
// Sections and keys are matched without case; values are trimmed of blanks and one pair of
// surrounding quotes when read. Writes replace the file atomically and keep every other line.
#pragma once

#include "windef.h"

extern "C" {

// The value of `lpKeyName` in `lpAppName`, else `lpDefault` (its trailing blanks dropped);
// at most nSize - 1 characters are copied, and the count is returned. A NULL section lists the
// section names, a NULL key the section's keys: each name NUL-terminated and the list ended by
// one more NUL; nSize - 2 is returned when the list is cut.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString,
                               DWORD nSize, LPCWSTR lpFileName);

// The number the value starts with (decimal, or hexadecimal after "0x"), 0 when it starts with
// none, `nDefault` when the key is missing or empty.
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName);

// Every entry of the section ("key=value", or "key" for a line without "="), comments left out,
// each NUL-terminated and the list ended by one more NUL; nSize - 2 when it is cut.
DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);

// The section names, as GetPrivateProfileStringW lists them with a NULL section.
DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName);

// Sets the key (creating the file, section and key as needed); a NULL `lpString` deletes the
// key, a NULL `lpKeyName` the whole section. FALSE, with the last error set and nothing
// written, on an empty path or a failed write.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName);

// Replaces the section's entries by `lpString`, a list of NUL-terminated "key=value" strings
// ended by one more NUL; a NULL `lpString` deletes the section.
BOOL WritePrivateProfileSectionW(LPCWSTR lpAppName, LPCWSTR lpString, LPCWSTR lpFileName);

}  // extern "C"

#define GetPrivateProfileString GetPrivateProfileStringW
#define GetPrivateProfileInt GetPrivateProfileIntW
#define GetPrivateProfileSection GetPrivateProfileSectionW
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesW
#define WritePrivateProfileString WritePrivateProfileStringW
#define WritePrivateProfileSection WritePrivateProfileSectionW
