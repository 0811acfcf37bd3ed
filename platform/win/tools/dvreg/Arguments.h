// The command line of dvreg, in the syntax of the Windows "reg" tool:
//   dvreg add    <Key> [/v Name | /ve] [/t Type] [/s Separator] [/d Data] [/f]
//   dvreg query  <Key> [/v Name | /ve] [/s]
//   dvreg delete <Key> [/v Name | /ve | /va] [/f]
// Switches are matched without case and may start with '-' as well as '/'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace dvreg {

enum class Operation { Add, Query, Delete, Help };

struct Arguments {
  Operation operation = Operation::Help;
  std::wstring key;                       // as written, with its root (HKLM\..., HKEY_CURRENT_USER\...)
  std::optional<std::wstring> valueName;  // /v Name, or empty for /ve
  bool allValues = false;                 // /va
  DWORD type = REG_SZ;                    // /t
  std::wstring data;                      // /d
  std::wstring separator = L"\\0";        // /s with add: REG_MULTI_SZ separator
  bool recursive = false;                 // /s with query
  bool force = false;                     // /f
};

// The parsed arguments, or an error message.
struct ParseResult {
  std::optional<Arguments> arguments;
  std::string error;
};

ParseResult parseArguments(const std::vector<std::wstring>& words);

std::optional<DWORD> typeFromName(std::wstring_view name);
std::wstring typeName(DWORD type);

const char* usageText();

}  // namespace dvreg
