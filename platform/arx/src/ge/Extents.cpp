/*
 * Keeps an axis-aligned 3D box that grows to cover points and other boxes. The empty state has min
 * above max on every axis, so the first addPoint sets both corners, and isValidExtents is false
 * until then.
 */
#include <algorithm>

#include "dbextents.h"

namespace {
constexpr double kEmptyBound = 1.0e20;
}

AcDbExtents::AcDbExtents() { reset(); }

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
  // Reversed corners leave the box empty instead.
  if (set(min, max) != Acad::eOk) reset();
}

void AcDbExtents::reset() {
  mMinPoint.set(kEmptyBound, kEmptyBound, kEmptyBound);
  mMaxPoint.set(-kEmptyBound, -kEmptyBound, -kEmptyBound);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  mMinPoint = min;
  mMaxPoint = max;
  return Acad::eOk;
}

bool AcDbExtents::isValidExtents() const {
  return mMinPoint.x <= mMaxPoint.x && mMinPoint.y <= mMaxPoint.y && mMinPoint.z <= mMaxPoint.z;
}

void AcDbExtents::addPoint(const AcGePoint3d& point) {
  for (unsigned int i = 0; i < 3; ++i) {
    mMinPoint[i] = std::min(mMinPoint[i], point[i]);
    mMaxPoint[i] = std::max(mMaxPoint[i], point[i]);
  }
}

void AcDbExtents::addExt(const AcDbExtents& extents) {
  if (!extents.isValidExtents()) return;
  addPoint(extents.mMinPoint);
  addPoint(extents.mMaxPoint);
}

void AcDbExtents::expandBy(const AcGeVector3d& vector) {
  // Grows the box to also cover itself moved by vector; an empty box stays empty.
  if (!isValidExtents()) return;
  const AcGePoint3d movedMin = mMinPoint + vector, movedMax = mMaxPoint + vector;
  addPoint(movedMin);
  addPoint(movedMax);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix) {
  if (!isValidExtents()) return;
  const AcGePoint3d corners[2] = {mMinPoint, mMaxPoint};
  reset();
  // Bits 0, 1 and 2 of i pick min or max for x, y and z, so all eight corners are mapped and the
  // result bounds the whole transformed box.
  for (int i = 0; i < 8; ++i)
    addPoint(matrix * AcGePoint3d(corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z));
}

bool AcDbExtents::operator==(const AcDbExtents& other) const {
  return mMinPoint.isEqualTo(other.mMinPoint) && mMaxPoint.isEqualTo(other.mMaxPoint);
}
