// Erasing whole zones: the person picks any object of a zone and, once confirmed, the zone's main
// entity and every entity linked to it go together, or none of them.
#pragma once

// The command Zavotrek_EraseZona (alias EZ): picks until the person stops picking.
void EraseZona();
