// The Win32 registry functions over the process's registry.
#include <cstring>
#include <string>

#include "registry/InjectedFailures.h"
#include "registry/Registry.h"
#include "registry/ValueData.h"
#include "winreg.h"

using duvrak::RegistryFunction;
using duvrak::registry::Registry;
using duvrak::registry::RegistryValue;
using duvrak::registry::takeInjectedFailure;

namespace {

// A null name reads as empty, which names the default value or, for a subkey, the key itself.
std::wstring_view textOrEmpty(LPCWSTR text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// Copies a name with its final NUL into a buffer of `capacity` characters.
bool copyName(const std::wstring& name, LPWSTR buffer, DWORD capacity) {
  // The buffer needs room for the NUL as well, so "Run" needs a capacity of 4. A null buffer fails
  // the same way as a short one.
  if (!buffer || name.size() + 1 > capacity) return false;
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
  return true;
}

}  // namespace

extern "C" {

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  // An armed injected failure is returned before any argument is checked or the registry is
  // touched. The options argument is ignored.
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegOpenKeyExW)) return *injected;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  return Registry::instance().openKey(hKey, textOrEmpty(lpSubKey), samDesired, *phkResult);
}

LSTATUS RegOpenKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegOpenKeyW)) return *injected;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  // An empty subkey hands back the caller's own handle after checking it, so both names are the
  // same handle value.
  if (textOrEmpty(lpSubKey).empty()) {  // the same handle, as documented
    if (const LONG status = Registry::instance().checkKey(hKey); status != ERROR_SUCCESS) return status;
    *phkResult = hKey;
    return ERROR_SUCCESS;
  }
  // Opened with MAXIMUM_ALLOWED, so the handle can write where writing is allowed and only read
  // elsewhere.
  return Registry::instance().openKey(hKey, lpSubKey, MAXIMUM_ALLOWED, *phkResult);
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired, LPSECURITY_ATTRIBUTES,
                        PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegCreateKeyExW)) return *injected;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  bool created = false;
  // Class, options and security attributes are ignored.
  const LONG status = Registry::instance().createKey(hKey, textOrEmpty(lpSubKey), samDesired, *phkResult, created);
  // The disposition is written only on success.
  if (status == ERROR_SUCCESS && lpdwDisposition) {
    *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  return status;
}

LSTATUS RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegCreateKeyW)) return *injected;
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  if (textOrEmpty(lpSubKey).empty()) {  // the same handle, as documented
    if (const LONG status = Registry::instance().checkKey(hKey); status != ERROR_SUCCESS) return status;
    *phkResult = hKey;
    return ERROR_SUCCESS;
  }
  bool created = false;
  return Registry::instance().createKey(hKey, lpSubKey, MAXIMUM_ALLOWED, *phkResult, created);
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegQueryValueExW)) return *injected;
  // lpcbData without lpData passes this check; only a data buffer without its size is refused.
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  if (const LONG status = Registry::instance().queryValue(hKey, textOrEmpty(lpValueName), value);
      status != ERROR_SUCCESS) {
    return status;
  }
  return duvrak::registry::deliverValueData(value, lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegSetValueExW)) return *injected;
  // Null data is allowed only with a size of zero.
  if (!lpData && cbData != 0) return ERROR_INVALID_PARAMETER;
  return Registry::instance().setValue(hKey, textOrEmpty(lpValueName), dwType,
                                       duvrak::registry::storedValueData(dwType, lpData, cbData));
}

LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegEnumKeyW)) return *injected;
  std::wstring name;
  if (const LONG status = Registry::instance().subkeyName(hKey, dwIndex, name); status != ERROR_SUCCESS) return status;
  // A null buffer, or one too small for the name and its NUL, gives ERROR_MORE_DATA.
  return copyName(name, lpName, cchName) ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegEnumKeyExW)) return *injected;
  if (!lpcchName) return ERROR_INVALID_PARAMETER;
  std::wstring name;
  if (const LONG status = Registry::instance().subkeyName(hKey, dwIndex, name); status != ERROR_SUCCESS) return status;
  // *lpcchName stays unchanged when the name does not fit. On success it becomes the length
  // without the NUL.
  if (!copyName(name, lpName, *lpcchName)) return ERROR_MORE_DATA;
  *lpcchName = static_cast<DWORD>(name.size());
  // Keys have no class, so an empty string is written wherever there is room.
  if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = L'\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpftLastWriteTime) {
    duvrak::registry::KeyInfo info;
    // keyInfo needs KEY_QUERY_VALUE. If it fails, the time is left unwritten and the enumeration
    // still succeeds.
    if (Registry::instance().keyInfo(hKey, info) == ERROR_SUCCESS) *lpftLastWriteTime = info.lastWriteTime;
  }
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                      LPBYTE lpData, LPDWORD lpcbData) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegEnumValueW)) return *injected;
  // The name size is always required. The data size is required whenever a data buffer is given.
  if (!lpcchValueName || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  RegistryValue value;
  if (const LONG status = Registry::instance().valueAt(hKey, dwIndex, value); status != ERROR_SUCCESS) return status;
  // The name and its length are written before deliverValueData runs, so they are in place
  // whatever that call returns.
  if (!copyName(value.name, lpValueName, *lpcchValueName)) return ERROR_MORE_DATA;
  *lpcchValueName = static_cast<DWORD>(value.name.size());
  return duvrak::registry::deliverValueData(value, lpType, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegQueryInfoKeyW)) return *injected;
  duvrak::registry::KeyInfo info;
  if (const LONG status = Registry::instance().keyInfo(hKey, info); status != ERROR_SUCCESS) return status;
  // Keys have no class and no security descriptor here.
  if (lpClass && lpcchClass && *lpcchClass > 0) lpClass[0] = L'\0';
  if (lpcchClass) *lpcchClass = 0;
  // Each output is optional and is written only when its pointer is given.
  if (lpcSubKeys) *lpcSubKeys = info.subkeys;
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = info.maxSubkeyNameLength;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = info.values;
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = info.maxValueNameLength;
  // The size of the largest stored data of any value, in bytes.
  if (lpcbMaxValueLen) *lpcbMaxValueLen = info.maxValueSize;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime) *lpftLastWriteTime = info.lastWriteTime;
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegDeleteValueW)) return *injected;
  return Registry::instance().deleteValue(hKey, textOrEmpty(lpValueName));
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegDeleteKeyW)) return *injected;
  return Registry::instance().deleteKey(hKey, textOrEmpty(lpSubKey));
}

// The only function here that has no injected-failure check.
LSTATUS RegCloseKey(HKEY hKey) { return Registry::instance().closeKey(hKey); }

LSTATUS RegFlushKey(HKEY hKey) {
  if (const auto injected = takeInjectedFailure(RegistryFunction::RegFlushKey)) return *injected;
  // Only checks that the handle is valid; nothing is written here.
  return Registry::instance().checkKey(hKey);
}

}  // extern "C"
