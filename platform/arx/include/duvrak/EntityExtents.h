// Extents of an entity as it would be after a transformation, without changing it: how a block
// reference adds up the entities of its block (each through the reference's transform) exactly,
// arcs and bulges included, whatever the scale.
#pragma once

#include "acadstrc.h"
#include "dbextents.h"
#include "gemat3d.h"

class AcDbEntity;

namespace duvrak::db {

// Implemented by the entity classes that can answer exactly.
class TransformedExtents {
 public:
  // Adds to `extents` the world extents of the entity transformed by `transform`; eInvalidExtents
  // when the entity has no extent.
  virtual Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const = 0;

 protected:
  TransformedExtents() = default;
  TransformedExtents(const TransformedExtents&) = default;
  TransformedExtents& operator=(const TransformedExtents&) = default;
  ~TransformedExtents() = default;
};

// Any entity: exactly through TransformedExtents when the class implements it, else the box of
// its getGeomExtents transformed.
Acad::ErrorStatus addTransformedExtents(const AcDbEntity& entity, const AcGeMatrix3d& transform, AcDbExtents& extents);

}  // namespace duvrak::db
