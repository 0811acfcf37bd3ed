/*
 * Builds a normal's entity X axis by crossing a world axis with the normal and normalising the
 * result.
 */
#include "ArbitraryAxis.h"

#include <cmath>

namespace duvrak::ge {

AcGeVector3d arbitraryXAxis(const AcGeVector3d& unitNormal) {
  const bool nearZ =
      std::fabs(unitNormal.x) < kArbitraryAxisThreshold && std::fabs(unitNormal.y) < kArbitraryAxisThreshold;
  // Near Z the normal is almost parallel to the world Z axis, so the world Y axis is crossed
  // instead.
  const AcGeVector3d& worldAxis = nearZ ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis;
  return worldAxis.crossProduct(unitNormal).normal();
}

}  // namespace duvrak::ge
