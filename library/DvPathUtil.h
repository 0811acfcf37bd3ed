// Path and text helpers of the library: joining, splitting and renaming Windows paths, a
// case-insensitive suffix test and array search, and the locale's decimal separator.
#pragma once

#include <afxwin.h>

#include <cstddef>

// Appends name to the folder path in buffer (capacity characters, NUL included), adding a
// backslash when the path does not end with one; an empty path becomes the name. Returns buffer,
// or null with the buffer unchanged when the result would not fit (or an argument is null).
LPTSTR DvPathAppendBuf(LPTSTR buffer, LPCTSTR name, size_t capacity);

// The same on a CString, which always has room.
void DvPathAppend(CString& path, LPCTSTR name);

// Splits a path into its folder (up to and including the last ':', '/' or '\'), its extension
// (from the last dot after the folder on, dot included) and the base name between them. A part
// that is not there comes back empty; a null out-argument is skipped.
void DvSplitPath(LPCTSTR path, CString* folder, CString* baseName, CString* extension);

// The path with its extension replaced by extension (given without the dot), or added when it has
// none.
void DvChangeExt(CString& out, LPCTSTR path, LPCTSTR extension);

// The path's folder (up to and including its last backslash) followed by fileName; fileName alone
// when the path holds no backslash.
void DvReplaceFileName(CString& out, LPCTSTR path, LPCTSTR fileName);

// 0 when text ends with suffix, compared without case; non-zero otherwise (also for a null
// argument or a suffix longer than the text).
int DvEndsWithNoCase(LPCTSTR text, LPCTSTR suffix);

// Index of the first element equal to text without case, or -1.
int DvFindInArray(const CStringArray& array, LPCTSTR text);

// The decimal separator of the locale the program runs in (its numeric category; "." in the C
// locale) into buffer (capacity characters). The characters written, NUL included, as
// GetLocaleInfo counts them (capacity 0: the size needed); 0 on failure (GetLastError tells why).
int DvGetDecimalSep(LPTSTR buffer, int capacity);
