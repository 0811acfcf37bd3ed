// A hatch polygon as a shapefile polygon: one part per ring.
#include "HatchPolygon.h"
#include "ShapeWriter.h"

bool HatchPolygon::toShape(ShapeWriter& writer) const {
  return writer.createObjectFrom2dArray(-1, ringCount(), ringStarts.asArrayPtr(), nullptr, points);
}
