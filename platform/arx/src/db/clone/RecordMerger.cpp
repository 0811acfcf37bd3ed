/*
 * Maps the layers, linetypes, text styles and blocks that copies from another database refer to
 * onto destination records of the same name, and creates a record when no such name exists.
 * mergeRecord does this for layers, linetypes and text styles. A null id or an id already in the
 * destination is returned unchanged. A source id already in the mapping returns its earlier
 * result. Otherwise the record is found by name or added, and the pair goes into the id mapping,
 * so a repeated request costs one lookup. Blocks take their own path: a new definition is mapped
 * before its entities are copied through the ObjectCloner. mergeReferences handles each copy: it
 * registers the copy's Xdata applications, then points its layer, linetype, text style or block at
 * destination records.
 */
#include "db/clone/RecordMerger.h"

#include "acutads.h"
#include "db/clone/CopyFamilies.h"
#include "db/undo/ObjectStateAccess.h"
#include "dbents.h"
#include "dbmtext.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/Utf.h"
#include "dxf/drawing/KeptContent.h"
#include "sorttab.h"

namespace duvrak::db {

namespace {

// Xdata group code of the item that names an application; registerApplications looks only at items
// of this code.
constexpr int kXDataApplication = 1001;

// A symbol table of a database opened for write, closed when it goes.
struct OpenTable {
  // Null when the open did not give a table; callers check this before adding.
  AcDbSymbolTable* table = nullptr;
  explicit OpenTable(AcDbObjectId tableId) { acdbOpenObject(table, tableId, AcDb::kForWrite); }
  // Closing in the destructor releases the write open on every return path of the caller.
  ~OpenTable() {
    if (table != nullptr) table->close();
  }
  // Not copyable, so the table is closed once.
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;
};

}  // namespace

// Holds references only, so both databases and the mapping must outlive the merger.
RecordMerger::RecordMerger(AcDbDatabase& source, AcDbDatabase& destination, AcDbIdMapping& idMap,
                           AcDb::DuplicateRecordCloning drc)
    : mSource(source), mDestination(destination), mIdMap(idMap), mDrc(drc) {}

template <class Adjust>
AcDbObjectId RecordMerger::mergeRecord(AcDbObjectId sourceRecordId, AcDbObjectId destinationTableId, Adjust adjust) {
  // A null id, or an id that already belongs to the destination, needs no merging.
  if (sourceRecordId.isNull() || sourceRecordId.database() == &mDestination) {
    return sourceRecordId;
  }
  // A source record met before returns the same result, so many entities on one layer add or look
  // up that layer only once.
  if (const AcDbObjectId mapped = mIdMap.valueOf(sourceRecordId); !mapped.isNull()) {
    return mapped;
  }
  InternalReadScope reading;
  const auto* record = AcDbSymbolTableRecord::cast(residentObject(sourceRecordId));
  const auto* destinationTable = AcDbSymbolTable::cast(residentObject(destinationTableId));
  // Ids that do not resolve to a record and a table, or a record of a third database, give a null
  // id; callers then fall back, for example to layer 0.
  if (record == nullptr || destinationTable == nullptr || record->database() != &mSource) {
    return {};
  }
  // Matching is by name only; the existing record's other properties are not compared.
  const AcDbObjectId existing = destinationTable->findRecord(record->nameText());
  if (!existing.isNull()) {
    // Mapped with isCloned false, because this record was not made by the merge, whatever the
    // duplicate rule.
    mIdMap.assign(AcDbIdPair(sourceRecordId, existing, false));
    // Only kDrcReplace overwrites the existing record with the source's data; under any other rule
    // it stays as it is.
    if (mDrc == AcDb::kDrcReplace) {
      AcDbObject* target = nullptr;
      if (DatabaseContent::openObject(target, existing, AcDb::kForWrite, false, record->isA(), false) == Acad::eOk) {
        // The destination record's own extension dictionary is saved before restoreData and set
        // back after it, so the record keeps its own dictionary.
        const AcDbObjectId keptDictionary = target->extensionDictionary();
        target->assertWriteEnabled();
        target->restoreData(*record);
        ObjectStateAccess::setExtensionDictionary(*target, keptDictionary);
        // adjust runs after the data is replaced, because the copied data carries source ids, such
        // as a layer's linetype, that must be remapped.
        adjust(static_cast<AcDbSymbolTableRecord&>(*target));
        target->close();
        duvrak::dxf::copyKeptFlagBits(sourceRecordId, existing);
      }
    }
    return existing;
  }
  // No record of that name exists: a detached copy of the source data is made, and its extension
  // dictionary is cleared because that dictionary belongs to the source.
  std::unique_ptr<AcDbObject> copy = record->cloneData();
  ObjectStateAccess::setExtensionDictionary(*copy, AcDbObjectId());
  auto* recordCopy = static_cast<AcDbSymbolTableRecord*>(copy.get());
  adjust(*recordCopy);
  // adjust has already run, so a layer's linetype is merged before the layer table is opened for
  // write here.
  OpenTable table(destinationTableId);
  AcDbObjectId copyId;
  // On a failed open or add, the unique_ptr frees the copy and nothing is mapped.
  if (table.table == nullptr || table.table->add(copyId, recordCopy) != Acad::eOk) {
    return {};
  }
  // After a successful add the table holds the record; release drops the unique_ptr's hold and
  // close ends the write open.
  copy.release()->close();
  // Mapped with isCloned true, because this record was made by the merge.
  mIdMap.assign(AcDbIdPair(sourceRecordId, copyId, true));
  duvrak::dxf::copyKeptFlagBits(sourceRecordId, copyId);
  return copyId;
}

// Linetype records carry no ids to remap here.
AcDbObjectId RecordMerger::linetype(AcDbObjectId sourceLinetypeId) {
  return mergeRecord(sourceLinetypeId, mDestination.linetypeTableId(), [](AcDbSymbolTableRecord&) {});
}

// The layer's linetype is merged first. If that gives a null id, including when the layer had
// none, the layer takes the destination's Continuous linetype instead of keeping a source id.
AcDbObjectId RecordMerger::layer(AcDbObjectId sourceLayerId) {
  return mergeRecord(sourceLayerId, mDestination.layerTableId(), [this](AcDbSymbolTableRecord& record) {
    auto& layer = static_cast<AcDbLayerTableRecord&>(record);
    const AcDbObjectId linetypeId = linetype(layer.linetypeObjectId());
    layer.setLinetypeObjectId(!linetypeId.isNull() ? linetypeId : mDestination.continuousLinetype());
  });
}

// Text style records carry no ids to remap here.
AcDbObjectId RecordMerger::textStyle(AcDbObjectId sourceStyleId) {
  return mergeRecord(sourceStyleId, mDestination.textStyleTableId(), [](AcDbSymbolTableRecord&) {});
}

// Runs the same early checks as mergeRecord, but a block is never refreshed: under either
// duplicate rule, an existing block of the same name is used as it is.
AcDbObjectId RecordMerger::block(AcDbObjectId sourceBlockId, ObjectCloner& cloner) {
  if (sourceBlockId.isNull() || sourceBlockId.database() == &mDestination) {
    return sourceBlockId;
  }
  if (const AcDbObjectId mapped = mIdMap.valueOf(sourceBlockId); !mapped.isNull()) {
    return mapped;
  }
  InternalReadScope reading;
  const auto* sourceBlock = AcDbBlockTableRecord::cast(residentObject(sourceBlockId));
  const auto* blocks = AcDbBlockTable::cast(residentObject(mDestination.blockTableId()));
  if (sourceBlock == nullptr || blocks == nullptr || sourceBlock->database() != &mSource) {
    return {};
  }
  // A block of the same name already here is the one used: its definition stands.
  if (const AcDbObjectId existing = blocks->findRecord(sourceBlock->nameText()); !existing.isNull()) {
    mIdMap.assign(AcDbIdPair(sourceBlockId, existing, false));
    return existing;
  }
  // The new definition takes name, origin, comments and path name from the source; it has no
  // entities until copyBlockEntities runs.
  auto definition = std::make_unique<AcDbBlockTableRecord>();
  definition->setName(sourceBlock->nameText().c_str());
  definition->setOrigin(sourceBlock->origin());
  const ACHAR* text = nullptr;
  sourceBlock->comments(text);
  definition->setComments(text);
  sourceBlock->pathName(text);
  definition->setPathName(text);
  copyObjectBase(*sourceBlock, *definition);
  registerApplications(*sourceBlock);
  AcDbObjectId definitionId;
  {
    OpenTable table(mDestination.blockTableId());
    if (table.table == nullptr || table.table->add(definitionId, definition.get()) != Acad::eOk) {
      return {};
    }
  }
  AcDbBlockTableRecord* added = definition.release();
  // Mapped before its entities are copied: they may refer to it.
  mIdMap.assign(AcDbIdPair(sourceBlockId, definitionId, true));
  mIdMap.untranslatedKeys().push_back(sourceBlockId);
  // The definition stays open for write while its entities are appended, and is closed only
  // afterwards.
  copyBlockEntities(sourceBlockId, *added, cloner);
  added->close();
  return definitionId;
}

Acad::ErrorStatus RecordMerger::copyBlockEntities(AcDbObjectId sourceBlockId, AcDbBlockTableRecord& destination,
                                                  ObjectCloner& cloner, std::vector<AcDbObjectId>* copies) {
  // The copy stops at the first entity that fails and returns that status; entities copied before
  // it stay in the destination block.
  InternalReadScope reading;
  auto* sourceBlock = AcDbBlockTableRecord::cast(residentObject(sourceBlockId));
  if (sourceBlock == nullptr) {
    return Acad::eInvalidInput;
  }
  // In draw order when the block has one, so that the copies draw as the source did.
  AcDbObjectIdArray order;
  AcDbSortentsTable* sortents = nullptr;
  if (sourceBlock->getSortentsTable(sortents, AcDb::kForRead, false) == Acad::eOk) {
    sortents->getFullDrawOrder(order);
    sortents->close();
  } else {
    // Without a sort table, the block's own entity order is used, with erased entities skipped.
    for (const AcDbObjectId& id : sourceBlock->entityIds()) {
      if (!id.isErased()) order.append(id);
    }
  }
  for (const AcDbObjectId& id : order) {
    const AcDbObject* entity = residentObject(id);
    // An id with no resident object is skipped instead of failing the whole block.
    if (entity == nullptr) {
      continue;
    }
    AcDbObjectId copyId;
    const Acad::ErrorStatus status = cloner.clone(
        *entity,
        [&destination](AcDbObject* copy, AcDbObjectId& newId) {
          return destination.appendAcDbEntity(newId, static_cast<AcDbEntity*>(copy));
        },
        false, copyId);
    if (status != Acad::eOk) {
      return status;
    }
    if (copies != nullptr) {
      copies->push_back(copyId);
    }
  }
  return Acad::eOk;
}

void RecordMerger::registerApplications(const AcDbObject& object) {
  resbuf* xdata = object.xData();
  if (xdata == nullptr) {
    return;
  }
  // Walks the whole Xdata chain; the chain from xData is released once, after the loop.
  for (const resbuf* item = xdata; item != nullptr; item = item->rbnext) {
    if (item->restype != kXDataApplication || item->resval.rstring == nullptr) {
      continue;
    }
    // The table is looked up on each item, so a name added earlier in the walk is found and not
    // added twice.
    const auto* applications = AcDbSymbolTable::cast(residentObject(mDestination.regAppTableId()));
    if (applications == nullptr || !applications->findRecord(item->resval.rstring).isNull()) {
      continue;
    }
    auto application = std::make_unique<AcDbRegAppTableRecord>();
    // A name the record rejects is skipped, and the rest of the chain is still registered.
    if (application->setName(item->resval.rstring) != Acad::eOk) {
      continue;
    }
    OpenTable table(mDestination.regAppTableId());
    if (table.table != nullptr && table.table->add(application.get()) == Acad::eOk) {
      application.release()->close();
    }
  }
  acutRelRb(xdata);
}

void RecordMerger::mergeReferences(AcDbObject& copy, const AcDbObject& source, ObjectCloner& cloner) {
  InternalReadScope reading;
  // Applications are registered for every copy, entity or not; the rest applies only to entities.
  registerApplications(copy);
  auto* entity = AcDbEntity::cast(&copy);
  if (entity == nullptr) {
    return;
  }
  const AcDbObjectId layerId = layer(entity->layerId());
  // A layer that does not merge falls back to the destination's layer 0, so the entity is not left
  // on a source layer.
  entity->setLayer(!layerId.isNull() ? layerId : mDestination.layerZero(), false);
  // A linetype that does not merge leaves the copy's linetype unchanged.
  if (const AcDbObjectId linetypeId = linetype(entity->linetypeId()); !linetypeId.isNull()) {
    entity->setLinetype(linetypeId, false);
  }
  // At most one of text, multiline text or block reference applies; other entities have no style
  // or block to retarget.
  if (auto* text = AcDbText::cast(&copy)) {
    if (const AcDbObjectId styleId = textStyle(text->textStyle()); !styleId.isNull()) {
      text->setTextStyle(styleId);
    }
  } else if (auto* mtext = AcDbMText::cast(&copy)) {
    if (const AcDbObjectId styleId = textStyle(mtext->textStyle()); !styleId.isNull()) {
      mtext->setTextStyle(styleId);
    }
  } else if (auto* reference = AcDbBlockReference::cast(&copy)) {
    // Merging the referenced block can copy its whole definition, including nested blocks.
    AcDbObjectId blockId = block(reference->blockTableRecord(), cloner);
    // When the block does not resolve, the block name kept for the source reference is looked up
    // in the destination; an empty kept name leaves the reference unchanged.
    if (blockId.isNull()) {
      const auto* blocks = AcDbBlockTable::cast(residentObject(mDestination.blockTableId()));
      const std::string kept = duvrak::dxf::keptBlockName(source.objectId());
      if (blocks != nullptr && !kept.empty()) blockId = blocks->findRecord(fromUtf8(kept));
    }
    if (!blockId.isNull()) {
      reference->setBlockTableRecord(blockId);
    }
  }
}

}  // namespace duvrak::db
