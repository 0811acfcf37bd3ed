// QUIT: ends the session (the command loop then unloads the modules and the program ends). A
// current drawing with unsaved changes is offered for saving first; cancel keeps the session.
#pragma once

namespace duvrak::host {

class Host;

void runQuitCommand(Host& host);

}  // namespace duvrak::host
