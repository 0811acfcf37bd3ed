// The machine's system folders, inside the prefix: the Windows folder (C:\Windows) and the
// system folder (C:\Windows\System32).
#pragma once

#include "windef.h"

extern "C" {

// The folder's path without a final backslash; the length copied (without the NUL), or the
// size needed (with the NUL) when uSize is too small, the buffer then left untouched.
UINT GetWindowsDirectoryW(LPWSTR lpBuffer, UINT uSize);
UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize);

}  // extern "C"

#define GetWindowsDirectory GetWindowsDirectoryW
#define GetSystemDirectory GetSystemDirectoryW
