/*
 * Defines the runtime class members of the two test entities, the container's way of owning other
 * entities, and the helpers of the DatabaseTest fixture. The constructor makes a new database the
 * host's working one, and the destructor puts the previous one back, so each test works against
 * its own database. Each add helper opens the owner for write, adds the new object, then releases
 * it from its unique_ptr and closes it, so the database holds it from then on. Helpers report
 * failures with EXPECT, because gtest's ASSERT macros can only be used in functions returning
 * void.
 */
#include "DbTestSupport.h"

namespace duvrak::dbtest {

ACRX_DXF_DEFINE_MEMBERS(PlainEntity, AcDbEntity, 0, 0, 0, DVTESTPLAIN, DUVRAKTEST);
ACRX_DXF_DEFINE_MEMBERS(ContainerEntity, AcDbEntity, 0, 0, 0, DVTESTCONTAINER, DUVRAKTEST);

// Needs the container to be in a database, otherwise eNoDatabase is returned, and it must be open
// for write. Only on success is the owner set to this container and the id recorded in mOwned, so
// that getOwnedObjectIds reports it. On failure mOwned stays as it was.
Acad::ErrorStatus ContainerEntity::appendOwned(AcDbObjectId& ownedId, AcDbEntity* owned) {
  if (database() == nullptr) {
    return Acad::eNoDatabase;
  }
  assertWriteEnabled();
  const Acad::ErrorStatus status = database()->addAcDbObject(ownedId, owned);
  if (status == Acad::eOk) {
    owned->setOwnerId(objectId());
    mOwned.append(ownedId);
  }
  return status;
}

// Appends to whatever ownedIds already holds; it does not clear the array first.
void ContainerEntity::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const { ownedIds.append(mOwned); }

DatabaseTest::DatabaseTest()
    : db(std::make_unique<AcDbDatabase>()), previousWorkingDatabase_(acdbHostApplicationServices()->workingDatabase()) {
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

DatabaseTest::~DatabaseTest() { acdbHostApplicationServices()->setWorkingDatabase(previousWorkingDatabase_); }

AcDbObjectId DatabaseTest::addToBlock(AcDbObjectId blockId, std::unique_ptr<AcDbEntity> entity) {
  auto block = openAs<AcDbBlockTableRecord>(blockId, AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity.get()), Acad::eOk);
  // After a successful append the database owns the entity, so it is released from the unique_ptr
  // and closed rather than deleted.
  entity.release()->close();
  return id;
}

AcDbObjectId DatabaseTest::addToModelSpace(std::unique_ptr<AcDbEntity> entity) {
  return addToBlock(db->modelSpaceId(), std::move(entity));
}

AcDbObjectId DatabaseTest::addContainer(int count, AcDbObjectIdArray& ownedIds) {
  const AcDbObjectId containerId = addToModelSpace(std::make_unique<ContainerEntity>());
  auto container = openAs<ContainerEntity>(containerId, AcDb::kForWrite);
  // The owned entities get the values 0 to count-1, and their ids are appended to ownedIds in that
  // order.
  for (int i = 0; i < count; ++i) {
    auto owned = std::make_unique<PlainEntity>(i);
    AcDbObjectId ownedId;
    EXPECT_EQ(container->appendOwned(ownedId, owned.get()), Acad::eOk);
    owned.release()->close();
    ownedIds.append(ownedId);
  }
  return containerId;
}

AcDbObjectId DatabaseTest::addLayer(const ACHAR* name, bool locked) {
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  Opened<AcDbLayerTable> layers(table);
  auto layer = std::make_unique<AcDbLayerTableRecord>();
  EXPECT_EQ(layer->setName(name), Acad::eOk);
  layer->setIsLocked(locked);
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer.get()), Acad::eOk);
  layer.release()->close();
  return id;
}

AcDbObjectId DatabaseTest::addBlock(const ACHAR* name) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  Opened<AcDbBlockTable> blocks(table);
  auto block = std::make_unique<AcDbBlockTableRecord>();
  EXPECT_EQ(block->setName(name), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(blocks->add(id, block.get()), Acad::eOk);
  block.release()->close();
  return id;
}

void DatabaseTest::erase(AcDbObjectId id, bool eraseIt) {
  // Opening with openErased set to true lets erase(id, false) reach an object that is already
  // erased in order to unerase it.
  auto object = openAs<AcDbObject>(id, AcDb::kForWrite, true);
  EXPECT_EQ(object->erase(eraseIt), Acad::eOk);
}

}  // namespace duvrak::dbtest
