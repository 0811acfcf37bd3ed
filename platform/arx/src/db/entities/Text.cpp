// AcDbText: single-line text, its alignment and its approximate box.
#include <cmath>
#include <numbers>

#include "PlanarGeometry.h"
#include "StringCopy.h"
#include "TextMetrics.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, 0, 0, 0, TEXT, DuvrakDb)

using namespace duvrak::db;

namespace {

// The largest oblique angle accepted in either direction, 85 degrees in radians.
constexpr double kMaxOblique = 85.0 * std::numbers::pi / 180.0;

// The text's box in its own coordinates: X along the text from the anchor, Y up from the baseline.
struct LocalBox {
  double left, right, bottom, top;
};

// What placeText works out and boxPoint reads: the anchor, a unit frame in the text's plane, and
// the box about the anchor.
struct TextPlacement {
  AcGePoint3d anchor;
  AcGeVector3d along;  // unit, the reading direction
  AcGeVector3d up;     // unit, from the baseline up
  LocalBox box;
  double baseline;  // Y of the baseline in the box's coordinates
};

// Where the box of `length` characters sits: its anchor, its directions and its extent about the
// anchor; false for no characters.
bool placeText(const AcGePoint3d& position, const AcGePoint3d& alignmentPoint, const AcGeVector3d& normal,
               double rotation, double height, double widthFactor, double oblique, bool mirroredInX, bool mirroredInY,
               AcDb::TextHorzMode horizontal, AcDb::TextVertMode vertical, std::size_t length,
               TextPlacement& placement) {
  if (length == 0) return false;
  // For example, 4 characters at height 2.5 and width factor 1 give 4 × 0.85 × 2.5 = 8.5.
  double width = textWidth(length, height, widthFactor);
  double textHeight = height;
  placement.anchor = alignmentPoint;
  LocalBox box{0.0, width, 0.0, textHeight};
  // Align and Fit span from the position to the alignment point. If the two coincide, they fall
  // through to the left-aligned case below.
  const bool spansPoints = horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit;
  const AcGeVector3d span = alignmentPoint - position;
  if (spansPoints && !span.isZeroLength()) {
    // Aligned text keeps its proportions and takes the height that fills the span.
    width = span.length();
    // Align scales the height with the span, while Fit keeps the height and only stretches. A
    // 10-unit span over 4 characters at factor 1 gives Align a height of 10 / 3.4, about 2.94.
    if (horizontal == AcDb::kTextAlign) textHeight = width / textWidth(length, 1.0, widthFactor);
    placement.anchor = position;
    // The span's direction replaces the stored rotation.
    rotation = angleInPlane(span, normal);
    box = {0.0, width, 0.0, textHeight};
  } else if (horizontal == AcDb::kTextLeft || spansPoints) {
    // Left text anchors at the position only on the baseline; with another vertical mode, the
    // alignment point stays the anchor.
    if (vertical == AcDb::kTextBase || spansPoints) placement.anchor = position;
  } else if (horizontal == AcDb::kTextCenter || horizontal == AcDb::kTextMid) {
    box.left = -width / 2.0;
    box.right = width / 2.0;
  } else if (horizontal == AcDb::kTextRight) {
    box.left = -width;
    box.right = 0.0;
  }
  placement.baseline = 0.0;
  // Mid centres vertically whatever the vertical mode, and Align and Fit always sit on the
  // baseline. At height 2 the box runs from -1 to 1 for middle and from -2 to 0 for top.
  if (horizontal == AcDb::kTextMid || (!spansPoints && vertical == AcDb::kTextVertMid)) {
    placement.baseline = -textHeight / 2.0;
  } else if (!spansPoints && vertical == AcDb::kTextTop) {
    placement.baseline = -textHeight;
  }
  box.bottom = placement.baseline;
  box.top = placement.baseline + textHeight;
  // Oblique characters lean their tops along the text.
  const double lean = std::tan(oblique) * textHeight;
  // A positive oblique widens the box to the right and a negative one to the left: 15 degrees at
  // height 2 adds about 0.54.
  if (lean > 0.0)
    box.right += lean;
  else
    box.left += lean;
  // Mirroring flips the box about the anchor. In X, left and right swap and change sign, so [-4,
  // 0] becomes [0, 4]; in Y, bottom and top do the same.
  if (mirroredInX) box = {-box.right, -box.left, box.bottom, box.top};
  if (mirroredInY) box = {box.left, box.right, -box.top, -box.bottom};
  placement.box = box;
  placement.along = directionInPlane(rotation, normal);
  // Up is the unit normal crossed with the reading direction, a quarter turn anticlockwise about
  // the normal.
  placement.up = unitNormal(normal).crossProduct(placement.along);
  return true;
}

AcGePoint3d boxPoint(const TextPlacement& placement, double x, double y) {
  return placement.anchor + placement.along * x + placement.up * y;
}

}  // namespace

