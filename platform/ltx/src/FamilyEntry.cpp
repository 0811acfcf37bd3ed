/*
 * Maps a release code to its driver key and builds the family entry's registry path below the
 * product key.
 */
#include "FamilyEntry.h"

namespace ltx {

std::optional<std::wstring> driverKeyOf(int hostCode) {
  // Codes 13 through 20 share this key, 21 has its own, and any other code has none.
  if (hostCode >= 13 && hostCode < 21) return L"3DGS Drivers\\GSHEIDI10";
  if (hostCode == 21) return L"3DGS Configuration";
  return std::nullopt;
}

std::wstring familyEntryPath(const std::wstring& productKey, const std::wstring& driverKey) {
  return productKey + L"\\" + driverKey + L"\\" + kFamilyEntryName;
}

}  // namespace ltx
