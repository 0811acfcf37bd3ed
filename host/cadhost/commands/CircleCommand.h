// CIRCLE (CERCHIO): a circle by its centre and radius, or its diameter.
//   Specificare il centro del cerchio:
//   Specificare il raggio del cerchio o [Diametro]:
//   Specificare il diametro del cerchio:                   (after "Diametro")
// A distance is a number or a point (measured from the centre).
#pragma once

namespace duvrak::host {

class Host;

void runCircleCommand(Host& host);

}  // namespace duvrak::host
