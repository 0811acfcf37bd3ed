// COM: initialisation, class identifiers and ProgIDs, creating objects through class factories.
//
// Classes are registered as on the platform: HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<ProgID>\CLSID
// holds the class identifier of a ProgID. Objects are made by the class factory registered in the
// process for that identifier (CoRegisterClassObject): the platform's built-in classes register
// theirs when their library is loaded.
#pragma once

#include "oleauto.h"
#include "unknwn.h"

enum tagCLSCTX {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
};
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

enum tagCOINIT {
  COINIT_MULTITHREADED = 0x0,
  COINIT_APARTMENTTHREADED = 0x2,
  COINIT_DISABLE_OLE1DDE = 0x4,
  COINIT_SPEED_OVER_MEMORY = 0x8,
};

enum tagREGCLS {
  REGCLS_SINGLEUSE = 0,
  REGCLS_MULTIPLEUSE = 1,
  REGCLS_MULTI_SEPARATE = 2,
  REGCLS_SUSPENDED = 4,
  REGCLS_SURROGATE = 8,
};

// Length of a GUID's text "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" with its NUL.
#define CHARS_IN_GUID 39

extern "C" {

// Counts per thread: the first call answers S_OK, later ones S_FALSE; each needs a CoUninitialize.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();

// "{...}" text <-> GUID. A malformed text fails with CO_E_CLASSSTRING.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
// Writes the braced text into lpsz (cchMax characters); returns the characters written with the
// NUL, or 0 when the buffer is too short.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);

// The class identifier registered for a ProgID; REGDB_E_CLASSNOTREG when the ProgID is not
// registered, CO_E_CLASSSTRING when its CLSID value is not a class identifier. A text in braces is
// read as a class identifier itself.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);

// Class factories of this process. CoRegisterClassObject keeps a reference on the factory until
// CoRevokeClassObject; a later registration for the same class hides an earlier one until revoked.
HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags, LPDWORD lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);
// A factory registered in the process, else (when dwClsContext allows an in-process server) the
// class object of the server library the registry names for the class
// (HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{clsid}\InprocServer32), loaded through its
// DllGetClassObject; REGDB_E_CLASSNOTREG when there is neither.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

// Memory shared between objects and their callers.
LPVOID CoTaskMemAlloc(SIZE_T cb);
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void CoTaskMemFree(LPVOID pv);

}  // extern "C"
