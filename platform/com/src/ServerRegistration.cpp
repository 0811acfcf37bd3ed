/*
 * Writes and removes the HKEY_LOCAL_MACHINE entries under SOFTWARE\Classes that
 * classObjectFromServer reads to find an in-process server. Registration takes the server's path
 * from the module containing a given address, so a library can name itself from its own code. It
 * stores that path as the InprocServer32 default value with an apartment threading model and
 * leaves the ProgID link to registerProgId. Unregistering deletes the class and ProgID keys leaf
 * first, and registry failures come back as HRESULTs, each call stopping at the first one.
 */
#include "duvrak/ServerRegistration.h"

#include <string>

#include "duvrak/ComClasses.h"
#include "duvrak/Modules.h"
#include "libloaderapi.h"
#include "winreg.h"

namespace duvrak::com {

namespace {

std::wstring classKey(REFCLSID clsid) {
  wchar_t text[CHARS_IN_GUID];
  StringFromGUID2(clsid, text, CHARS_IN_GUID);
  return std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + text;
}

// The library's own path, in Windows form; empty when it cannot be told.
std::wstring libraryPath(const void* addressInServer) {
  const HMODULE library = moduleOfAddress(addressInServer);
  wchar_t path[MAX_PATH * 4] = {};
  // GetModuleFileNameW returns the number of characters written; 0 on failure leaves the path
  // empty, which registration reports as E_UNEXPECTED.
  const DWORD length = library ? GetModuleFileNameW(library, path, static_cast<DWORD>(std::size(path))) : 0;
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
  // A key that is already gone counts as removed, so unregistering twice succeeds.
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

HRESULT fromRegistry(LONG status) { return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status); }

}  // namespace

HRESULT registerInprocServer(const void* addressInServer, REFCLSID clsid, std::wstring_view progId) {
  const std::wstring path = libraryPath(addressInServer);
  if (path.empty()) return E_UNEXPECTED;
  const std::wstring serverKey = classKey(clsid) + L"\\InprocServer32";
  if (const LONG status = setString(serverKey, nullptr, path); status != ERROR_SUCCESS) return fromRegistry(status);
  if (const LONG status = setString(serverKey, L"ThreadingModel", L"Apartment"); status != ERROR_SUCCESS) {
    return fromRegistry(status);
  }
  return fromRegistry(registerProgId(progId, clsid));
}

HRESULT unregisterInprocServer(REFCLSID clsid, std::wstring_view progId) {
  const std::wstring clsidKey = classKey(clsid);
  const std::wstring progIdKey = L"SOFTWARE\\Classes\\" + std::wstring(progId);
  // Keys go leaf first: a key that still has subkeys cannot be deleted.
  for (const std::wstring& key :
       {clsidKey + L"\\InprocServer32", clsidKey + L"\\ProgID", clsidKey, progIdKey + L"\\CLSID", progIdKey}) {
    if (const LONG status = removeKey(key); status != ERROR_SUCCESS) return fromRegistry(status);
  }
  return S_OK;
}

}  // namespace duvrak::com
