// Version strings of a binary and the text of the last system error, shared by the module and
// the launcher.
#pragma once

#include <windows.h>

// One value to read from a file's version resource. A table ends with an entry whose name is NULL.
typedef struct tagSUBVERSIONSTRING {
  LPCWSTR pszName;   // the value's name in the string table, e.g. L"FileVersion"
  int cchBuffer;     // size of pszBuffer in characters
  LPWSTR pszBuffer;  // receives the value, cut to cchBuffer - 1 characters, without trailing blanks
} SUBVERSIONSTRING, *LPSUBVERSIONSTRING;

// Where failures are reported: printf-style, as acutPrintf or the launcher's error box.
typedef int (*SUBVERSIONREPORT)(const wchar_t* pszFormat, ...);

// Reads the table's values from the version resource of pszFile, in the first language the
// resource lists, stopping at the first value that is missing. Returns the number of values read.
int subGetVersionStrings(LPCWSTR pszFile, LPSUBVERSIONSTRING pTable, SUBVERSIONREPORT pfnReport);

// The system's text for GetLastError(), on one line, in pszBuffer; the buffer is left unchanged
// when there is no text. Returns pszBuffer.
LPWSTR subGetSysErrorText(LPWSTR pszBuffer, int cchBuffer);
