// PLINE (PLINEA): a light-weight polyline of straight and arc segments.
//   Specificare punto iniziale:
//   Specificare punto successivo o [Arco/Chiudi/Larghezza/ANnulla]:
//   Specificare punto finale dell'arco o [Linea/Chiudi/Larghezza/Annulla]:      (after "Arco")
// An arc segment leaves tangent to the segment before it (along the X axis when it is the first),
// so its end point alone sets its bulge. "Larghezza" asks the start and end widths of the next
// segment (the end width goes on for the ones after it, and becomes PLINEWID). "Chiudi" closes the
// polyline with a segment of the current kind and ends; "Annulla" takes back the last vertex.
// Enter (or Esc) ends the command; a polyline of two vertices or more is added to the drawing.
#pragma once

namespace duvrak::host {

class Host;

void runPolylineCommand(Host& host);

}  // namespace duvrak::host
