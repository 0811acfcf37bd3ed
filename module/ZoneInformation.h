// What the zone table and the drawing know about the zones the person picks one after the other,
// shown in the modeless dialog "Area e perimetro" and, for polygonal zones, listed with their area
// and perimeter on the command line.
#pragma once

// The command Zavotrek_InfoZona: picks until the person stops picking.
void InfoZona();
