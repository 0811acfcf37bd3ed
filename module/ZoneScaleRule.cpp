/*
 * Works out the size of a zone entity: zoneBaseFactor and zoneUserFactor each take the record's
 * column for the entity's kind, passed through usableZoneFactor, and zoneEntityScale multiplies
 * the two by the ratio k.
 */
#include "ZoneScaleRule.h"

#include <cmath>

#include "ZoneRecord.h"

double usableZoneFactor(double factor) { return std::isfinite(factor) && factor > 0.0 ? factor : 1.0; }

double zoneBaseFactor(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row) {
  switch (what) {
    case ZoneScaled::kPointBlock: return usableZoneFactor(record.m_blockScale);
    case ZoneScaled::kCurve: return usableZoneFactor(record.m_lineTypeScale);
    // A pattern hatch without a row gets 1 here and not any factor of the record.
    case ZoneScaled::kPatternHatch: return row != nullptr ? usableZoneFactor(row->m_scale) : 1.0;
    case ZoneScaled::kCentroidBlock:
    case ZoneScaled::kMainHatch: break;
  }
  return 1.0;
}

double zoneUserFactor(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row) {
  switch (what) {
    case ZoneScaled::kPointBlock:
    case ZoneScaled::kCentroidBlock: return usableZoneFactor(record.m_blockScaleU);
    case ZoneScaled::kCurve: return usableZoneFactor(record.m_lineTypeScaleU);
    case ZoneScaled::kPatternHatch: return row != nullptr ? usableZoneFactor(row->m_scaleU) : 1.0;
    case ZoneScaled::kMainHatch: break;
  }
  return 1.0;
}

double zoneEntityScale(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row, double k) {
  const double ratio = usableZoneFactor(k);
  const double scale = zoneBaseFactor(record, what, row) * zoneUserFactor(record, what, row) * ratio;
  // Example: base 2, user 0.5, k 0.25 gives 0.25; a product that overflows to infinity gives the
  // ratio, which is 1 when k is not positive.
  return std::isfinite(scale) && scale > 0.0 ? scale : ratio;
}
