// What the drawing-database tests share: a fresh database made the working one, small entity
// classes (a plain one and a container owning others), and helpers to add and open objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "dbapserv.h"
#include "dbmain.h"
#include "dbsymtb.h"

namespace duvrak::dbtest {

// A plain entity with one value.
class PlainEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(PlainEntity);
  DUVRAK_DB_COPYABLE(PlainEntity)

  PlainEntity() = default;
  explicit PlainEntity(int value) : mValue(value) {}

  int value() const {
    assertReadEnabled();
    return mValue;
  }
  void setValue(int value) {
    assertWriteEnabled();
    mValue = value;
  }

 private:
  int mValue = 0;
};

// An entity owning other entities (as a polyline owns its vertices).
class ContainerEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(ContainerEntity);
  DUVRAK_DB_COPYABLE(ContainerEntity)

  // Adds `owned` (new) to the database as this entity's own; the container must be resident.
  Acad::ErrorStatus appendOwned(AcDbObjectId& ownedId, AcDbEntity* owned);
  void getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const override;

 private:
  AcDbObjectIdArray mOwned;
};

// A database of its own, the working one while the test runs.
class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest();
  ~DatabaseTest() override;

  // Appends a new entity to model space (or `blockId`) and closes it; its id.
  AcDbObjectId addToModelSpace(std::unique_ptr<AcDbEntity> entity);
  AcDbObjectId addToBlock(AcDbObjectId blockId, std::unique_ptr<AcDbEntity> entity);
  AcDbObjectId addPlain(int value = 0) { return addToModelSpace(std::make_unique<PlainEntity>(value)); }
  // A container in model space with `count` plain entities of its own; their ids in `ownedIds`.
  AcDbObjectId addContainer(int count, AcDbObjectIdArray& ownedIds);
  // A new layer with the flags given; its id.
  AcDbObjectId addLayer(const ACHAR* name, bool locked = false);
  // Erases the object (or unerases it with false).
  void erase(AcDbObjectId id, bool eraseIt = true);
  // A new block definition; its id.
  AcDbObjectId addBlock(const ACHAR* name);

  std::unique_ptr<AcDbDatabase> db;

 private:
  AcDbDatabase* previousWorkingDatabase_;
};

// Closes an open object when it goes.
struct CloseObject {
  void operator()(AcDbObject* object) const {
    if (object != nullptr) {
      object->close();
    }
  }
};
template <class T>
using Opened = std::unique_ptr<T, CloseObject>;

// Opens the object (as T); a failed open fails the test.
template <class T>
Opened<T> openAs(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  T* object = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(object, id, mode, openErased);
  EXPECT_EQ(status, Acad::eOk) << acadErrorStatusText(status);
  return Opened<T>(object);
}

}  // namespace duvrak::dbtest
