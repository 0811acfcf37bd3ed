/*
 * SELECT runs the shared selection and discards the list of ids.
 */
#include "cadhost/commands/SelectCommand.h"

#include "cadhost/commands/ObjectSelection.h"

namespace duvrak::host {

void runSelectCommand(Host&) { selectObjects(); }

}  // namespace duvrak::host
