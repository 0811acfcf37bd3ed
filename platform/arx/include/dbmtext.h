// AcDbMText: paragraph text, placed by its attachment point at its location, wrapped in a
// reference rectangle of its width (no wrapping when the width is 0). Extents come from
// approximate metrics (see the text classes): each line of the contents as wide as its shown
// characters, lines kLineSpacing heights apart.
#pragma once

#include <string>

#include "dbmain.h"
#include "duvrak/EntityExtents.h"

class AcDbMText : public AcDbEntity, public duvrak::db::TransformedExtents {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMText);
  DUVRAK_DB_COPYABLE(AcDbMText)

  // Enumerations of drawing data have a fixed type, so that any number read from a file is a value
  // of the type (checked by the setters), never undefined behaviour.
  enum AttachmentPoint : int {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };

  AcDbMText();

  AcGePoint3d location() const;
  Acad::ErrorStatus setLocation(const AcGePoint3d& location);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // The text's X direction, in its plane.
  AcGeVector3d direction() const;
  // eInvalidInput for a zero vector or one along the normal.
  Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
  double rotation() const;
  Acad::ErrorStatus setRotation(double angle);
  // The reference rectangle; 0 for no wrapping.
  double width() const;
  Acad::ErrorStatus setWidth(double width);
  double height() const;
  Acad::ErrorStatus setHeight(double height);
  // The character height; positive (0 until set, then TEXTSIZE when it joins a database).
  double textHeight() const;
  Acad::ErrorStatus setTextHeight(double height);
  double lineSpacingFactor() const;
  Acad::ErrorStatus setLineSpacingFactor(double factor);
  AttachmentPoint attachment() const;
  Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);

  // The contents with their formatting codes.
  ACHAR* contents() const;
  const ACHAR* contentsConst() const;
  // eInvalidInput for null.
  Acad::ErrorStatus setContents(const ACHAR* contents);

  // The approximate size of the text shown.
  double actualWidth() const;
  double actualHeight() const;

  Acad::ErrorStatus addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const override;
  const duvrak::db::TransformedExtents* transformedExtents() const override { return this; }
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;

 protected:
  void objectAddedToDatabase(AcDbDatabase* database) override;

 private:
  bool getBox(AcGePoint3d corners[4]) const;

  AcGePoint3d mLocation;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  AcGeVector3d mDirection = AcGeVector3d::kXAxis;
  double mWidth = 0.0;
  double mHeight = 0.0;
  double mTextHeight = 0.0;
  double mLineSpacingFactor = 1.0;
  AttachmentPoint mAttachment = kTopLeft;
  AcDbObjectId mStyle;
  std::wstring mContents;
};
