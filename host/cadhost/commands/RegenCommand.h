// REGEN: draws the drawing anew from its database; the temporary vectors go.
#pragma once

namespace duvrak::host {

class Host;

void runRegenCommand(Host& host);

}  // namespace duvrak::host
