/*
 * Implements text style records: font file names, a typeface with bold, italic, charset and pitch
 * settings, a text size, a width scale, an obliquing angle, a prior size, and shape-file and
 * vertical flags. Numeric setters refuse out-of-range values before asserting write access, so a
 * refused value leaves the record unchanged.
 */
#include <cmath>
#include <numbers>

#include "acutmem.h"
#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, 0, 0, 0, STYLE, ACAD);

namespace {

// The steepest slant a style may have, either way.
constexpr double kMaxObliquingAngle = 85.0 * std::numbers::pi / 180.0;

}  // namespace

AcDbTextStyleTable::AcDbTextStyleTable() = default;
AcDbTextStyleTable::~AcDbTextStyleTable() = default;

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
  name = mFileName.c_str();
  return Acad::eOk;
}

// A null name is stored as an empty one, and the getters hand out pointers into the record's own
// strings.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
  assertWriteEnabled();
  mFileName = name != nullptr ? name : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
  name = mBigFontFileName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  assertWriteEnabled();
  mBigFontFileName = name != nullptr ? name : L"";
  return Acad::eOk;
}

// A null or empty typeface is refused; on success all five settings are replaced together.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFont(const ACHAR* typeface, bool bold, bool italic, int charset,
                                                    int pitchAndFamily) {
  if (typeface == nullptr || typeface[0] == 0) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mTypeface = typeface;
  mBold = bold;
  mItalic = italic;
  mCharset = charset;
  mPitchAndFamily = pitchAndFamily;
  return Acad::eOk;
}

// The flags and numbers are always written out. The typeface is a fresh copy from acutNewString,
// or null with eOk when none is set.
Acad::ErrorStatus AcDbTextStyleTableRecord::font(ACHAR*& typeface, bool& bold, bool& italic, int& charset,
                                                 int& pitchAndFamily) const {
  bold = mBold;
  italic = mItalic;
  charset = mCharset;
  pitchAndFamily = mPitchAndFamily;
  typeface = nullptr;
  return mTypeface.empty() ? Acad::eOk : acutNewString(mTypeface.c_str(), typeface);
}

double AcDbTextStyleTableRecord::textSize() const { return mTextSize; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  // Zero is a valid size, and NaN fails the negated comparison.
  if (!(size >= 0.0) || !std::isfinite(size)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mTextSize = size;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::xScale() const { return mXScale; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  // Unlike the text size, a zero scale is refused.
  if (!(scale > 0.0) || !std::isfinite(scale)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mXScale = scale;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::obliquingAngle() const { return mObliquingAngle; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  // An angle is taken in (-pi, pi]; a slant beyond 85 degrees either way is refused.
  const double normalised = std::remainder(angle, 2.0 * std::numbers::pi);
  // For example, 2π + 0.5 normalises to 0.5 and is stored as 0.5. An angle of 1.6 rad, about 91.7
  // degrees, exceeds the limit of about 1.484 rad and is refused. The isfinite test is needed
  // because an infinite angle yields a NaN remainder, which would pass the comparison.
  if (!std::isfinite(angle) || std::abs(normalised) > kMaxObliquingAngle) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mObliquingAngle = normalised;
  return Acad::eOk;
}

double AcDbTextStyleTableRecord::priorSize() const { return mPriorSize; }

Acad::ErrorStatus AcDbTextStyleTableRecord::setPriorSize(double size) {
  // The prior size must be strictly positive, unlike the text size, which may be zero.
  if (!(size > 0.0) || !std::isfinite(size)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mPriorSize = size;
  return Acad::eOk;
}

bool AcDbTextStyleTableRecord::isShapeFile() const { return mShapeFile; }

void AcDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  assertWriteEnabled();
  mShapeFile = shapeFile;
}

bool AcDbTextStyleTableRecord::isVertical() const { return mVertical; }

void AcDbTextStyleTableRecord::setIsVertical(bool vertical) {
  assertWriteEnabled();
  mVertical = vertical;
}
