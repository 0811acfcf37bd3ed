// Classes served by an in-process server library, as the registry names it:
//   HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID\{clsid}\InprocServer32 (default value: its path).
#pragma once

#include "objbase.h"

namespace duvrak::com {

// Loads the class's registered server library (once: it stays loaded for the process's life, as
// nothing here unloads unused libraries) and asks its exported DllGetClassObject for the class
// object. REGDB_E_CLASSNOTREG when no server is registered; the library's load error as an
// HRESULT when it cannot be loaded or exports no DllGetClassObject.
HRESULT classObjectFromServer(REFCLSID clsid, REFIID riid, void** ppv);

}  // namespace duvrak::com
