// SELECT: an interactive selection that becomes the previous set ("P" at a later selection).
#pragma once

namespace duvrak::host {

class Host;

void runSelectCommand(Host& host);

}  // namespace duvrak::host
