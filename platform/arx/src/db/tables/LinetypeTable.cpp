/*
 * Implements linetype records: comments, an overall pattern length, a list of dash lengths sized
 * by setNumDashes, and a scaled-to-fit flag. Each setter that validates does so before its write
 * assertion.
 */
#include <cmath>

#include "dbsymtb.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LTYPE, ACAD);

AcDbLinetypeTable::AcDbLinetypeTable() = default;
AcDbLinetypeTable::~AcDbLinetypeTable() = default;

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

// The returned pointer points into the record's own string.
Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& text) const {
  text = mComments.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text) {
  assertWriteEnabled();
  mComments = text != nullptr ? text : L"";
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const { return mPatternLength; }

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length) {
  // The negated comparison also rejects NaN, and together with isfinite it leaves only zero and
  // positive finite lengths.
  if (!(length >= 0.0) || !std::isfinite(length)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mPatternLength = length;
  return Acad::eOk;
}

int AcDbLinetypeTableRecord::numDashes() const { return static_cast<int>(mDashes.size()); }

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
  if (count < 0) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  // Growing pads the new dashes with 0.0, and shrinking drops the last ones.
  mDashes.resize(static_cast<std::size_t>(count), 0.0);
  return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  // An index out of range reads as 0.0 rather than an error.
  return index >= 0 && index < numDashes() ? mDashes[static_cast<std::size_t>(index)] : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  if (index < 0 || index >= numDashes()) {
    return Acad::eInvalidIndex;
  }
  // Any finite length is stored, negative ones included.
  if (!std::isfinite(length)) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mDashes[static_cast<std::size_t>(index)] = length;
  return Acad::eOk;
}

bool AcDbLinetypeTableRecord::isScaledToFit() const { return mScaledToFit; }

void AcDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit) {
  assertWriteEnabled();
  mScaledToFit = scaledToFit;
}
