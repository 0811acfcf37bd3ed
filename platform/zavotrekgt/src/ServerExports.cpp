// The in-process server's exports: its class object, and its registration under the ProgID with
// this library as the class's server.
#include <atomic>
#include <string>

#include "GestioneSistemi.h"
#include "ZavotrekGT.h"
#include "duvrak/ComClasses.h"
#include "duvrak/ComObject.h"
#include "duvrak/Modules.h"
#include "libloaderapi.h"
#include "winreg.h"

namespace {

std::atomic<long> serverLocks{0};

class GestioneSistemiFactory final : public duvrak::com::Object<IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      return duvrak::com::queryOut(duvrak::com::make<zavotrekgt::GestioneSistemi>(), riid, ppv);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      ++serverLocks;
    } else {
      --serverLocks;
    }
    return S_OK;
  }
};

std::wstring guidText(REFGUID guid) {
  wchar_t text[CHARS_IN_GUID];
  StringFromGUID2(guid, text, CHARS_IN_GUID);
  return text;
}

const std::wstring kClassKey = L"SOFTWARE\\Classes\\CLSID\\" + guidText(ZavotrekGT::CLSID_GestioneSistemi);
const std::wstring kProgIdKey = std::wstring(L"SOFTWARE\\Classes\\") + ZavotrekGT::kProgId;

// This library's own path, in Windows form; empty when it cannot be told.
std::wstring ownPath() {
  const HMODULE self = duvrak::moduleOfAddress(&kClassKey);
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = self ? GetModuleFileNameW(self, path, static_cast<DWORD>(std::size(path))) : 0;
  return std::wstring(path, length);
}

LONG setString(const std::wstring& keyPath, const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * 2));
  RegCloseKey(key);
  return status;
}

LONG removeKey(const std::wstring& keyPath) {
  const LONG status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, keyPath.c_str());
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

HRESULT fromRegistry(LONG status) { return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status); }

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != ZavotrekGT::CLSID_GestioneSistemi) return CLASS_E_CLASSNOTAVAILABLE;
  try {
    return duvrak::com::queryOut(duvrak::com::make<GestioneSistemiFactory>(), riid, ppv);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

extern "C" HRESULT DllCanUnloadNow() {
  return zavotrekgt::liveObjects() == 0 && serverLocks == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT DllRegisterServer() {
  const std::wstring path = ownPath();
  if (path.empty()) return E_UNEXPECTED;
  const std::wstring serverKey = kClassKey + L"\\InprocServer32";
  if (const LONG status = setString(serverKey, nullptr, path); status != ERROR_SUCCESS) return fromRegistry(status);
  if (const LONG status = setString(serverKey, L"ThreadingModel", L"Apartment"); status != ERROR_SUCCESS) {
    return fromRegistry(status);
  }
  return fromRegistry(duvrak::com::registerProgId(ZavotrekGT::kProgId, ZavotrekGT::CLSID_GestioneSistemi));
}

extern "C" HRESULT DllUnregisterServer() {
  // Keys go leaf first: a key that still has subkeys cannot be deleted.
  for (const std::wstring& key : {kClassKey + L"\\InprocServer32", kClassKey + L"\\ProgID", kClassKey,
                                  kProgIdKey + L"\\CLSID", kProgIdKey}) {
    if (const LONG status = removeKey(key); status != ERROR_SUCCESS) return fromRegistry(status);
  }
  return S_OK;
}
