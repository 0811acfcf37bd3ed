// The arbitrary-axis rule that gives every normal its entity coordinate system.
#pragma once

#include "gevec3d.h"

namespace duvrak::ge {

// Below this, |N.x| and |N.y| make a normal "near the Z axis": its X axis is then built from the world
// Y axis instead of the world Z axis.
inline constexpr double kArbitraryAxisThreshold = 1.0 / 64.0;

// The unit X axis of the entity coordinate system of the unit normal N.
AcGeVector3d arbitraryXAxis(const AcGeVector3d& unitNormal);

}  // namespace duvrak::ge
