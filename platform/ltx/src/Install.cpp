// Install: writes or removes the family's entry for one AutoCAD LT install.
#include "ltx.h"

#include <windows.h>

#include <string>

#include "FamilyEntry.h"
#include "duvrak/CodePage.h"
#include "duvrak/Modules.h"

namespace {

// The folder of this library, in Windows form.
std::wstring ownFolder() {
  WCHAR path[MAX_PATH * 4] = {};
  // The module is found from the address of Install, so the folder is this library's own even
  // inside another program.
  const HMODULE self = duvrak::moduleOfAddress(reinterpret_cast<const void*>(&Install));
  // When the module or its file name cannot be got, the length is 0, giving an empty name and so
  // an empty folder.
  const DWORD length = self ? GetModuleFileNameW(self, path, static_cast<DWORD>(std::size(path))) : 0;
  const std::wstring file(path, length);
  const std::size_t slash = file.find_last_of(L'\\');
  // The folder is returned without its last backslash; joined adds one back.
  return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

std::wstring joined(std::wstring folder, const wchar_t* name) {
  // An empty folder leaves the bare module file name.
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder + name;
}

LONG writeEntry(const std::wstring& entryPath, const std::wstring& modulePath) {
  HKEY entry = nullptr;
  LONG status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, entryPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_READ | KEY_WRITE, nullptr, &entry, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(entry, L"ModulePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(modulePath.c_str()),
                          static_cast<DWORD>((modulePath.size() + 1) * 2));
  RegCloseKey(entry);
  return status;
}

LONG removeEntry(const std::wstring& entryPath) {
  // RegDeleteKeyW removes only the entry key itself, which cannot have subkeys; an entry already
  // missing counts as removed.
  const LONG status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, entryPath.c_str());
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace

extern "C" int Install(int hostCode, const char* productKey, int installFlag, const char* ltxFolder) {
  const std::optional<std::wstring> driverKey = ltx::driverKeyOf(hostCode);
  if (!productKey || !*productKey || !driverKey) return ERROR_INVALID_PARAMETER;
  const std::wstring product = duvrak::fromAnsi(productKey);

  HKEY install = nullptr;
  // The install's product key is opened only to check that it exists, so no entry is made under an
  // install that is not there.
  if (const LONG status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, product.c_str(), 0, KEY_READ, &install);
      status != ERROR_SUCCESS) {
    return status;
  }
  RegCloseKey(install);

  const std::wstring entryPath = ltx::familyEntryPath(product, *driverKey);
  // Any nonzero installFlag registers; only 0 removes.
  if (!installFlag) return removeEntry(entryPath);
  // ltxFolder is read in the ANSI code page, like productKey.
  const std::wstring folder = ltxFolder ? duvrak::fromAnsi(ltxFolder) : ownFolder();
  return writeEntry(entryPath, joined(folder, ltx::kModuleFileName));
}
