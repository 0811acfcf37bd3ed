// Modules: loading shared objects as libraries (dlopen), their entry points, names and handles.
// An HMODULE / HINSTANCE is the address at which the module is loaded, as on Windows; the main
// executable has one too (GetModuleHandleW(NULL)).
#pragma once

#include "windef.h"

typedef INT_PTR (*FARPROC)();

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

extern "C" {

// Loads the library at a Windows path; a name without a folder is looked up beside the executable,
// then in the current folder (".dll" is added when the name has no extension). Calls the library's
// exported DllMain with DLL_PROCESS_ATTACH on its first load. NULL on failure, with last error
// ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT or ERROR_DLL_INIT_FAILED (DllMain returned FALSE).
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
HMODULE LoadLibraryA(LPCSTR lpLibFileName);

// Drops one reference; the last one calls DllMain with DLL_PROCESS_DETACH and unloads the library.
BOOL FreeLibrary(HMODULE hLibModule);

// The exported function or variable `lpProcName`; NULL and ERROR_PROC_NOT_FOUND when missing.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

// The module already loaded under that file name (or path); NULL: the main executable.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
HMODULE GetModuleHandleA(LPCSTR lpModuleName);

// The module's full path in Windows form. When it does not fit, the text is cut to nSize - 1
// characters plus NUL, nSize is returned and the last error is ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// Thread notifications are never sent here; kept for the code that switches them off.
BOOL DisableThreadLibraryCalls(HMODULE hLibModule);

}  // extern "C"

#define LoadLibrary LoadLibraryW
#define GetModuleHandle GetModuleHandleW
#define GetModuleFileName GetModuleFileNameW
