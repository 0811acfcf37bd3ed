#include "cadhost/commands/QuitCommand.h"

#include "cadhost/Host.h"

namespace duvrak::host {

void runQuitCommand(Host& host) {
  host.requestQuit();
}

}  // namespace duvrak::host
