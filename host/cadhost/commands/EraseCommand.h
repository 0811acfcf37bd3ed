// ERASE: erases the entities selected; those on locked layers stay, and are counted.
#pragma once

namespace duvrak::host {

class Host;

void runEraseCommand(Host& host);

}  // namespace duvrak::host
