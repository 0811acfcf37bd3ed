/*
 * Finds a class's server library from the default value of its InprocServer32 key under
 * HKEY_LOCAL_MACHINE, loads it and asks its exported DllGetClassObject for the class object.
 * serverPath does the registry reading and yields an empty path when the key, value or string type
 * is missing, which becomes REGDB_E_CLASSNOTREG.
 */
#include "InprocServers.h"

#include <string>

#include "libloaderapi.h"
#include "winbase.h"
#include "winreg.h"

namespace duvrak::com {

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, LPVOID*);

// The registered server path; empty when the class has none.
std::wstring serverPath(REFCLSID clsid) {
  wchar_t clsidText[CHARS_IN_GUID];
  StringFromGUID2(clsid, clsidText, CHARS_IN_GUID);
  const std::wstring keyPath = std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + clsidText + L"\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  wchar_t path[MAX_PATH * 4] = {};
  DWORD type = 0;
  // The byte count covers all but one character, so the zeroed last slot keeps the text terminated
  // even if the stored value is not.
  DWORD bytes = static_cast<DWORD>(std::size(path) - 1) * 2;
  const LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return {};
  // bytes / 2 is the length in characters; passing through c_str() cuts at the first null and
  // drops a stored terminator.
  return std::wstring(path, bytes / 2).c_str();
}

}  // namespace

HRESULT classObjectFromServer(REFCLSID clsid, REFIID riid, void** ppv) {
  const std::wstring path = serverPath(clsid);
  if (path.empty()) return REGDB_E_CLASSNOTREG;
  // The reference taken here keeps the library loaded: its objects may outlive every caller.
  const HMODULE server = LoadLibraryW(path.c_str());
  if (!server) return HRESULT_FROM_WIN32(GetLastError());
  const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(server, "DllGetClassObject")));
  if (!getClassObject) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  return getClassObject(clsid, riid, ppv);
}

}  // namespace duvrak::com
