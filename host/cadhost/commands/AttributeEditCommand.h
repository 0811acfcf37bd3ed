// DDATTE: edits the attribute values of a block reference on the command line. The reference is
// picked, then each of its non-constant attributes is asked in order with its prompt and current
// value; Enter keeps a value. The values are written together once all are answered, so Esc at
// any question leaves every attribute as it was.
#pragma once

namespace duvrak::host {

class Host;

void runAttributeEditCommand(Host& host);

}  // namespace duvrak::host
