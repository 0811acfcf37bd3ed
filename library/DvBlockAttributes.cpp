/*
 * Reads and writes block reference attributes by tag, rescales and turns a reference with its
 * attributes, and lists a block's attribute definitions. Two walkers do the iteration: one over a
 * reference's attribute ids that stops when its callback returns false, and one over a block's
 * entities that hands each non-constant attribute definition to a callback and reports iterator
 * and open statuses in an AttDefWalk. The public functions are callbacks on these walkers, and
 * each attribute or entity is opened through a smart pointer that closes it before the next step.
 */
#include "DvBlockAttributes.h"

#include <memory>

#include "DvCommandLine.h"
#include "DvSymbolTables.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace {

// Calls `visit` with the id of each attribute of the reference, in order, erased ones skipped,
// until it returns false. eOutOfMemory when the reference gives no iterator.
template <class Visit>
Acad::ErrorStatus forEachAttributeId(const AcDbBlockReference* blockRef, Visit visit) {
  // The unique_ptr deletes the iterator on every return, an early break included.
  const std::unique_ptr<AcDbObjectIterator> attributes(blockRef->attributeIterator());
  if (attributes == nullptr) {
    return Acad::eOutOfMemory;
  }
  for (attributes->start(); !attributes->done(); attributes->step()) {
    if (!visit(attributes->objectId())) {
      break;
    }
  }
  return Acad::eOk;
}

// How a walk over a block's attribute definitions ended.
struct AttDefWalk {
  Acad::ErrorStatus iteratorStatus = Acad::eOk;  // the block's iterator could not be made
  Acad::ErrorStatus lastOpenStatus = Acad::eOk;  // the last entity's opening
};

// Opens each entity of the block for read and calls `visit` with every non-constant attribute
// definition; `openFailed` gets the status of an entity that does not open, which is skipped.
template <class Visit, class OpenFailed>
AttDefWalk forEachVariableAttDef(const AcDbBlockTableRecord* block, Visit visit, OpenFailed openFailed) {
  AttDefWalk walk;
  AcDbBlockTableRecordIterator* created = nullptr;
  walk.iteratorStatus = block->newIterator(created);
  const std::unique_ptr<AcDbBlockTableRecordIterator> entities(created);
  if (walk.iteratorStatus != Acad::eOk || entities == nullptr) {
    // newIterator can report success yet leave the pointer null; that case becomes eOutOfMemory so
    // callers still see a failure.
    if (walk.iteratorStatus == Acad::eOk) walk.iteratorStatus = Acad::eOutOfMemory;
    return walk;
  }
  for (; !entities->done(); entities->step()) {
    AcDbEntity* opened = nullptr;
    walk.lastOpenStatus = entities->getEntity(opened, AcDb::kForRead);
    if (walk.lastOpenStatus != Acad::eOk) {
      openFailed(walk.lastOpenStatus);
      continue;
    }
    AcDbEntityPointer entity;
    // The smart pointer now owns the entity and closes it at the end of each step, whether or not
    // it is a definition.
    entity.acquire(opened);
    const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity.object());
    if (definition != nullptr && !definition->isConstant()) {
      visit(*definition);
    }
  }
  return walk;
}

// DvGetAttDefs and DvGetAttDefMap: the walk over the block of `blockId`, silent on entities that
// do not open.
template <class Visit>
Acad::ErrorStatus visitAttDefsOfBlock(AcDbObjectId blockId, Visit visit) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  if (block.openStatus() != Acad::eOk) {
    return block.openStatus();
  }
  const AttDefWalk walk = forEachVariableAttDef(block.object(), visit, [](Acad::ErrorStatus) {});
  // The iterator's failure wins; otherwise the status of the last entity tried, so an entity that
  // failed earlier is not reported when a later one opened.
  return walk.iteratorStatus != Acad::eOk ? walk.iteratorStatus : walk.lastOpenStatus;
}

// `point` turned by `angle` about `normal` through `base`, then its offset from `base` scaled
// axis by axis by `ratio`.
AcGePoint3d followReference(AcGePoint3d point, const AcGePoint3d& base, const AcGeVector3d& normal, double angle,
                            const AcGeScale3d& ratio) {
  // Example: with base (0,0,0), angle 0 and ratio (2,1,1), the point (3,4,0) becomes (6,4,0).
  point.rotateBy(angle, normal, base);
  const AcGeVector3d offset = point - base;
  return base + AcGeVector3d(offset.x * ratio.sx, offset.y * ratio.sy, offset.z * ratio.sz);
}

}  // namespace

Acad::ErrorStatus DvGetAttValues(const AcDbBlockReference* blockRef, CMapStringToString& values) {
  return forEachAttributeId(blockRef, [&values](AcDbObjectId id) {
    AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
    if (attribute.openStatus() == Acad::eOk) {
      values.SetAt(attribute->tagConst(), attribute->textStringConst());
    }
    return true;
  });
}

Acad::ErrorStatus DvSetAttValues(AcDbBlockReference* blockRef, const CMapStringToString& values) {
  Acad::ErrorStatus lastAttempt = Acad::eOk;
  const Acad::ErrorStatus walked = forEachAttributeId(blockRef, [&values, &lastAttempt](AcDbObjectId id) {
    AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
    // Set for every attribute, matched or not, so a last attribute whose tag is not in the map
    // leaves just its open status as the result.
    lastAttempt = attribute.openStatus();
    CString value;
    if (lastAttempt == Acad::eOk && values.Lookup(attribute->tagConst(), value)) {
      // Only attributes found in the map are upgraded to write; the rest stay open for read.
      lastAttempt = attribute->upgradeOpen();
      if (lastAttempt == Acad::eOk) {
        attribute->setTextString(value);
      }
    }
    return true;
  });
  return walked != Acad::eOk ? walked : lastAttempt;
}

