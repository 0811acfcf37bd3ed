// The host's own commands: one row per command, with its global (English) and local (Italian)
// names. Each command, or family of commands, lives in a file of its own under commands/.
#pragma once

#include <span>
#include <string_view>

namespace duvrak::host {

class Host;

struct BuiltinCommand {
  std::wstring_view globalName;
  std::wstring_view localName;
  bool transparent;
  void (*run)(Host& host);
};

std::span<const BuiltinCommand> builtinCommands();

// By global name (`globalOnly`), else by local then global name, without case; null for none.
const BuiltinCommand* findBuiltinCommand(std::wstring_view name, bool globalOnly);

}  // namespace duvrak::host
