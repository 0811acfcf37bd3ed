// AcDbAttribute: a tagged value of a block reference, made from its block's definition.
#include "StringCopy.h"
#include "TagName.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, 0, 0, 0, ATTRIB, DuvrakDb)

using namespace duvrak::db;

AcDbAttribute::AcDbAttribute() = default;

// An invalid tag is dropped without error, leaving mTag at its default, whereas setTag reports the
// same input as eInvalidInput.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style) {
  if (isValidTag(tag)) mTag = tag;
}

// Hands back newStringCopy's result for the tag, where tagConst returns mTag's own buffer.
ACHAR* AcDbAttribute::tag() const { return newStringCopy(tagConst()); }

const ACHAR* AcDbAttribute::tagConst() const {
  assertReadEnabled();
  return mTag.c_str();
}

// The tag is checked before assertWriteEnabled, so a rejected tag returns eInvalidInput without
// reaching the write assertion.
Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  if (!isValidTag(tag)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mTag = tag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(bool invisible) {
  assertWriteEnabled();
  mInvisible = invisible;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setConstant(bool constant) {
  assertWriteEnabled();
  mConstant = constant;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setVerifiable(bool verifiable) {
  assertWriteEnabled();
  mVerifiable = verifiable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setPreset(bool preset) {
  assertWriteEnabled();
  mPreset = preset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length) {
  assertWriteEnabled();
  mFieldLength = length;
  return Acad::eOk;
}

// Copies the text data, the AttributeFlags part and the entity properties from the definition,
// then moves the result by blockTransform and returns that move's status. The move has to come
// last so that the copying does not overwrite the placed geometry. A null definition returns
// eNullEntityPointer before anything changes.
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform) {
  if (definition == nullptr) return Acad::eNullEntityPointer;
  assertWriteEnabled();
  copyTextDataFrom(*definition);
  // Assigning through the AttributeFlags base copies only that base part and leaves the text data
  // set above intact.
  static_cast<AttributeFlags&>(*this) = static_cast<const AttributeFlags&>(*definition);
  setPropertiesFrom(definition, false);
  return transformBy(blockTransform);
}
