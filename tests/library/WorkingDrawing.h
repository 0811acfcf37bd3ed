// A fresh drawing made the working database for a test, with helpers to add entities, layers and
// blocks to it and to open what it holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "acadstrc.h"
#include "dbapserv.h"
#include "dbmain.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace duvrak::test {

class WorkingDrawing : public ::testing::Test {
 protected:
  WorkingDrawing() : previous_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  ~WorkingDrawing() override { acdbHostApplicationServices()->setWorkingDatabase(previous_); }

  AcDbDatabase& db() { return *db_; }

  // Appends the entity to the block (model space by default), closes it and gives its id.
  AcDbObjectId add(std::unique_ptr<AcDbEntity> entity, AcDbObjectId blockId = AcDbObjectId::kNull) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId.isNull() ? db_->modelSpaceId() : blockId, AcDb::kForWrite);
    EXPECT_EQ(block.openStatus(), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    return id;
  }

  AcDbObjectId addLayer(const ACHAR* name, bool locked = false) {
    AcDbLayerTable* opened = nullptr;
    EXPECT_EQ(db_->getLayerTable(opened, AcDb::kForWrite), Acad::eOk);
    AcDbObjectPointer<AcDbLayerTable> layers;
    layers.acquire(opened);
    auto layer = std::make_unique<AcDbLayerTableRecord>();
    layer->setName(name);
    layer->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, layer.get()), Acad::eOk);
    layer.release()->close();
    return id;
  }

  AcDbObjectId addBlock(const ACHAR* name) {
    AcDbBlockTable* opened = nullptr;
    EXPECT_EQ(db_->getBlockTable(opened, AcDb::kForWrite), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTable> blocks;
    blocks.acquire(opened);
    auto block = std::make_unique<AcDbBlockTableRecord>();
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(blocks->add(id, block.get()), Acad::eOk);
    block.release()->close();
    return id;
  }

  // The ids of the block's entities that are not erased, in order.
  AcDbObjectIdArray liveEntities(AcDbObjectId blockId) {
    AcDbObjectIdArray ids;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    for (const AcDbObjectId& id : block->entityIds()) {
      AcDbEntityPointer entity(id, AcDb::kForRead);
      if (entity.openStatus() == Acad::eOk) ids.append(id);
    }
    return ids;
  }

 private:
  std::unique_ptr<AcDbDatabase> db_ = std::make_unique<AcDbDatabase>();
  AcDbDatabase* previous_;
};

}  // namespace duvrak::test
