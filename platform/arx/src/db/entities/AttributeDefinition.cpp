// AcDbAttributeDefinition: a block's attribute template (tag, prompt, default value and flags).
#include "StringCopy.h"
#include "TagName.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, 0, 0, 0, ATTDEF, DuvrakDb)

using namespace duvrak::db;

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

// A null prompt is stored as empty. An invalid tag is dropped without error, leaving mTag at its
// default.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* defaultText,
                                                 const ACHAR* tag, const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, defaultText, style), mPrompt(prompt != nullptr ? prompt : L"") {
  if (isValidTag(tag)) mTag = tag;
}

// Hands back newStringCopy's result for the tag, where tagConst returns a pointer into mTag
// itself.
ACHAR* AcDbAttributeDefinition::tag() const { return newStringCopy(tagConst()); }

const ACHAR* AcDbAttributeDefinition::tagConst() const {
  assertReadEnabled();
  return mTag.c_str();
}

// The tag is validated before assertWriteEnabled, so an invalid tag returns eInvalidInput before
// the write assertion is reached.
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  if (!isValidTag(tag)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mTag = tag;
  return Acad::eOk;
}

ACHAR* AcDbAttributeDefinition::prompt() const { return newStringCopy(promptConst()); }

const ACHAR* AcDbAttributeDefinition::promptConst() const {
  assertReadEnabled();
  return mPrompt.c_str();
}

// A null prompt is accepted and stored as empty, so this setter never fails, unlike setTag.
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  assertWriteEnabled();
  mPrompt = prompt != nullptr ? prompt : L"";
  return Acad::eOk;
}

// Each flag setter stores the value as given, with no check, and always returns eOk.
Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool invisible) {
  assertWriteEnabled();
  mInvisible = invisible;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool constant) {
  assertWriteEnabled();
  mConstant = constant;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool verifiable) {
  assertWriteEnabled();
  mVerifiable = verifiable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool preset) {
  assertWriteEnabled();
  mPreset = preset;
  return Acad::eOk;
}

// Any UInt16 is accepted, zero included.
Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length) {
  assertWriteEnabled();
  mFieldLength = length;
  return Acad::eOk;
}
