// COPY: copies the entities selected by the displacement from a base point to a second point
// (Enter at the second point takes the base point itself as the displacement). The copies keep
// every property of their sources, their Xdata and extension dictionaries, and draw on top.
#pragma once

namespace duvrak::host {

class Host;

void runCopyCommand(Host& host);

}  // namespace duvrak::host
