/*
 * Places a block reference at a point given in the UCS and gives it attributes built from its
 * block's non-constant attribute definitions. DvMkInsert gets or loads the block in the working
 * database, sets layer, UCS normal, rotation and scale, appends the reference to the space, and
 * only then calls addAttributes on it. attributeFor copies each definition into an attribute
 * placed through the reference's block transform. DvSetSeqEndLayer puts the reference's sequence
 * end on a layer.
 */
#include "DvInsert.h"

#include <cmath>
#include <memory>
#include <new>

#include "DvBlockLoad.h"
#include "DvEntities.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "DvUcs.h"
#include "acutads.h"
#include "dbsymtb.h"

namespace {

AcGePoint3d transformed(const AcGePoint3d& point, const AcGeMatrix3d& transform) {
  return AcGePoint3d(point).transformBy(transform);
}

// The attribute a reference gets from a definition of its block: the default text, placed
// through the reference's block transform. The text follows the reference's scale: its height
// |Y|, its width |X| / |Y|; a mirrored reference keeps the definition's mirror flags, since no
// width factor can be negative.
std::unique_ptr<AcDbAttribute> attributeFor(const AcDbAttributeDefinition& definition,
                                            const AcGeMatrix3d& blockTransform, const AcGeScale3d& scale,
                                            double rotation) {
  // new (std::nothrow) gives null instead of throwing; the caller then stops appending attributes.
  std::unique_ptr<AcDbAttribute> attribute(
      new (std::nothrow) AcDbAttribute(transformed(definition.position(), blockTransform), definition.textStringConst(),
                                       definition.tagConst(), definition.textStyle()));
  if (!attribute) return nullptr;
  attribute->setPropertiesFrom(&definition);
  // Left and base are kept as they are; any other alignment also sets the alignment point, which
  // then places the text.
  const bool leftAligned = definition.horizontalMode() == AcDb::kTextLeft;
  const bool baseAligned = definition.verticalMode() == AcDb::kTextBase;
  if (!leftAligned) attribute->setHorizontalMode(definition.horizontalMode());
  if (!baseAligned) attribute->setVerticalMode(definition.verticalMode());
  if (!leftAligned || !baseAligned) {
    attribute->setAlignmentPoint(transformed(definition.alignmentPoint(), blockTransform));
  }
  attribute->setNormal(definition.normal());
  attribute->setThickness(definition.thickness());
  attribute->setOblique(definition.oblique());
  // The definition's own rotation is added to the reference's before the same DvUcsAngle
  // conversion the reference gets in DvMkInsert.
  attribute->setRotation(DvUcsAngle(rotation + definition.rotation()));
  // With scale X 2 and Y 0.5, height 1 and width factor 1 become height 0.5 and width factor 2 /
  // 0.5 = 4.
  attribute->setHeight(definition.height() * std::fabs(scale.sy));
  attribute->setWidthFactor(definition.widthFactor() * std::fabs(scale.sx) / std::fabs(scale.sy));
  attribute->mirrorInX(definition.isMirroredInX());
  attribute->mirrorInY(definition.isMirroredInY());
  attribute->setInvisible(definition.isInvisible());
  attribute->setFieldLength(definition.fieldLength());
  return attribute;
}

// Gives the reference an attribute for each definition of its block that is not constant, in the
// block's order; stops at the first attribute that cannot be appended.
void addAttributes(AcDbBlockReference& reference, const AcGeScale3d& scale, double rotation) {
  AcDbBlockTableRecord* block = nullptr;
  // Nothing is added when the block cannot be opened.
  if (acdbOpenObject(block, reference.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* opened = nullptr;
  if (block->newIterator(opened) == Acad::eOk && opened != nullptr) {
    const std::unique_ptr<AcDbBlockTableRecordIterator> iterator(opened);
    const AcGeMatrix3d blockTransform = reference.blockTransform();
    bool appending = true;
    for (; appending && !iterator->done(); iterator->step()) {
      AcDbEntity* entity = nullptr;
      // A definition entity that cannot be opened is skipped; it does not end the loop.
      if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity);
      if (definition != nullptr && !definition->isConstant()) {
        std::unique_ptr<AcDbAttribute> attribute = attributeFor(*definition, blockTransform, scale, rotation);
        // A failed creation or append clears appending, ending the loop once this entity is
        // closed; the unique_ptr then deletes the attribute that was not appended.
        appending = attribute && reference.appendAttribute(attribute.get()) == Acad::eOk;
        if (appending) attribute.release()->close();  // the reference's now
      }
      entity->close();
    }
  }
  block->close();
}

}  // namespace

AcDbBlockReference* DvMkInsert(LPCTSTR layer, const AcGePoint3d& point, LPCTSTR blockName, const AcGeScale3d& scale,
                               double rotation) {
  AcDbObjectId blockId;
  // A block that cannot be got or loaded gives a message and null.
  if (DvGetOrLoadBlock(blockName, blockId, DvWorkingDatabase()) != Acad::eOk) {
    acutPrintf(L"\n*** Non posso caricare il blocco '%s'.\n", blockName != nullptr ? blockName : L"");
    return nullptr;
  }
  std::unique_ptr<AcDbBlockReference> reference(new (std::nothrow) AcDbBlockReference(DvUcsToWcsPoint(point), blockId));
  if (!reference) return nullptr;
  DvPutOnLayer(reference.get(), layer);
  reference->setNormal(DvUcsNormal());
  reference->setRotation(DvUcsAngle(rotation));
  // A failing scale or append returns null and the unique_ptr deletes the reference, so no
  // half-made reference is left.
  if (reference->setScaleFactors(scale) != Acad::eOk) return nullptr;
  if (DvAppendToSpace(nullptr, reference.get()) != Acad::eOk) return nullptr;
  AcDbBlockReference* appended = reference.release();  // the database's now
  // Attributes are added only after the append; failures there are not reported and the reference
  // is still returned.
  addAttributes(*appended, scale, rotation);
  return appended;
}

Acad::ErrorStatus DvSetSeqEndLayer(AcDbBlockReference* reference, LPCTSTR layer) {
  AcDbSequenceEnd* sequenceEnd = nullptr;
  Acad::ErrorStatus status = reference->openSequenceEnd(sequenceEnd, AcDb::kForWrite);
  // A failing open returns its status with nothing changed; otherwise the status of setLayer is
  // returned after the close.
  if (status != Acad::eOk) return status;
  status = sequenceEnd->setLayer(layer);
  sequenceEnd->close();
  return status;
}
