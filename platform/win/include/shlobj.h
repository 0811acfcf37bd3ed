// Shell folders: the well-known folders of the machine and the user, inside the prefix.
#pragma once

#include "windef.h"
#include "winerror.h"

#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_WINDOWS 0x0024
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_PROFILE 0x0028
#define CSIDL_PROGRAM_FILES_COMMON 0x002b
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

extern "C" {

// Writes the folder's Windows path (at most MAX_PATH characters) to pszPath. S_OK when the folder
// exists (or was made, with CSIDL_FLAG_CREATE); S_FALSE with the path when it does not exist;
// E_INVALIDARG for a folder id this platform does not know or a null buffer.
HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);

}  // extern "C"

#define SHGetFolderPath SHGetFolderPathW
