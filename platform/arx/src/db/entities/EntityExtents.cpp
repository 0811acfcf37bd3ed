// Extents of any entity under a transformation.
#include "duvrak/EntityExtents.h"

#include "dbmain.h"

namespace duvrak::db {

// Uses the entity's exact TransformedExtents when it offers one. Otherwise it transforms the
// entity's geometric box, which may be larger than the true bounds. A failed getGeomExtents leaves
// extents unchanged.
Acad::ErrorStatus addTransformedExtents(const AcDbEntity& entity, const AcGeMatrix3d& transform, AcDbExtents& extents) {
  if (const TransformedExtents* exact = entity.transformedExtents()) {
    return exact->addTransformedExtents(transform, extents);
  }
  AcDbExtents own;
  const Acad::ErrorStatus status = entity.getGeomExtents(own);
  if (status != Acad::eOk) return status;
  own.transformBy(transform);
  extents.addExt(own);
  return Acad::eOk;
}

}  // namespace duvrak::db
