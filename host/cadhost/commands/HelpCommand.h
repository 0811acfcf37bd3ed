// HELP: what works at this command line, where no help window opens and function keys do not reach
// the host from a terminal: how lines are read, how a drawing is opened, the host's commands, the
// commands of the loaded modules and the @ actions of dialogs and boxes.
#pragma once

namespace duvrak::host {

class Host;

void runHelpCommand(Host& host);

}  // namespace duvrak::host
