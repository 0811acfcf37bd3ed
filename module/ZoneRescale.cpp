/*
 * Sets the scales of one zone entity by the shared scale rule from its zone record: block
 * references, curve linetype scales and hatch pattern scales, each kind only when the caller's
 * kinds ask for it. A hatch takes the main-hatch scale, or the scale of the pattern row whose name
 * matches, or, when it has a non-solid pattern with no row, the caller's unmatched factor;
 * otherwise it stays as it is. The result is false only for an entity of none of these types,
 * which printUnsupportedZoneEntity can name.
 */
#include "ZoneRescale.h"

#include <tchar.h>

#include "DvBlockAttributes.h"
#include "ZoneRecord.h"
#include "ZoneScaleRule.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbhatch.h"
#include "rxclass.h"

namespace {

const TCHAR kSolidPattern[] = _T("SOLID");

// The reference takes the uniform scale; its attributes follow (positions and heights), nothing
// turns.
void rescaleBlock(AcDbBlockReference* reference, double scale) {
  DvScaleBlockRef(reference, AcGeScale3d(scale), false, true, true, 0.0, true, false, false, false, true);
}

// The pattern scale set, then the pattern set again so that the scale takes effect.
void rescaleHatch(AcDbHatch* hatch, double scale) {
  const AcDbHatch::HatchPatternType type = hatch->patternType();
  const CString name = hatch->patternName();
  hatch->setPatternScale(scale);
  hatch->setPattern(type, name);
  hatch->evaluateHatch();
}

// The scale of a hatch of the zone; 0 when it is to be left as it is.
double hatchScale(const AcDbHatch* hatch, ZonePlace place, const ZoneRecord& record, double k,
                  const ZoneRescaleKinds& kinds) {
  if (place == ZonePlace::kMainEntity) return zoneEntityScale(record, ZoneScaled::kMainHatch, nullptr, k);
  // The match ignores case and starts at row 0, so when two rows share a name the first one wins.
  const int row = record.m_patterns.findZonePattern(hatch->patternName(), 0);
  if (row >= 0) return zoneEntityScale(record, ZoneScaled::kPatternHatch, &record.m_patterns[row], k);
  // A blank record with row scale 1 and the given user factor lets the same scale rule size a
  // hatch that has no row.
  if (kinds.unmatchedHatchFactor > 0.0 && CString(hatch->patternName()) != kSolidPattern) {
    ZoneRecord unmatched;
    ZonePatternRow factor;
    factor.m_scale = 1.0;
    factor.m_scaleU = kinds.unmatchedHatchFactor;
    return zoneEntityScale(unmatched, ZoneScaled::kPatternHatch, &factor, k);
  }
  return 0.0;
}

}  // namespace

bool rescaleZoneEntity(AcDbEntity* entity, ZonePlace place, const ZoneRecord& record, double k,
                       const ZoneRescaleKinds& kinds) {
  if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) {
    // A block that is itself the main entity is a point zone's block; any other block is a
    // centroid.
    const ZoneScaled what = place == ZonePlace::kMainEntity ? ZoneScaled::kPointBlock : ZoneScaled::kCentroidBlock;
    if (kinds.blocks) rescaleBlock(reference, zoneEntityScale(record, what, nullptr, k));
    return true;
  }
  if (AcDbCurve* curve = AcDbCurve::cast(entity)) {
    if (kinds.curves) curve->setLinetypeScale(zoneEntityScale(record, ZoneScaled::kCurve, nullptr, k), true);
    return true;
  }
  if (AcDbHatch* hatch = AcDbHatch::cast(entity)) {
    if (!kinds.hatches) return true;
    const double scale = hatchScale(hatch, place, record, k, kinds);
    // Zero means leave as it is, so a SOLID hatch with no matching row keeps its scale.
    if (scale > 0.0) rescaleHatch(hatch, scale);
    return true;
  }
  // Anything else is not rescaled and counts as unsupported.
  return false;
}

void printUnsupportedZoneEntity(const AcDbEntity* entity) {
  acutPrintf(_T("*** unknown or unsupported entity: %s\n"), entity->isA()->name());
}
