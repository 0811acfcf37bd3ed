// ARC (ARCO): an arc through three points (start, a point on it, end), or from its centre, start
// point and end point (counter-clockwise; the end point gives only the end angle).
//   Specificare il punto iniziale dell'arco o [Centro]:
//   Specificare il secondo punto dell'arco:
//   Specificare il punto finale dell'arco:
//   Specificare il centro dell'arco:                       (after "Centro", then start and end)
// Three points in a line make no arc: the end point is asked again.
#pragma once

namespace duvrak::host {

class Host;

void runArcCommand(Host& host);

}  // namespace duvrak::host
