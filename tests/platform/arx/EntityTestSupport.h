// A drawing for entity tests: a database with its default drawing, the working database while it
// lives, with helpers to put entities in model space or in a new block, and to add layers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "dbapserv.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbsymtb.h"

namespace duvrak::test {

class EntityDrawing {
 public:
  EntityDrawing() : mPrevious(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
  }
  ~EntityDrawing() { acdbHostApplicationServices()->setWorkingDatabase(mPrevious); }
  EntityDrawing(const EntityDrawing&) = delete;
  EntityDrawing& operator=(const EntityDrawing&) = delete;

  AcDbDatabase& database() { return mDatabase; }

  // Appends the new entity to the block (model space by default) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId blockId = AcDbObjectId::kNull) {
    AcDbBlockTableRecord* block = nullptr;
    const AcDbObjectId target = blockId.isNull() ? mDatabase.modelSpaceId() : blockId;
    EXPECT_EQ(acdbOpenObject(block, target, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    block->close();
    return id;
  }

  // A new block of that name with its base point, holding the entities (each closed).
  AcDbObjectId defineBlock(const ACHAR* name, std::initializer_list<AcDbEntity*> entities,
                           const AcGePoint3d& origin = AcGePoint3d::kOrigin) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(mDatabase.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    record->setOrigin(origin);
    AcDbObjectId blockId;
    EXPECT_EQ(table->add(blockId, record), Acad::eOk);
    record->close();
    table->close();
    for (AcDbEntity* entity : entities) append(entity, blockId);
    return blockId;
  }

  AcDbObjectId addLayer(const ACHAR* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(mDatabase.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

 private:
  AcDbDatabase mDatabase{true, true};
  AcDbDatabase* mPrevious;
};

// Opens an entity for the life of the holder.
template <class T>
class Opened {
 public:
  Opened(AcDbObjectId id, AcDb::OpenMode mode) { mStatus = acdbOpenObject(mEntity, id, mode); }
  ~Opened() {
    if (mEntity != nullptr) mEntity->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  Acad::ErrorStatus status() const { return mStatus; }
  T* operator->() const { return mEntity; }
  T& operator*() const { return *mEntity; }
  T* get() const { return mEntity; }

 private:
  T* mEntity = nullptr;
  Acad::ErrorStatus mStatus;
};

inline ::testing::AssertionResult sameBox(const AcDbExtents& actual, const AcGePoint3d& min, const AcGePoint3d& max,
                                          double tol = 1e-9) {
  if (actual.minPoint().distanceTo(min) <= tol && actual.maxPoint().distanceTo(max) <= tol) {
    return ::testing::AssertionSuccess();
  }
  const AcGePoint3d a = actual.minPoint();
  const AcGePoint3d b = actual.maxPoint();
  return ::testing::AssertionFailure() << "box (" << a.x << ", " << a.y << ", " << a.z << ")-(" << b.x << ", " << b.y
                                       << ", " << b.z << ") expected (" << min.x << ", " << min.y << ", " << min.z
                                       << ")-(" << max.x << ", " << max.y << ", " << max.z << ")";
}

}  // namespace duvrak::test
