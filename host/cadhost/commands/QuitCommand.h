// QUIT: ends the session (the command loop then unloads the modules and the program ends).
#pragma once

namespace duvrak::host {

class Host;

void runQuitCommand(Host& host);

}  // namespace duvrak::host
