// A command name as typed at the command prompt, with its marks: "_" asks for the global (English)
// name, "." for the host's own command even when redefined, "'" for a transparent run. A leading
// "-" is part of the name (the command-line form of a command with a dialog).
#pragma once

#include <string>
#include <string_view>

namespace duvrak::host {

struct TypedCommand {
  std::wstring name;  // without its marks
  bool global = false;
  bool builtIn = false;
  bool transparent = false;
};

// The marks may come in any order ("'_.ZOOM", "._LINE"); blanks around the name are dropped.
TypedCommand parseTypedCommand(std::wstring_view typed);

}  // namespace duvrak::host
