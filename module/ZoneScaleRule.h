// The one rule by which a zone entity takes its size from the zone table and the drawing scale.
// The table's factors are those of a drawing at 1:2000; a drawing at 1:N draws with k = N / 2000:
//
//   point zone block        ScalaBlocco   x ScalaBloccoU    x k   (uniform block scale)
//   centroid block                          ScalaBloccoU    x k   (uniform block scale)
//   curve                   TipoLineaScala x TipoLineaScalaU x k  (linetype scale)
//   pattern hatch of row n  DFSn          x DFSnU           x k   (pattern scale)
//   main solid hatch                                          k   (pattern scale)
//
// Every value is absolute: what an entity held before does not enter. Insertion, replacement,
// the change of the drawing scale and the zone scale factors all draw by this rule, so that a zone
// drawn at one scale and rescaled to another is the zone drawn at the other.
#pragma once

class ZoneRecord;
struct ZonePatternRow;

// What a zone entity is, as far as its size goes.
enum class ZoneScaled { kPointBlock, kCentroidBlock, kCurve, kPatternHatch, kMainHatch };

// A factor as the rule uses it: one that is not a positive finite number (NULL reads as 0, 0,
// negative, infinite) counts as 1.
double usableZoneFactor(double factor);

// The table's base factor that the user factor multiplies: ScalaBlocco of a point block,
// TipoLineaScala of a curve, DFSn of a pattern hatch's row; 1 for a centroid, the main hatch and a
// hatch without a row (`row` null).
double zoneBaseFactor(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row);

// The user factor: ScalaBloccoU of either block, TipoLineaScalaU of a curve, DFSnU of a pattern
// hatch's row; 1 for the main hatch and a hatch without a row.
double zoneUserFactor(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row);

// base x user x k: always a positive finite number (a product that is none, such as one that
// overflows, gives k).
double zoneEntityScale(const ZoneRecord& record, ZoneScaled what, const ZonePatternRow* row, double k);
