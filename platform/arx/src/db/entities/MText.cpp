// AcDbMText: paragraph text and its approximate box.
#include <algorithm>
#include <cmath>

#include "PlanarGeometry.h"
#include "StringCopy.h"
#include "TextMetrics.h"
#include "dbmtext.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, 0, 0, 0, MTEXT, DuvrakDb)

using namespace duvrak::db;

AcDbMText::AcDbMText() = default;

AcGePoint3d AcDbMText::location() const {
  assertReadEnabled();
  return mLocation;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location) {
  assertWriteEnabled();
  mLocation = location;
  return Acad::eOk;
}

AcGeVector3d AcDbMText::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
  // A zero vector is refused before the object is opened for write.
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The angle is measured against the old normal before mNormal changes, so the text keeps its
  // rotation in the new plane.
  const double angle = angleInPlane(mDirection, mNormal);
  mNormal = unitNormal(normal);
  mDirection = directionInPlane(angle, mNormal);
  return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const {
  assertReadEnabled();
  return mDirection;
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction) {
  // The direction is projected onto the text plane. With normal Z, (1, 0, 5) becomes (1, 0, 0). A
  // direction along the normal projects to zero and is refused.
  const AcGeVector3d inPlane = direction - mNormal * direction.dotProduct(mNormal);
  if (inPlane.isZeroLength()) return Acad::eInvalidInput;
  assertWriteEnabled();
  mDirection = inPlane.normal();
  return Acad::eOk;
}

double AcDbMText::rotation() const {
  assertReadEnabled();
  return angleInPlane(mDirection, mNormal);
}

Acad::ErrorStatus AcDbMText::setRotation(double angle) {
  assertWriteEnabled();
  mDirection = directionInPlane(angle, mNormal);
  return Acad::eOk;
}

double AcDbMText::width() const {
  assertReadEnabled();
  return mWidth;
}

Acad::ErrorStatus AcDbMText::setWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mWidth = width;
  return Acad::eOk;
}

double AcDbMText::height() const {
  assertReadEnabled();
  return mHeight;
}

Acad::ErrorStatus AcDbMText::setHeight(double height) {
  if (height < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mHeight = height;
  return Acad::eOk;
}

double AcDbMText::textHeight() const {
  assertReadEnabled();
  return mTextHeight;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
  // The negated comparison also refuses NaN. setLineSpacingFactor uses the same form for its range
  // of 0.25 to 4.
  if (!(height > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mTextHeight = height;
  return Acad::eOk;
}

double AcDbMText::lineSpacingFactor() const {
  assertReadEnabled();
  return mLineSpacingFactor;
}

Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor) {
  if (!(factor >= 0.25 && factor <= 4.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mLineSpacingFactor = factor;
  return Acad::eOk;
}

AcDbMText::AttachmentPoint AcDbMText::attachment() const {
  assertReadEnabled();
  return mAttachment;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
  if (attachment < kTopLeft || attachment > kBottomRight) return Acad::eInvalidInput;
  assertWriteEnabled();
  mAttachment = attachment;
  return Acad::eOk;
}

AcDbObjectId AcDbMText::textStyle() const {
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId styleId) {
  assertWriteEnabled();
  mStyle = styleId;
  return Acad::eOk;
}

// The caller gets a separate copy. contentsConst points into mContents and holds only until the
// contents are next set.
ACHAR* AcDbMText::contents() const { return newStringCopy(contentsConst()); }

const ACHAR* AcDbMText::contentsConst() const {
  assertReadEnabled();
  return mContents.c_str();
}

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* contents) {
  if (contents == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  mContents = contents;
  return Acad::eOk;
}

double AcDbMText::actualWidth() const {
  assertReadEnabled();
  std::size_t longest = 0;
  for (const std::wstring& line : mtextLines(mContents)) longest = std::max(longest, line.size());
  const double natural = textWidth(longest, mTextHeight, 1.0);
  // A positive mWidth caps the width. A width of 0 means no wrapping, so the longest line's
  // natural width stands.
  return mWidth > 0.0 ? std::min(natural, mWidth) : natural;
}

double AcDbMText::actualHeight() const {
  assertReadEnabled();
  std::size_t lines = 0;
  for (const std::wstring& line : mtextLines(mContents)) {
    // A wrapped paragraph takes as many lines as the width needs.
    const double natural = textWidth(line.size(), mTextHeight, 1.0);
    // Example: with a natural width of 25 and mWidth 10, the paragraph counts ceil(2.5) = 3 lines.
    // With mWidth 0 every paragraph counts one line.
    lines += mWidth > 0.0 && natural > mWidth ? static_cast<std::size_t>(std::ceil(natural / mWidth)) : 1;
  }
  // Line gaps are kLineSpacing scaled by the factor, and the first line adds only mTextHeight. For
  // 3 lines at height 2.5 the result is 2.5 × (1 + 2 × kLineSpacing × factor).
  return mTextHeight * (1.0 + static_cast<double>(lines - 1) * kLineSpacing * mLineSpacingFactor);
}

// The four corners run counter-clockwise from the bottom-left, seen along the normal, in the
// text's own axes. Empty contents give false, which addTransformedExtents reports as
// eInvalidExtents.
bool AcDbMText::getBox(AcGePoint3d corners[4]) const {
  if (mContents.empty()) return false;
  const double boxWidth = mWidth > 0.0 ? mWidth : actualWidth();
  const double boxHeight = actualHeight();
  // The arithmetic takes attachment values from 1 upward in rows of three.
  const int column = (mAttachment - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (mAttachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
  // A left attachment puts the box to the right of mLocation, a centre one straddles it, and a
  // right one puts it to the left. Example: middle-centre gives left = -w/2 and top = h/2.
  const double left = -boxWidth * column / 2.0;
  const double top = boxHeight * row / 2.0;
  const AcGeVector3d along = mDirection;
  const AcGeVector3d up = unitNormal(mNormal).crossProduct(along);
  const auto at = [&](double x, double y) { return mLocation + along * x + up * y; };
  corners[0] = at(left, top - boxHeight);
  corners[1] = at(left + boxWidth, top - boxHeight);
  corners[2] = at(left + boxWidth, top);
  corners[3] = at(left, top);
  return true;
}

Acad::ErrorStatus AcDbMText::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  AcGePoint3d corners[4];
  if (!getBox(corners)) return Acad::eInvalidExtents;
  for (const AcGePoint3d& corner : corners) extents.addPoint(transform * corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& transform) {
  // Only rotations, moves, mirrors and uniform scales are applied. Any other transform returns
  // eNotApplicable and changes nothing.
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  // The new normal is computed from the old one before any member changes.
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  const double scale = transform.scale();
  mLocation.transformBy(transform);
  mDirection = (transform * mDirection).normal();
  mNormal = normal;
  mWidth *= scale;
  mHeight *= scale;
  mTextHeight *= scale;
  return Acad::eOk;
}

void AcDbMText::objectAddedToDatabase(AcDbDatabase* database) {
  AcDbEntity::objectAddedToDatabase(database);
  // A null style or a text height that is not positive is filled from the database defaults once
  // the text becomes resident.
  if (mStyle.isNull()) mStyle = database->textstyle();
  if (!(mTextHeight > 0.0)) mTextHeight = database->textsize();
}
