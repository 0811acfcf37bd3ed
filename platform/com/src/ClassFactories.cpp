// Class factories of the process, ProgIDs in the registry, and object creation.
#include <mutex>
#include <string>
#include <vector>

#include "InprocServers.h"
#include "duvrak/ComClasses.h"
#include "duvrak/ComObject.h"
#include "objbase.h"
#include "winreg.h"

namespace {

// Each cookie names exactly one registration.
struct Registration {
  DWORD cookie;
  CLSID clsid;
  IClassFactory* factory;  // one reference, released when revoked
};

// The mutex guards both the list and the cookie counter.
class FactoryTable {
 public:
  // Class objects still registered when the process ends are released with the table.
  ~FactoryTable() {
    for (const Registration& registration : registrations_) registration.factory->Release();
  }

  DWORD add(REFCLSID clsid, IClassFactory* factory) {
    std::lock_guard lock(mutex_);
    // Cookies count up from 1, so the 0 that CoRegisterClassObject stores on failure never names a
    // registration; if push_back throws, the caller catches it.
    registrations_.push_back({++lastCookie_, clsid, factory});
    return lastCookie_;
  }

  // The registration's factory, to be released by the caller; null when there is none.
  IClassFactory* remove(DWORD cookie) {
    std::lock_guard lock(mutex_);
    for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
      if (it->cookie == cookie) {
        IClassFactory* factory = it->factory;
        registrations_.erase(it);
        return factory;
      }
    }
    return nullptr;
  }

  // The latest factory registered for the class, with a reference for the caller.
  IClassFactory* find(REFCLSID clsid) {
    std::lock_guard lock(mutex_);
    // Searching from the back finds the most recent registration, which is how a later
    // registration hides an earlier one.
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
      if (it->clsid == clsid) {
        // The reference is added while the lock is held, so a concurrent revoke cannot release the
        // factory before the caller has it.
        it->factory->AddRef();
        return it->factory;
      }
    }
    return nullptr;
  }

 private:
  std::mutex mutex_;
  std::vector<Registration> registrations_;
  DWORD lastCookie_ = 0;
};

FactoryTable& factoryTable() {
  // The table is created on first use and destroyed when the process exits.
  static FactoryTable table;
  return table;
}

class FunctionFactory final : public duvrak::com::Object<IClassFactory> {
 public:
  explicit FunctionFactory(duvrak::com::CreateObjectFunction create) : create_(std::move(create)) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    // This factory does not support aggregation.
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    try {
      // Any exception from the creation function is turned into E_OUTOFMEMORY, so no exception
      // passes through the COM call.
      return create_(riid, ppvObject);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  // Locking has no effect; the call always answers S_OK.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  duvrak::com::CreateObjectFunction create_;
};

// Counts per thread how many CoInitialize calls are not yet matched by CoUninitialize.
thread_local ULONG initialisations = 0;

// "Foo.Bar" becomes "SOFTWARE\Classes\Foo.Bar".
std::wstring progIdKey(std::wstring_view progId) { return L"SOFTWARE\\Classes\\" + std::wstring(progId); }

std::wstring guidText(REFGUID guid) {
  wchar_t text[CHARS_IN_GUID];
  // The buffer is exactly CHARS_IN_GUID characters, which is enough for the braced text and its
  // NUL.
  StringFromGUID2(guid, text, CHARS_IN_GUID);
  return text;
}

LONG setDefaultString(const std::wstring& keyPath, const std::wstring& value) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * 2));
  RegCloseKey(key);
  return status;
}

}  // namespace

namespace duvrak::com {

DWORD registerBuiltInClass(REFCLSID clsid, CreateObjectFunction create) {
  Ref<FunctionFactory> factory = make<FunctionFactory>(std::move(create));
  DWORD cookie = 0;
  // CoRegisterClassObject takes its own reference through QueryInterface, so the factory lives on
  // after the local Ref is released; on failure the cookie returned stays 0.
  CoRegisterClassObject(clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  return cookie;
}

LONG registerProgId(std::wstring_view progId, REFCLSID clsid) {
  // Records the ProgID-to-class mapping first and the reverse mapping second; the second is
  // skipped if the first fails.
  const LONG status = setDefaultString(progIdKey(progId) + L"\\CLSID", guidText(clsid));
  if (status != ERROR_SUCCESS) return status;
  return setDefaultString(L"SOFTWARE\\Classes\\CLSID\\" + guidText(clsid) + L"\\ProgID", std::wstring(progId));
}

}  // namespace duvrak::com

extern "C" {

// The flags are ignored; only the first call on a thread answers S_OK.
HRESULT CoInitializeEx(LPVOID, DWORD) { return initialisations++ == 0 ? S_OK : S_FALSE; }

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  // Calls beyond the number of initialisations leave the count at 0 instead of wrapping around.
  if (initialisations > 0) --initialisations;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (!lpszProgID || !lpclsid) return E_INVALIDARG;
  if (lpszProgID[0] == L'{') return CLSIDFromString(lpszProgID, lpclsid);
  // An empty ProgID is rejected before the registry is consulted.
  if (!*lpszProgID) return CO_E_CLASSSTRING;
  HKEY key = nullptr;
  const std::wstring path = progIdKey(lpszProgID) + L"\\CLSID";
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return REGDB_E_CLASSNOTREG;
  // One character longer than a GUID text, and zero-filled, so a value of the right length is read
  // with its NUL.
  wchar_t text[CHARS_IN_GUID + 1] = {};
  DWORD type = 0;
  DWORD bytes = sizeof(text) / sizeof(text[0]) * 2;
  const LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
  RegCloseKey(key);
  // The key exists but has no default value, so the ProgID counts as not registered.
  if (status == ERROR_FILE_NOT_FOUND) return REGDB_E_CLASSNOTREG;
  if (status != ERROR_SUCCESS || type != REG_SZ) return CO_E_CLASSSTRING;
  return CLSIDFromString(text, lpclsid);
}

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD, DWORD, LPDWORD lpdwRegister) {
  if (!pUnk || !lpdwRegister) return E_INVALIDARG;
  *lpdwRegister = 0;
  IClassFactory* factory = nullptr;
  // The reference this QueryInterface adds is the one the table keeps; a failure such as
  // E_NOINTERFACE is passed back to the caller.
  const HRESULT hr = pUnk->QueryInterface(__uuidof(IClassFactory), reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  try {
    *lpdwRegister = factoryTable().add(rclsid, factory);
    return S_OK;
  } catch (...) {
    // If the table cannot grow, the reference meant for it is released.
    factory->Release();
    return E_OUTOFMEMORY;
  }
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  IClassFactory* factory = factoryTable().remove(dwRegister);
  if (!factory) return E_INVALIDARG;
  factory->Release();
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = factoryTable().find(rclsid);
  if (!factory) {
    // The server library is tried only when the context includes CLSCTX_INPROC_SERVER.
    return (dwClsContext & CLSCTX_INPROC_SERVER) ? duvrak::com::classObjectFromServer(rclsid, riid, ppv)
                                                 : REGDB_E_CLASSNOTREG;
  }
  const HRESULT hr = factory->QueryInterface(riid, ppv);
  // The reference from find is released here; the caller keeps the one QueryInterface added.
  factory->Release();
  return hr;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  const HRESULT hr =
      CoGetClassObject(rclsid, dwClsContext, nullptr, __uuidof(IClassFactory), reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  // pUnkOuter is passed on as given; factories made by registerBuiltInClass reject any value other
  // than null.
  const HRESULT created = factory->CreateInstance(pUnkOuter, riid, ppv);
  factory->Release();
  return created;
}

}  // extern "C"
