// Full registry key paths as people write them: "HKEY_LOCAL_MACHINE\SOFTWARE\Qvx" or "HKLM\SOFTWARE\Qvx".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winreg.h"

namespace duvrak {

struct RegistryPath {
  HKEY root;            // one of the predefined roots
  std::wstring subKey;  // below the root, without a leading backslash; empty for the root itself
};

// Splits a full key path into its predefined root (long or short name, without case: HKLM, HKCU,
// HKCR, HKU) and the rest. Empty when the path does not start with a known root name.
std::optional<RegistryPath> parseRegistryPath(std::wstring_view fullPath);

// The long name of a predefined root ("HKEY_LOCAL_MACHINE"); empty for any other handle.
std::wstring_view rootKeyName(HKEY root);

}  // namespace duvrak
