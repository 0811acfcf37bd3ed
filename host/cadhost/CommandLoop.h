// The command prompt: one line is one command name ("Comando: "), run as the host runs commands;
// Enter does nothing, Esc says "*Annulla*", an unknown name is reported in the host's words, and
// QUIT or the end of input ends the session.
#pragma once

#include <string_view>

namespace duvrak::host {

class Host;

enum class CommandContext {
  AtCommandPrompt,  // any command runs ("'" is allowed and ignored)
  Transparent,      // typed at a prompt inside another command: only transparent commands run
};

// Runs the command the text names: the host's own commands first, then those of the modules.
// False, with the reason on the command line, when nothing ran.
bool runTypedCommand(Host& host, std::wstring_view typed, CommandContext context);

// Reads and runs commands until QUIT or the end of input, then unloads every module.
void runCommandLoop(Host& host);

}  // namespace duvrak::host
