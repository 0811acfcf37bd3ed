/*
 * REGEN clears the temporary vectors and prints the regeneration message.
 */
#include "cadhost/commands/RegenCommand.h"

#include "cadhost/CommandLineIo.h"
#include "duvrak/ScreenGraphics.h"

namespace duvrak::host {

void runRegenCommand(Host&) {
  clearTemporaryVectors();
  printLine(L"Rigenerazione modello.");
}

}  // namespace duvrak::host
