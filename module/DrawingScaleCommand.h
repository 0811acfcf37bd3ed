// The drawing scale command: the scale 1:N of the current drawing set and kept in the drawing,
// and, on request, every zone already drawn brought to the size the zone table gives it at 1:N.
#pragma once

#include <windows.h>

#include "dbid.h"

class ZoneRecord;

// Handler of "Zavotrek_ImpScala".
void ImpScala();

// Rescales every zone of the current drawing that is not on a locked layer to the drawing scale
// 1:`scale`, its record read from `tableName`. A zone that cannot be opened, has no zone Xdata, no
// row in the table or no readable member list stops the walk (the zones before it stay rescaled).
void zavtReimpostaScala(LPCTSTR tableName, double scale);

// Rescales the members of one polygonal zone, the main hatch `mainId` left out. A member that
// cannot be opened is reported (one that is no entity is skipped silently) and the others go on.
void rescaleZoneMembers(const AcDbObjectIdArray& memberIds, AcDbObjectId mainId, const ZoneRecord& record, double k);
