// The platform's built-in COM classes: a library that provides a class registers a creation
// function for its class identifier when it is loaded. The ProgID that names the class is
// registered in the registry (HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<ProgID>\CLSID), as an installer
// does on the platform.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "objbase.h"

namespace duvrak::com {

// Makes a new object and stores its interface riid in *ppv (with a reference).
using CreateObjectFunction = std::function<HRESULT(REFIID riid, void** ppv)>;

// Registers a class factory for clsid that calls `create` (CoRegisterClassObject, multiple use);
// returns the registration number for CoRevokeClassObject.
DWORD registerBuiltInClass(REFCLSID clsid, CreateObjectFunction create);

// A class registered for as long as this object lives. A library that provides a class keeps one
// as a static object, so that the class is revoked when the library is unloaded, before its code
// (the creation function) goes with it.
class BuiltInClass {
 public:
  BuiltInClass(REFCLSID clsid, CreateObjectFunction create) : cookie_(registerBuiltInClass(clsid, std::move(create))) {}
  ~BuiltInClass() {
    if (cookie_) CoRevokeClassObject(cookie_);
  }
  BuiltInClass(const BuiltInClass&) = delete;
  BuiltInClass& operator=(const BuiltInClass&) = delete;

 private:
  DWORD cookie_;
};

// Writes HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<progId>\CLSID = "{clsid}" (and the CLSID key's ProgID
// back-reference); returns the registry's error code.
LONG registerProgId(std::wstring_view progId, REFCLSID clsid);

}  // namespace duvrak::com
