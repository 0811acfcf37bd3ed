// -BOUNDARY (-CONTORNI): closed boundaries around internal points, as light-weight polylines.
//   Specificare punto interno o [Opzioni avanzate]:
// Each point finds the smallest closed region of lines, arcs, circles and polylines around it
// (boundary/Arrangement.h) with its islands; Enter ends the command and makes the boundaries of
// every point (islands first, the outer boundary last, for each point in turn) as closed
// polylines with arcs kept as bulges, width PLINEWID, on the current layer in the current space.
// A point that no closed boundary surrounds makes nothing and says so; Esc makes nothing.
// "Opzioni"/"_Advanced" asks
//   Specificare un'opzione [Contorni/Isole]:
// "Contorni"/"_Boundary" then asks for the boundary set:
//   Specificare gruppo di contorni [Nuovo/Tutto] <Tutto>:
// "Nuovo"/"_New" selects the objects (the only curves used from then on), "Tutto"/"_Everything"
// (or Enter) goes back to the curves of the current view. "Isole"/"_Islands":
//   Rilevare le isole? [Sì/No] <Sì>:
// Enter at the options goes back to the points. At the point prompt "Sì"/"_Yes" ends the command
// as Enter does, so that a caller confirming with "_Y" after its point ends it too.
#pragma once

namespace duvrak::host {

class Host;

void runBoundaryCommand(Host& host);

}  // namespace duvrak::host
