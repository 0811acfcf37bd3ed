/*
 * Implements named view records: a 2D centre with height and width, a 3D target and view
 * direction, twist, lens length, front and back clip distances with their enable flags, and
 * perspective and paper-space flags. Each setter asserts write access and stores its value as
 * given.
 */
#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbSymbolTableRecord, 0, 0, 0, VIEW, ACAD);

AcDbViewTable::AcDbViewTable() = default;
AcDbViewTable::~AcDbViewTable() = default;

AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;

AcGePoint2d AcDbViewTableRecord::centerPoint() const { return mCenter; }

void AcDbViewTableRecord::setCenterPoint(const AcGePoint2d& center) {
  assertWriteEnabled();
  mCenter = center;
}

double AcDbViewTableRecord::height() const { return mHeight; }

// Unlike text style sizes, height and width have no range check, so zero, negative or NaN values
// are stored.
void AcDbViewTableRecord::setHeight(double height) {
  assertWriteEnabled();
  mHeight = height;
}

double AcDbViewTableRecord::width() const { return mWidth; }

void AcDbViewTableRecord::setWidth(double width) {
  assertWriteEnabled();
  mWidth = width;
}

AcGePoint3d AcDbViewTableRecord::target() const { return mTarget; }

void AcDbViewTableRecord::setTarget(const AcGePoint3d& target) {
  assertWriteEnabled();
  mTarget = target;
}

AcGeVector3d AcDbViewTableRecord::viewDirection() const { return mDirection; }

void AcDbViewTableRecord::setViewDirection(const AcGeVector3d& direction) {
  assertWriteEnabled();
  mDirection = direction;
}

double AcDbViewTableRecord::viewTwist() const { return mTwist; }

// The twist angle is stored without the normalisation that text styles apply to their obliquing
// angle.
void AcDbViewTableRecord::setViewTwist(double angle) {
  assertWriteEnabled();
  mTwist = angle;
}

double AcDbViewTableRecord::lensLength() const { return mLensLength; }

// Lens length is kept whether or not perspective is enabled, since the two are set independently.
void AcDbViewTableRecord::setLensLength(double length) {
  assertWriteEnabled();
  mLensLength = length;
}

double AcDbViewTableRecord::frontClipDistance() const { return mFrontClip; }

// Clip distances are stored apart from their enable flags, so a distance survives turning clipping
// off and on again.
void AcDbViewTableRecord::setFrontClipDistance(double distance) {
  assertWriteEnabled();
  mFrontClip = distance;
}

double AcDbViewTableRecord::backClipDistance() const { return mBackClip; }

void AcDbViewTableRecord::setBackClipDistance(double distance) {
  assertWriteEnabled();
  mBackClip = distance;
}

bool AcDbViewTableRecord::perspectiveEnabled() const { return mPerspective; }

void AcDbViewTableRecord::setPerspectiveEnabled(bool enabled) {
  assertWriteEnabled();
  mPerspective = enabled;
}

bool AcDbViewTableRecord::frontClipEnabled() const { return mFrontClipEnabled; }

// None of these flag setters adjusts any other field.
void AcDbViewTableRecord::setFrontClipEnabled(bool enabled) {
  assertWriteEnabled();
  mFrontClipEnabled = enabled;
}

bool AcDbViewTableRecord::backClipEnabled() const { return mBackClipEnabled; }

void AcDbViewTableRecord::setBackClipEnabled(bool enabled) {
  assertWriteEnabled();
  mBackClipEnabled = enabled;
}

bool AcDbViewTableRecord::frontClipAtEye() const { return mFrontClipAtEye; }

void AcDbViewTableRecord::setFrontClipAtEye(bool atEye) {
  assertWriteEnabled();
  mFrontClipAtEye = atEye;
}

bool AcDbViewTableRecord::isPaperspaceView() const { return mPaperspace; }

void AcDbViewTableRecord::setIsPaperspaceView(bool paperspace) {
  assertWriteEnabled();
  mPaperspace = paperspace;
}
