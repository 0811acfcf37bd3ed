// LINE (LINEA): lines from point to point, each segment a line of its own, until Enter.
//   Specificare primo punto:
//   Specificare punto successivo o [Annulla]:            ("Chiudi" too from the third point on)
// "Annulla"/"_Undo" takes back the last segment, "Chiudi"/"_Close" draws the segment back to the
// first point and ends.
#pragma once

namespace duvrak::host {

class Host;

void runLineCommand(Host& host);

}  // namespace duvrak::host