Acad::ErrorStatus DvScaleBlockRef(AcDbBlockReference* blockRef, const AcGeScale3d& scale, bool multiply,
                                  bool scaleBlock, bool scaleTexts, double angle, bool addAngle, bool rotate,
                                  bool rotateTexts, bool rotateBlock, bool moveAttributes) {
  const AcGePoint3d insertion = blockRef->position();
  const AcGeVector3d normal = blockRef->normal();
  // Keeps the default unit factors when scaleBlock is false, so in that case the ratio below
  // equals `scale`.
  AcGeScale3d previous;
  if (scaleBlock) {
    previous = blockRef->scaleFactors();
    blockRef->setScaleFactors(multiply ? previous * scale : scale);
  }
  if (rotate && rotateBlock) {
    blockRef->setRotation(addAngle ? blockRef->rotation() + angle : angle);
  }
  // The change the attributes must follow: `scale` itself when multiplying, else new over old
  // factors; old (2,2,2) with scale (4,4,4) gives (2,2,2).
  const AcGeScale3d ratio =
      multiply ? scale : AcGeScale3d(scale.sx / previous.sx, scale.sy / previous.sy, scale.sz / previous.sz);

  Acad::ErrorStatus stopped = Acad::eOk;
  const Acad::ErrorStatus walked = forEachAttributeId(blockRef, [&](AcDbObjectId id) {
    AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForWrite);
    if (attribute.openStatus() != Acad::eOk) {
      stopped = attribute.openStatus();
      return false;
    }
    AcGePoint3d position = attribute->position();
    AcGePoint3d alignment = attribute->alignmentPoint();
    double height = attribute->height();
    double widthFactor = attribute->widthFactor();
    double rotation = attribute->rotation();
    if (moveAttributes) {
      position = followReference(position, insertion, normal, angle, ratio);
      alignment = followReference(alignment, insertion, normal, angle, ratio);
    }
    if (scaleTexts) {
      height *= ratio.sy;
      // The width factor takes X over Y because the height already followed Y; with ratio (2,1,1)
      // the height stays and the width factor doubles.
      widthFactor *= ratio.sx / ratio.sy;
    }
    if (rotateTexts) {
      rotation = addAngle ? rotation + angle : angle;
    }
    // Every setter runs for each attribute, writing back the unchanged values of options that are
    // off.
    attribute->setPosition(position);
    attribute->setAlignmentPoint(alignment);
    attribute->setHeight(height);
    attribute->setWidthFactor(widthFactor);
    attribute->setRotation(rotation);
    return true;
  });
  // An iterator failure comes first, else the status of the attribute that stopped the walk.
  return walked != Acad::eOk ? walked : stopped;
}

int DvCountAttDefs(LPCTSTR blockName) {
  AcDbBlockTableRecord* opened = nullptr;
  if (DvGetBlock(blockName, opened, AcDb::kForRead) != Acad::eOk) {
    return -1;
  }
  AcDbObjectPointer<AcDbBlockTableRecord> block;
  block.acquire(opened);
  // Checked first, so a block without definitions returns 0 without iterating.
  if (!block->hasAttributeDefinitions()) {
    return 0;
  }
  int count = 0;
  const AttDefWalk walk = forEachVariableAttDef(
      block.object(), [&count](const AcDbAttributeDefinition&) { ++count; },
      [](Acad::ErrorStatus status) { DvPrintErrorEs(status, L"getEntity() failed"); });
  if (walk.iteratorStatus != Acad::eOk) {
    DvPrintErrorEs(walk.iteratorStatus, L"newIterator() failed");
    return -1;
  }
  return count;
}

Acad::ErrorStatus DvGetBlockRefName(const ads_name entity, CString& blockName) {
  AcDbObjectId id;
  // A failed conversion of the selection name is returned before anything is opened.
  Acad::ErrorStatus status = acdbGetObjectId(id, entity);
  if (status != Acad::eOk) {
    return status;
  }
  AcDbObjectPointer<AcDbBlockReference> blockRef(id, AcDb::kForRead);
  if (blockRef.openStatus() != Acad::eOk) {
    return blockRef.openStatus();
  }
  return DvGetBlockName(blockRef->blockTableRecord(), blockName);
}

Acad::ErrorStatus DvGetAttDefs(AcDbObjectId blockId, CStringArray* tags, CStringArray* prompts) {
  // A null array is skipped for each definition, so tags and prompts line up index by index only
  // when both arrays start equally filled.
  return visitAttDefsOfBlock(blockId, [tags, prompts](const AcDbAttributeDefinition& definition) {
    if (tags != nullptr) tags->Add(definition.tagConst());
    if (prompts != nullptr) prompts->Add(definition.promptConst());
  });
}

Acad::ErrorStatus DvGetAttDefMap(AcDbObjectId blockId, CMapStringToString& prompts) {
  return visitAttDefsOfBlock(blockId, [&prompts](const AcDbAttributeDefinition& definition) {
    prompts.SetAt(definition.tagConst(), definition.promptConst());
  });
}

bool DvBlkHasAttDef(const AcDbBlockReference* blockRef) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockRef->blockTableRecord(), AcDb::kForRead);
  if (block.openStatus() != Acad::eOk) {
    DvPrintErrorEs(block.openStatus(), L"[DvBlkHasAttDef] couldn't open the Block Table Record");
    return false;
  }
  return block->hasAttributeDefinitions();
}
