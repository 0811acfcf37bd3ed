// The zone scale factors command: the hatch, linetype and block factors of one picked zone worked
// out from its entities, edited in dialog 202, applied to the zone's entities and, on request,
// saved to the zone table as the zone's user factors, or the zone's user factors cleared there.
#pragma once

// Handler of "Zavotrek_ModFSZona".
void ModFSZona();
