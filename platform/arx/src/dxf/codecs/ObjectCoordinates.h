// Points that a record gives in its entity's object coordinate system (the plane of the normal, by
// the arbitrary-axis rule) while the model holds world points: the centres of circles and arcs,
// the points of texts, attributes and block references, the corners of solids.
#pragma once

#include "dxf/codecs/RecordCodec.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace duvrak::dxf {

// The world point of `objectPoint`, read at `code` in the object coordinates of `normal`. The
// conversion is exact for the normals along Z; a point that would not come back as read is noted
// with the reading, so that an unchanged entity is written as it was read.
AcGePoint3d worldPointOf(RecordReading& reading, int code, const AcGePoint3d& objectPoint, const AcGeVector3d& normal);

// Writes the world point at `code` in the object coordinates of `normal`: as it was read while the
// entity still has the world point and the normal it was read with.
void writeObjectPoint(DxfRecordEmitter& out, int code, const AcGePoint3d& world, const AcGeVector3d& normal);

}  // namespace duvrak::dxf
