// AcDbRasterImage: the kept data of a placed raster image.
#include <initializer_list>

#include "dbmain.h"
#include "imgent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRasterImage, AcDbEntity, 0, 0, 0, IMAGE, DuvrakDb)

AcDbRasterImage::AcDbRasterImage() = default;

AcDbObjectId AcDbRasterImage::imageDefId() const {
  assertReadEnabled();
  return mImageDef;
}

Acad::ErrorStatus AcDbRasterImage::setImageDefId(AcDbObjectId imageDefId) {
  assertWriteEnabled();
  mImageDef = imageDefId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u,
                                                  const AcGeVector3d& v) {
  // Checked before assertWriteEnabled, so a rejected call changes nothing. Both axes need length
  // and must not be parallel, so u = (2,0,0) with v = (-4,0,0) is refused.
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mOrigin = origin;
  mU = u;
  mV = v;
  return Acad::eOk;
}

void AcDbRasterImage::getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const {
  assertReadEnabled();
  origin = mOrigin;
  u = mU;
  v = mV;
}

AcGeVector2d AcDbRasterImage::imageSize() const {
  assertReadEnabled();
  return mSize;
}

Acad::ErrorStatus AcDbRasterImage::setImageSize(const AcGeVector2d& size) {
  // Written negated so that a NaN component, for which every comparison is false, is refused along
  // with zero and negative sizes.
  if (!(size.x > 0.0 && size.y > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mSize = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::setClipBoundary(ClipBoundaryType type, const AcGePoint2dArray& boundary) {
  // Rectangles take exactly two points and polygons at least three. Anything else, including
  // kInvalid, returns eInvalidInput and keeps the old boundary.
  const bool usable = (type == kRect && boundary.length() == 2) || (type == kPoly && boundary.length() >= 3);
  if (!usable) return Acad::eInvalidInput;
  assertWriteEnabled();
  mClipType = type;
  mClipBoundary = boundary;
  return Acad::eOk;
}

AcDbRasterImage::ClipBoundaryType AcDbRasterImage::clipBoundaryType() const {
  assertReadEnabled();
  return mClipType;
}

const AcGePoint2dArray& AcDbRasterImage::clipBoundary() const {
  assertReadEnabled();
  return mClipBoundary;
}

bool AcDbRasterImage::isClipped() const {
  assertReadEnabled();
  return mClipped;
}

Acad::ErrorStatus AcDbRasterImage::setClipped(bool clipped) {
  // Turning clipping on needs a type other than kInvalid, and setClipBoundary only ever stores
  // kRect or kPoly. Turning it off is accepted at any time.
  if (clipped && mClipType == kInvalid) return Acad::eInvalidInput;
  assertWriteEnabled();
  mClipped = clipped;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool value) {
  assertWriteEnabled();
  // Options share one bit mask: true ORs the option's bits in, false clears them, and the other
  // options keep their state.
  mDisplayOptions = value ? (mDisplayOptions | option) : (mDisplayOptions & ~option);
  return Acad::eOk;
}

bool AcDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const {
  assertReadEnabled();
  return (mDisplayOptions & option) != 0;
}

Acad::ErrorStatus AcDbRasterImage::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  // The four corners of the parallelogram from the origin along u and v are transformed and added.
  // Under the identity, origin (0,0,0), u (4,0,0) and v (0,3,0) add (0,0,0), (4,0,0), (0,3,0) and
  // (4,3,0).
  for (const AcGePoint3d& corner : {mOrigin, mOrigin + mU, mOrigin + mV, mOrigin + mU + mV}) {
    extents.addPoint(transform * corner);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImage::transformBy(const AcGeMatrix3d& transform) {
  // The new axes are computed and tested first, so a transform that flattens the image returns
  // eInvalidInput and leaves it untouched.
  const AcGeVector3d u = transform * mU;
  const AcGeVector3d v = transform * mV;
  if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mOrigin.transformBy(transform);
  mU = u;
  mV = v;
  return Acad::eOk;
}
