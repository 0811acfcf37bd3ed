// The predefined root keys, the hive file behind each, and key paths written as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winreg.h"

namespace duvrak::registry {

// A hive is one file of keys. HKEY_CLASSES_ROOT is a view of HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
enum class Hive { LocalMachine, CurrentUser, Users };
inline constexpr Hive kAllHives[] = {Hive::LocalMachine, Hive::CurrentUser, Hive::Users};

std::wstring_view hiveRootName(Hive hive);  // "HKEY_LOCAL_MACHINE"
const char* hiveFileName(Hive hive);        // "HKLM.reg"

// Where a key lives: its hive and the names of the keys from the hive's root down to it.
struct KeyLocation {
  Hive hive;
  std::vector<std::wstring> path;
};

// The location a predefined root handle stands for; empty for any other handle.
std::optional<KeyLocation> predefinedKeyLocation(HKEY root);

// "a\b\c" as names. A single trailing backslash is allowed; an empty name anywhere else (a leading
// or doubled backslash) makes the path invalid. An empty path is no names.
std::optional<std::vector<std::wstring>> splitKeyPath(std::wstring_view path);

// A full path ("HKEY_LOCAL_MACHINE\SOFTWARE\Qvx", "HKLM\SOFTWARE\Qvx", "HKCR\.dxf") as a location.
std::optional<KeyLocation> parseKeyLocation(std::wstring_view fullPath);

}  // namespace duvrak::registry
