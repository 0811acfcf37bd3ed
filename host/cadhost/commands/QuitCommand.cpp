/*
 * QUIT goes ahead only once the current drawing's changes are dealt with; a cancelled save offer
 * keeps the session.
 */
#include "cadhost/commands/QuitCommand.h"

#include "cadhost/Host.h"
#include "cadhost/commands/DrawingCommands.h"

namespace duvrak::host {

void runQuitCommand(Host& host) {
  if (HostDocument* document = host.documents().current(); document && !offerToSaveChanges(host, *document)) return;
  host.requestQuit();
}

}  // namespace duvrak::host