AcDbText::AcDbText() = default;

// The alignment point starts at the position. A height that is not positive is stored as 0 for
// objectAddedToDatabase to replace, and a null text becomes empty.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : mPosition(position),
      mAlignmentPoint(position),
      mRotation(normalizedAngle(rotation)),
      mHeight(height > 0.0 ? height : 0.0),
      mText(text != nullptr ? text : L""),
      mStyle(style) {}

AcGePoint3d AcDbText::position() const {
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

AcGePoint3d AcDbText::alignmentPoint() const {
  assertReadEnabled();
  return mAlignmentPoint;
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  mAlignmentPoint = point;
  return Acad::eOk;
}

bool AcDbText::isDefaultAlignment() const {
  assertReadEnabled();
  return mHorizontalMode == AcDb::kTextLeft && mVerticalMode == AcDb::kTextBase;
}

AcGeVector3d AcDbText::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDbText::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbText::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

double AcDbText::oblique() const {
  assertReadEnabled();
  return mOblique;
}

Acad::ErrorStatus AcDbText::setOblique(double angle) {
  // Negated so that NaN is refused along with angles beyond ±85 degrees.
  if (!(std::fabs(angle) <= kMaxOblique)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mOblique = angle;
  return Acad::eOk;
}

double AcDbText::rotation() const {
  assertReadEnabled();
  return mRotation;
}

Acad::ErrorStatus AcDbText::setRotation(double angle) {
  assertWriteEnabled();
  mRotation = normalizedAngle(angle);
  return Acad::eOk;
}

double AcDbText::height() const {
  assertReadEnabled();
  return mHeight;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
  // NaN, zero and negative heights are all refused.
  if (!(height > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mHeight = height;
  return Acad::eOk;
}

double AcDbText::widthFactor() const {
  assertReadEnabled();
  return mWidthFactor;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
  if (!(factor > 0.0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mWidthFactor = factor;
  return Acad::eOk;
}

bool AcDbText::isMirroredInX() const {
  assertReadEnabled();
  return mMirroredInX;
}

Acad::ErrorStatus AcDbText::mirrorInX(bool mirrored) {
  assertWriteEnabled();
  mMirroredInX = mirrored;
  return Acad::eOk;
}

bool AcDbText::isMirroredInY() const {
  assertReadEnabled();
  return mMirroredInY;
}

Acad::ErrorStatus AcDbText::mirrorInY(bool mirrored) {
  assertWriteEnabled();
  mMirroredInY = mirrored;
  return Acad::eOk;
}

// Returns a fresh copy through newStringCopy, whereas textStringConst points into the entity's own
// text.
ACHAR* AcDbText::textString() const { return newStringCopy(textStringConst()); }

const ACHAR* AcDbText::textStringConst() const {
  assertReadEnabled();
  return mText.c_str();
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  if (text == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  mText = text;
  return Acad::eOk;
}

AcDbObjectId AcDbText::textStyle() const {
  assertReadEnabled();
  return mStyle;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId styleId) {
  assertWriteEnabled();
  mStyle = styleId;
  return Acad::eOk;
}

AcDb::TextHorzMode AcDbText::horizontalMode() const {
  assertReadEnabled();
  return mHorizontalMode;
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode) {
  // The range test relies on the modes running in order from kTextLeft to kTextFit.
  if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit) return Acad::eInvalidInput;
  assertWriteEnabled();
  mHorizontalMode = mode;
  return Acad::eOk;
}

AcDb::TextVertMode AcDbText::verticalMode() const {
  assertReadEnabled();
  return mVerticalMode;
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode) {
  if (mode < AcDb::kTextBase || mode > AcDb::kTextTop) return Acad::eInvalidInput;
  assertWriteEnabled();
  mVerticalMode = mode;
  return Acad::eOk;
}

// Corners run left-bottom, right-bottom, right-top, left-top of the local box. Characters are
// counted as shown, so "%%d" is one, and text that shows nothing yields false.
bool AcDbText::getTextBox(AcGePoint3d corners[4]) const {
  assertReadEnabled();
  TextPlacement placement;
  if (!placeText(mPosition, mAlignmentPoint, mNormal, mRotation, mHeight, mWidthFactor, mOblique, mMirroredInX,
                 mMirroredInY, mHorizontalMode, mVerticalMode, shownLength(mText), placement)) {
    return false;
  }
  const LocalBox& box = placement.box;
  corners[0] = boxPoint(placement, box.left, box.bottom);
  corners[1] = boxPoint(placement, box.right, box.bottom);
  corners[2] = boxPoint(placement, box.right, box.top);
  corners[3] = boxPoint(placement, box.left, box.top);
  return true;
}

Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase*) {
  assertWriteEnabled();
  // Align and Fit are set by both points, and default text is already anchored at its position, so
  // neither has a position to derive.
  if (mHorizontalMode == AcDb::kTextAlign || mHorizontalMode == AcDb::kTextFit) return Acad::eOk;
  TextPlacement placement;
  if (isDefaultAlignment() ||
      !placeText(mPosition, mAlignmentPoint, mNormal, mRotation, mHeight, mWidthFactor, 0.0, mMirroredInX, mMirroredInY,
                 mHorizontalMode, mVerticalMode, shownLength(mText), placement)) {
    return Acad::eOk;
  }
  // The position becomes the start of the baseline, with oblique left out so the lean does not
  // move it. Centred text of 4 characters at height 2.5 has its box start at -4.25, so the
  // position lies 4.25 back along the text from the alignment point; mirrored in X, the start is
  // the right side.
  const double start = mMirroredInX ? placement.box.right : placement.box.left;
  // placement.baseline is taken before mirroring, and mirroring in Y gives it the opposite sign:
  // top text of height 2 has baseline -2, or +2 when mirrored.
  const double baseline = mMirroredInY ? -placement.baseline : placement.baseline;
  mPosition = boxPoint(placement, start, baseline);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  AcGePoint3d corners[4];
  // Text that shows nothing has no extents. With a thickness, each corner's extruded twin is added
  // too.
  if (!getTextBox(corners)) return Acad::eInvalidExtents;
  for (const AcGePoint3d& corner : corners) {
    extents.addPoint(transform * corner);
    if (mThickness != 0.0) extents.addPoint(transform * (corner + mNormal * mThickness));
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& transform) {
  // Only read access is asserted while the result is worked out, so a transform that collapses the
  // text's directions fails with the entity unchanged.
  assertReadEnabled();
  const AcGeVector3d along = transform * directionInPlane(mRotation, mNormal);
  const AcGeVector3d up = transform * mNormal.crossProduct(directionInPlane(mRotation, mNormal));
  // The new normal comes from the transformed frame, not from transforming the normal. Reflecting
  // z to -z keeps it at +z, and the dot product below then flips the sign of the thickness.
  const AcGeVector3d turned = along.crossProduct(up);
  if (along.isZeroLength() || up.isZeroLength() || turned.isZeroLength()) return Acad::eInvalidInput;
  assertWriteEnabled();
  const AcGeVector3d normal = turned.normal();
  mPosition.transformBy(transform);
  mAlignmentPoint.transformBy(transform);
  mThickness *= (transform * mNormal).dotProduct(normal);
  mRotation = angleInPlane(along, normal);
  mHeight *= up.length();
  // The height follows the stretch of up, and the width factor follows the ratio of the two
  // stretches. Scaling X by 2 for unrotated text keeps the height and doubles the width factor,
  // and a uniform scale leaves the width factor alone.
  mWidthFactor *= along.length() / up.length();
  mNormal = normal;
  return Acad::eOk;
}

void AcDbText::objectAddedToDatabase(AcDbDatabase* database) {
  AcDbEntity::objectAddedToDatabase(database);
  // The base class is told first; a null style and a non-positive height then take the database's
  // current defaults.
  if (mStyle.isNull()) mStyle = database->textstyle();
  if (!(mHeight > 0.0)) mHeight = database->textsize();
}

// Copies every text field but none of the entity's common properties, and asserts write access
// only on this entity.
void AcDbText::copyTextDataFrom(const AcDbText& other) {
  assertWriteEnabled();
  mPosition = other.mPosition;
  mAlignmentPoint = other.mAlignmentPoint;
  mNormal = other.mNormal;
  mThickness = other.mThickness;
  mOblique = other.mOblique;
  mRotation = other.mRotation;
  mHeight = other.mHeight;
  mWidthFactor = other.mWidthFactor;
  mMirroredInX = other.mMirroredInX;
  mMirroredInY = other.mMirroredInY;
  mText = other.mText;
  mStyle = other.mStyle;
  mHorizontalMode = other.mHorizontalMode;
  mVerticalMode = other.mVerticalMode;
}
