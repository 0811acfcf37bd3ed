/*
 * Settles the host's install key: each product family is searched in order for an install whose
 * location value names the host's folder, and the first match wins. When none does, the host
 * writes its own install key under a fresh product subkey and points the release's CurVer at it;
 * if any write fails, the identity is still returned, marked InMemory with the failing status.
 */
#include "cadhost/InstallIdentity.h"

#include <optional>
#include <vector>

#include "cadhost/RegistryKey.h"
#include "mscrt.h"

namespace duvrak::host {

namespace {

const std::wstring kAutodeskKey = L"SOFTWARE\\Autodesk\\";

struct ProductFamily {
  const wchar_t* name;           // the key below SOFTWARE\Autodesk
  const wchar_t* locationValue;  // the value naming the install's folder
  // Copied into the identity of an install found in this family.
  bool ltMode;
};

constexpr ProductFamily kFamilies[] = {
    {L"AutoCAD", L"AcadLocation", false},
    {L"AutoCAD LT", L"Location", true},
};

// What a host that registers itself is.
constexpr wchar_t kOwnRelease[] = L"R18.2";
constexpr wchar_t kOwnProductName[] = L"AutoCAD 2012";
constexpr wchar_t kOwnLanguage[] = L"Italiano";

// Trailing separators go and forward slashes become backslashes: "C:/Host/" gives "C:\Host", and
// "C:\" gives "C:".
std::wstring withoutTrailingSeparators(std::wstring_view folder) {
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) {
    folder.remove_suffix(1);
  }
  std::wstring result(folder);
  for (wchar_t& c : result) {
    if (c == L'/') {
      c = L'\\';
    }
  }
  return result;
}

// Case is ignored, so "c:/host/" and "C:\HOST" are the same folder.
bool sameFolder(std::wstring_view a, std::wstring_view b) {
  return _wcsicmp(withoutTrailingSeparators(a).c_str(), withoutTrailingSeparators(b).c_str()) == 0;
}

std::optional<InstallIdentity> findInFamily(const ProductFamily& family, std::wstring_view hostFolder) {
  const std::wstring familyKey = kAutodeskKey + family.name;
  RegistryKey releases;
  if (releases.open(HKEY_LOCAL_MACHINE, familyKey) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Every release subkey, then every product subkey below it, is tried; keys that cannot be opened
  // are passed over.
  for (const std::wstring& release : releases.subkeyNames()) {
    RegistryKey products;
    if (products.open(HKEY_LOCAL_MACHINE, familyKey + L"\\" + release) != ERROR_SUCCESS) {
      continue;
    }
    for (const std::wstring& product : products.subkeyNames()) {
      const std::wstring productKey = familyKey + L"\\" + release + L"\\" + product;
      RegistryKey install;
      if (install.open(HKEY_LOCAL_MACHINE, productKey) != ERROR_SUCCESS) {
        continue;
      }
      const std::optional<std::wstring> location = install.readString(family.locationValue);
      if (location && sameFolder(*location, hostFolder)) {
        InstallIdentity identity;
        identity.productKey = productKey;
        // Without a ProductName value the family's key name is used.
        identity.productName = install.readString(L"ProductName").value_or(family.name);
        identity.ltMode = family.ltMode;
        identity.origin = InstallIdentity::Origin::Found;
        return identity;
      }
    }
  }
  return std::nullopt;
}

std::wstring ownProductKeyName(unsigned number) {
  std::wstring digits = std::to_wstring(number);
  // Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
  digits.insert(0, digits.size() < 3 ? 3 - digits.size() : 0, L'0');
  return L"ACAD-A" + digits + L":409";
}

// The first of ACAD-A001:409, ACAD-A002:409, ... that no other install holds.
std::wstring freeProductKeyName(const std::wstring& releaseKey) {
  for (unsigned number = 1;; ++number) {
    const std::wstring name = ownProductKeyName(number);
    RegistryKey existing;
    // Any failure to open counts as free, not only a missing key.
    if (existing.open(HKEY_LOCAL_MACHINE, releaseKey + L"\\" + name) != ERROR_SUCCESS) {
      return name;
    }
  }
}

LONG writeInstallKey(const std::wstring& releaseKey, const std::wstring& productName, std::wstring_view hostFolder) {
  RegistryKey install;
  // Each step runs only while the previous ones succeeded, so the first failing status is the one
  // returned.
  LONG status = install.create(HKEY_LOCAL_MACHINE, releaseKey + L"\\" + productName);
  if (status == ERROR_SUCCESS) status = install.writeString(L"ProductName", kOwnProductName);
  if (status == ERROR_SUCCESS) status = install.writeString(L"Language", kOwnLanguage);
  if (status == ERROR_SUCCESS) status = install.writeString(L"AcadLocation", hostFolder);
  RegistryKey release;
  if (status == ERROR_SUCCESS) status = release.create(HKEY_LOCAL_MACHINE, releaseKey);
  if (status == ERROR_SUCCESS) status = release.writeString(L"CurVer", productName);
  return status;
}

InstallIdentity registerItself(std::wstring_view hostFolder) {
  const std::wstring releaseKey = kAutodeskKey + L"AutoCAD\\" + kOwnRelease;
  const std::wstring productName = freeProductKeyName(releaseKey);
  InstallIdentity identity;
  identity.productKey = releaseKey + L"\\" + productName;
  identity.productName = kOwnProductName;
  // The product key and name are set before writing, so an InMemory identity carries the same key
  // a successful write would have made.
  identity.writeError = writeInstallKey(releaseKey, productName, withoutTrailingSeparators(hostFolder));
  identity.origin =
      identity.writeError == ERROR_SUCCESS ? InstallIdentity::Origin::Registered : InstallIdentity::Origin::InMemory;
  return identity;
}

}  // namespace

InstallIdentity establishIdentity(std::wstring_view hostFolder) {
  // The order of kFamilies decides which family wins when both name the folder.
  for (const ProductFamily& family : kFamilies) {
    if (std::optional<InstallIdentity> found = findInFamily(family, hostFolder)) {
      return *found;
    }
  }
  return registerItself(hostFolder);
}

}  // namespace duvrak::host
