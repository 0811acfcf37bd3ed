// AcDbRasterImage: a placed raster image. It keeps what the drawing says of it: the image
// definition it shows, its placement (the lower-left corner and the vectors of its whole width and
// height in world coordinates), its size in pixels, its clip boundary (in pixel coordinates) and
// display options. The image file itself is not read.
#pragma once

#include "dbmain.h"
#include "duvrak/EntityExtents.h"
#include "gept2dar.h"
#include "gevec2d.h"

class AcDbRasterImage : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRasterImage);
  DUVRAK_DB_COPYABLE(AcDbRasterImage)

  // Enumerations of drawing data have a fixed type, so that any number read from a file is a value
  // of the type (checked by the setters), never undefined behaviour.
  enum ClipBoundaryType : int {
    kInvalid = 0,
    kRect = 1,
    kPoly = 2,
  };

  enum ImageDisplayOpt : int {
    kShow = 1,
    kShowUnAligned = 2,
    kClip = 4,
    kTransparent = 8,
  };

  AcDbRasterImage();

  AcDbObjectId imageDefId() const;
  Acad::ErrorStatus setImageDefId(AcDbObjectId imageDefId);

  // eInvalidInput for a zero or parallel pair of vectors.
  Acad::ErrorStatus setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v);
  void getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const;

  // Width and height in pixels.
  AcGeVector2d imageSize() const;
  // eInvalidInput unless both are positive.
  Acad::ErrorStatus setImageSize(const AcGeVector2d& size);

  // A rectangle (two opposite corners) or a closed polygon (at least three points); eInvalidInput
  // otherwise. The boundary is kept as given.
  Acad::ErrorStatus setClipBoundary(ClipBoundaryType type, const AcGePoint2dArray& boundary);
  ClipBoundaryType clipBoundaryType() const;
  const AcGePoint2dArray& clipBoundary() const;
  bool isClipped() const;
  Acad::ErrorStatus setClipped(bool clipped);

  Acad::ErrorStatus setDisplayOpt(ImageDisplayOpt option, bool value);
  bool isSetDisplayOpt(ImageDisplayOpt option) const;

  // The placed image's corners.
  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 private:
  AcDbObjectId mImageDef;
  AcGePoint3d mOrigin;
  AcGeVector3d mU = AcGeVector3d::kXAxis;
  AcGeVector3d mV = AcGeVector3d::kYAxis;
  AcGeVector2d mSize{1.0, 1.0};
  ClipBoundaryType mClipType = kInvalid;
  AcGePoint2dArray mClipBoundary;
  bool mClipped = false;
  int mDisplayOptions = kShow;
};
