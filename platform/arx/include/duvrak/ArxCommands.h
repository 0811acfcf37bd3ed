// The host's side of the command stack: finding the command a person typed, running it as the host
// does, and dropping the commands of a module that is unloaded.
#pragma once

#include <cstddef>
#include <string_view>

#include "accmd.h"

namespace duvrak {

// The command for a typed name: "_NAME" by global name; any other by local name, then by global
// name. Leading "." and "_" marks are passed over. Null when no command has the name.
AcEdCommand* findTypedCommand(std::wstring_view typed);

// Calls the command's function with its module current and, when the command has one, its
// resource handle pushed for the call.
void runCommand(const AcEdCommand& command);

// Removes every command that the module added; returns how many.
std::size_t removeCommandsOfApplication(const void* appId);

}  // namespace duvrak
