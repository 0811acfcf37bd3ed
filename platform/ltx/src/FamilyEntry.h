// Where the LTX runtime of an AutoCAD LT install finds the family's module.
#pragma once

#include <optional>
#include <string>

namespace ltx {

// The family's entry name under the driver key, and the module it loads.
inline constexpr wchar_t kFamilyEntryName[] = L"Duvrak";
inline constexpr wchar_t kModuleFileName[] = L"Zavotrek.arx";

// The graphics-driver key (below the product key) of a release code; nothing for a code the
// library does not support.
std::optional<std::wstring> driverKeyOf(int hostCode);

// "<product key>\<driver key>\Duvrak".
std::wstring familyEntryPath(const std::wstring& productKey, const std::wstring& driverKey);

}  // namespace ltx
