// The text form of a hive: the regedit version 5 export format, in UTF-8.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Qvx\Duvrak]
//   @="default value"
//   "Path"="C:\\Program Files\\Qvx\\Duvrak"
//   "Count"=dword:0000000a
//   "Data"=hex:01,02,03
//   "Search"=hex(2):25,00,...          REG_EXPAND_SZ, and hex(n) for every other type
//
// Strings escape only "\\" and "\"". Long hex data continues on the next line after a final "\".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "registry/RegistryKey.h"
#include "registry/RootKeys.h"

namespace duvrak::registry {

struct RegFileError {
  size_t line;          // 1-based
  std::string message;  // English, without the line number
};

// Reads .reg text into `root`, the root key of `hive`: UTF-8, or UTF-16 (either order) after its
// byte-order mark, as regedit exports it. Blank text is an empty hive. Sections naming another
// hive, malformed lines and text that is neither (random bytes) are errors; `root` is then
// incomplete and must be dropped.
std::optional<RegFileError> readRegFile(std::string_view text, Hive hive, RegistryKey& root);

// The whole hive as .reg text: every key below the root in order, each with its values.
std::string writeRegFile(Hive hive, const RegistryKey& root);

}  // namespace duvrak::registry
