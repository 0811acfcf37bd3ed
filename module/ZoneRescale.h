// Bringing a zone's entities to the size the zone scale rule gives them (ZoneScaleRule.h), for a
// zone record and a drawing-scale ratio k: block references get their uniform scale with the
// attributes following, curves their linetype scale (sub-entities included), hatches their pattern
// scale. Used by the change of the drawing scale and by the change of a zone's scale factors.
#pragma once

#include "dbents.h"
#include "dbid.h"

class ZoneRecord;

// Where an entity stands in its zone: the main entity of a zone (a point zone's block, a linear
// zone's curve, a polygonal zone's main hatch), or a member of a polygonal zone (its centroid,
// boundaries and pattern hatches).
enum class ZonePlace { kMainEntity, kMember };

// Which kinds of entity a rescale changes; a pattern hatch whose pattern has no row of the record
// is changed only when `unmatchedHatchFactor` is positive, to that factor times k.
struct ZoneRescaleKinds {
  bool blocks = true;
  bool curves = true;
  bool hatches = true;
  double unmatchedHatchFactor = 0.0;
};

// Rescales one entity open for write. False, nothing changed, for an entity that is no block
// reference, curve or hatch.
bool rescaleZoneEntity(AcDbEntity* entity, ZonePlace place, const ZoneRecord& record, double k,
                       const ZoneRescaleKinds& kinds = ZoneRescaleKinds());

// "*** unknown or unsupported entity: <class name>\n".
void printUnsupportedZoneEntity(const AcDbEntity* entity);
