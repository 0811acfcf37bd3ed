// AcGeEntity2d: the root of the planar geometry classes, with run-time kind queries.
#pragma once

#include "gegbl.h"

class AcGeEntity2d {
 public:
  virtual ~AcGeEntity2d() = default;

  virtual AcGe::EntityId type() const = 0;
  // True for the entity's own kind and every kind it derives from.
  virtual bool isKindOf(AcGe::EntityId entityType) const { return entityType == AcGe::kEntity2d; }
  // A copy allocated with new; the caller owns and deletes it (the host's contract).
  virtual AcGeEntity2d* copy() const = 0;

 protected:
  AcGeEntity2d() = default;
  AcGeEntity2d(const AcGeEntity2d&) = default;
  AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
