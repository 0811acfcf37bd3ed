// Strings from a module's STRINGTABLE resource.
#pragma once

#include "windef.h"

extern "C" {

// Copies string `uID` of the module (NULL: the main executable) into lpBuffer, at most
// cchBufferMax - 1 characters plus NUL, and returns the number of characters copied. With
// cchBufferMax 0, *(LPCWSTR*)lpBuffer receives a read-only pointer to the text (valid while the
// module is loaded) and the text's length is returned. 0 and ERROR_RESOURCE_NAME_NOT_FOUND when
// the string does not exist.
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
// The same in the ANSI code page; cchBufferMax counts bytes and must not be 0.
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

}  // extern "C"

#define LoadString LoadStringW
