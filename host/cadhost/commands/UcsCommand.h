// UCS: the current user coordinate system of the drawing.
//   a point          the new origin, then a point on the new X axis (Enter keeps the axes);
//   Globale/_World, Enter
//                    the world system;
//   Origine/_Origin  a new origin (a point of the current UCS), the axes kept;
//   Z/_Z             the X and Y axes turned about the Z axis by an angle (<90>).
#pragma once

namespace duvrak::host {

class Host;

void runUcsCommand(Host& host);

}  // namespace duvrak::host
