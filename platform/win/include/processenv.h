// The process environment and current folder, as Windows code sees them.
// Besides the process's own variables, the Windows folders of the prefix are known by their
// usual names (ProgramFiles, CommonProgramFiles, ProgramData, SystemRoot, windir, USERPROFILE,
// APPDATA, LOCALAPPDATA, TEMP, TMP, ...), as Windows paths; they win over a Linux variable of the
// same name (a Linux TEMP is a native path), and a value set through SetEnvironmentVariableW
// wins over both. Names are matched without case.
#pragma once

#include "windef.h"
#include "winerror.h"

extern "C" {

// Returns the length copied (without the NUL), or the size needed (with the NUL) when the buffer
// is too small, or 0 with ERROR_ENVVAR_NOT_FOUND.
DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize);
// A null value removes the variable. The change is also made in the native environment, so
// child processes inherit it.
BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue);
// Replaces each %NAME% of a known variable by its value; an unknown %NAME% stays as written.
// Returns the size of the result in characters including the NUL; when that exceeds nSize the
// buffer is left untouched.
DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize);

// The current folder is a Windows path; at first it is the Windows form of the native one.
// Setting it also changes the native current folder.
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);

}  // extern "C"

#define GetEnvironmentVariable GetEnvironmentVariableW
#define SetEnvironmentVariable SetEnvironmentVariableW
#define ExpandEnvironmentStrings ExpandEnvironmentStringsW
#define GetCurrentDirectory GetCurrentDirectoryW
#define SetCurrentDirectory SetCurrentDirectoryW
