/*
 * Gives the layer table and layer records their runtime classes and the record's state: off,
 * frozen, locked and plottable flags, a colour, a linetype, a lineweight and a description. Each
 * setter asserts write access before storing. The setters that validate do so first, so refused
 * input returns an error without needing the record open for write.
 */
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, 0, 0, 0, TABLE, ACAD);
ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, 0, 0, 0, LAYER, ACAD);

namespace {

constexpr std::int16_t kWhite = 7;

AcCmColor white() {
  AcCmColor color;
  color.setColorIndex(kWhite);
  return color;
}

}  // namespace

AcDbLayerTable::AcDbLayerTable() = default;
AcDbLayerTable::~AcDbLayerTable() = default;

// A new layer starts with colour index 7 rather than a default-constructed colour.
AcDbLayerTableRecord::AcDbLayerTableRecord() : mColor(white()) {}
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

bool AcDbLayerTableRecord::isOff() const { return mOff; }

void AcDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  mOff = off;
}

bool AcDbLayerTableRecord::isFrozen() const { return mFrozen; }

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  assertWriteEnabled();
  mFrozen = frozen;
  return Acad::eOk;
}

bool AcDbLayerTableRecord::isLocked() const { return mLocked; }

void AcDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  mLocked = locked;
}

bool AcDbLayerTableRecord::isPlottable() const { return mPlottable; }

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable) {
  assertWriteEnabled();
  mPlottable = plottable;
  return Acad::eOk;
}

AcCmColor AcDbLayerTableRecord::color() const { return mColor; }

// ByLayer and ByBlock colours are refused with eInvalidInput, and this check runs before the write
// assertion.
Acad::ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  if (color.isByLayer() || color.isByBlock()) {
    return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  mColor = color;
  return Acad::eOk;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const { return mLinetypeId; }

// The id is resolved to its resident object first. A null id gives eNullObjectId, and an id with
// no resident object, or one that is not a linetype record, gives eWrongObjectType; in both cases
// the current linetype stays.
Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId linetypeId) {
  const AcDbObject* linetype = duvrak::db::residentObject(linetypeId);
  if (linetypeId.isNull()) {
    return Acad::eNullObjectId;
  }
  if (linetype == nullptr || !linetype->isKindOf(AcDbLinetypeTableRecord::desc())) {
    return Acad::eWrongObjectType;
  }
  assertWriteEnabled();
  mLinetypeId = linetypeId;
  return Acad::eOk;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const { return mLineWeight; }

// Only the ByLayer and ByBlock lineweights are refused; any other enumerator value is stored.
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
  if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock) {
    return Acad::eInvalidLineWeight;
  }
  assertWriteEnabled();
  mLineWeight = weight;
  return Acad::eOk;
}

const ACHAR* AcDbLayerTableRecord::description() const { return mDescription.c_str(); }

// A null text is stored as an empty description.
Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const ACHAR* text) {
  assertWriteEnabled();
  mDescription = text != nullptr ? text : L"";
  return Acad::eOk;
}
