// What an in-process server's DllRegisterServer and DllUnregisterServer write and remove below
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes: the class's server library (CLSID\{clsid}\InprocServer32,
// apartment threaded) and the ProgID that names the class.
#pragma once

#include <string_view>

#include "objbase.h"

namespace duvrak::com {

// Registers the library that holds `addressInServer` (any address of its code or data) as the
// class's server, by its own path in Windows form. The registry's error as an HRESULT.
HRESULT registerInprocServer(const void* addressInServer, REFCLSID clsid, std::wstring_view progId);

// Removes what registerInprocServer wrote; entries already gone are no error.
HRESULT unregisterInprocServer(REFCLSID clsid, std::wstring_view progId);

}  // namespace duvrak::com
