/*
 * Collects module paths from the driver entries below the product key and, in LT mode only, loads
 * them one by one through the host's module loader, ignoring each load's result.
 */
#include "cadhost/LtxModules.h"

#include <windows.h>

#include <optional>

#include "cadhost/Host.h"
#include "cadhost/RegistryKey.h"

namespace duvrak::host {

namespace {

std::wstring expanded(const std::wstring& text) {
  // The first call reports the size needed, terminator included; if it fails the text is kept as
  // it is.
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring result(size, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), result.data(), size);
  // The text is also kept when the second call fails or needs more than first reported; written
  // counts the terminator, hence the minus one.
  if (written == 0 || written > size) return text;
  result.resize(written - 1);
  return result;
}

}  // namespace

std::vector<std::wstring> ltxModulePaths(const std::wstring& productKey) {
  std::vector<std::wstring> paths;
  for (const wchar_t* driverKey : kLtxDriverKeys) {
    const std::wstring driverPath = productKey + L"\\" + driverKey;
    RegistryKey driver;
    if (driver.open(HKEY_LOCAL_MACHINE, driverPath) != ERROR_SUCCESS) continue;
    for (const std::wstring& name : driver.subkeyNames()) {
      RegistryKey entry;
      if (entry.open(HKEY_LOCAL_MACHINE, driverPath + L"\\" + name) != ERROR_SUCCESS) continue;
      const std::optional<std::wstring> modulePath = entry.readString(L"ModulePath");
      if (modulePath && !modulePath->empty()) paths.push_back(expanded(*modulePath));
    }
  }
  return paths;
}

void loadLtxModules(Host& host) {
  if (!host.identity().ltMode) return;
  for (const std::wstring& path : ltxModulePaths(host.identity().productKey)) {
    host.modules().load(path);
  }
}

}  // namespace duvrak::host
