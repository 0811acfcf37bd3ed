// ads names: conversion with ids, the walk of acdbEntLast / acdbEntNext in creation order,
// acdbEntDel, and acdbRegApp.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

#include "DbTestSupport.h"
#include "adscodes.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::dbtest {
namespace {

using AdsNameTest = DatabaseTest;

AcDbObjectId idOf(const ads_name name) {
  AcDbObjectId id;
  EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
  return id;
}

// Every entity acdbEntNext reaches from `start` (from the first one when null).
std::vector<AcDbObjectId> walkFrom(const AcDbObjectId& start) {
  std::vector<AcDbObjectId> seen;
  ads_name current = {0, 0};
  if (!start.isNull()) {
    acdbGetAdsName(current, start);
  }
  ads_name next;
  while (acdbEntNext(current, next) == RTNORM) {
    seen.push_back(idOf(next));
    current[0] = next[0];
    current[1] = next[1];
  }
  return seen;
}

TEST_F(AdsNameTest, NamesAndIdsConvertBothWays) {
  const AcDbObjectId id = addPlain();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
  EXPECT_EQ(idOf(name), id);
  EXPECT_EQ(acdbGetAdsName(name, AcDbObjectId()), Acad::eNullObjectId);

  AcDbObjectId found;
  ads_name unknownDatabase = {1, 0x1234};
  EXPECT_EQ(acdbGetObjectId(found, unknownDatabase), Acad::eInvalidAdsName);
  ads_name pastTheEnd = {1000000, name[1]};
  EXPECT_EQ(acdbGetObjectId(found, pastTheEnd), Acad::eInvalidAdsName);
  ads_name null = {0, 0};
  EXPECT_EQ(acdbGetObjectId(found, null), Acad::eInvalidAdsName);
  EXPECT_TRUE(found.isNull());
}

// A drawing made after a closed one often takes its place in memory; the closed one's names must
// still name nothing rather than the new drawing's objects of the same creation numbers.
TEST(AdsNames, NamesOfAClosedDrawingNameNothingInTheOneThatTakesItsPlace) {
  alignas(AcDbDatabase) std::byte storage[sizeof(AcDbDatabase)];
  auto* closed = new (storage) AcDbDatabase();
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, closed->modelSpaceId()), Acad::eOk);
  closed->~AcDbDatabase();

  auto* following = new (storage) AcDbDatabase();
  AcDbObjectId found;
  EXPECT_EQ(acdbGetObjectId(found, name), Acad::eInvalidAdsName);
  EXPECT_TRUE(found.isNull());
  following->~AcDbDatabase();
}

// Objects are held in chunks of slots: ids made early still name their objects once many chunks
// were added, and names and the walk find every entity across the chunks' edges.
TEST_F(AdsNameTest, NamesAndTheWalkReachEveryEntityOfALargeDrawing) {
  std::vector<AcDbObjectId> entities;
  std::vector<AcDbObject*> objects;
  for (int i = 0; i < 7000; ++i) {
    entities.push_back(addPlain(i));
    objects.push_back(duvrak::db::residentObject(entities.back()));
  }
  for (std::size_t i = 0; i < entities.size(); ++i) {
    ASSERT_EQ(duvrak::db::residentObject(entities[i]), objects[i]) << i;
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, entities[i]), Acad::eOk);
    ASSERT_EQ(idOf(name), entities[i]) << i;
  }
  EXPECT_EQ(walkFrom(AcDbObjectId()), entities);
  EXPECT_EQ(walkFrom(entities[4095]), std::vector<AcDbObjectId>(entities.begin() + 4096, entities.end()));
}

TEST_F(AdsNameTest, EntNextFollowsCreationOrderOverModelAndPaperSpace) {
  const AcDbObjectId first = addPlain();
  const AcDbObjectId paper = addToBlock(db->paperSpaceId(), std::make_unique<PlainEntity>());
  const AcDbObjectId block = addBlock(L"Definizione");
  addToBlock(block, std::make_unique<PlainEntity>());  // not a drawing entity
  const AcDbObjectId erased = addPlain();
  const AcDbObjectId last = addPlain();
  erase(erased);
  EXPECT_EQ(walkFrom(AcDbObjectId()), (std::vector<AcDbObjectId>{first, paper, last}));
  // From an erased entity the walk goes on from where it was.
  EXPECT_EQ(walkFrom(erased), std::vector<AcDbObjectId>{last});
}

TEST_F(AdsNameTest, EntNextStepsThroughAContainersOwnEntities) {
  const AcDbObjectId before = addPlain();
  AcDbObjectIdArray owned;
  const AcDbObjectId container = addContainer(3, owned);
  const AcDbObjectId after = addPlain();
  erase(owned[1]);
  EXPECT_EQ(walkFrom(before), (std::vector<AcDbObjectId>{container, owned[0], owned[2], after}));
  EXPECT_EQ(walkFrom(owned[0]), (std::vector<AcDbObjectId>{owned[2], after}));
}

TEST_F(AdsNameTest, EntitiesMadeAfterTheNotedLastOneFollowIt) {
  addPlain();
  ads_name noted;
  ASSERT_EQ(acdbEntLast(noted), RTNORM);
  const std::vector<AcDbObjectId> made = {addPlain(), addPlain(), addPlain()};
  EXPECT_EQ(walkFrom(idOf(noted)), made);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(idOf(last), made.back());
  // Subentities are not main entities: the container is the last one.
  AcDbObjectIdArray owned;
  const AcDbObjectId container = addContainer(2, owned);
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(idOf(last), container);
}

TEST_F(AdsNameTest, EmptyDrawingsAndNoWorkingDatabaseGiveRTERROR) {
  ads_name name;
  EXPECT_EQ(acdbEntLast(name), RTERROR);
  EXPECT_EQ(acdbEntNext(nullptr, name), RTERROR);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  if (acdbHostApplicationServices()->workingDatabase() == nullptr) {
    EXPECT_EQ(acdbRegApp(L"ZONA"), RTERROR);
  }
}

TEST_F(AdsNameTest, EntDelErasesAndRestores) {
  const AcDbObjectId id = addPlain();
  ads_name name;
  acdbGetAdsName(name, id);
  ASSERT_EQ(acdbEntDel(name), RTNORM);
  EXPECT_TRUE(id.isErased());
  ads_name last;
  EXPECT_EQ(acdbEntLast(last), RTERROR);
  ASSERT_EQ(acdbEntDel(name), RTNORM);
  EXPECT_FALSE(id.isErased());

  const AcDbObjectId locked = addLayer(L"Bloccato", true);
  {
    auto entity = openAs<AcDbEntity>(id, AcDb::kForWrite);
    ASSERT_EQ(entity->setLayer(locked), Acad::eOk);
  }
  EXPECT_EQ(acdbEntDel(name), RTERROR);
  EXPECT_FALSE(id.isErased());
}

TEST_F(AdsNameTest, RegAppRegistersOnceAndRefusesInvalidNames) {
  EXPECT_EQ(acdbRegApp(L"Zavotrek"), RTNORM);
  EXPECT_EQ(acdbRegApp(L"ZAVOTREK"), RTNORM);
  EXPECT_EQ(acdbRegApp(L"no*good"), RTERROR);
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
  Opened<AcDbRegAppTable> apps(table);
  EXPECT_TRUE(apps->has(L"zavotrek"));
  std::unique_ptr<AcDbRegAppTableIterator> iterator;
  AcDbRegAppTableIterator* raw = nullptr;
  ASSERT_EQ(apps->newIterator(raw), Acad::eOk);
  iterator.reset(raw);
  int count = 0;
  for (; !iterator->done(); iterator->step()) {
    ++count;
  }
  EXPECT_EQ(count, 2);  // ACAD and Zavotrek
}

}  // namespace
}  // namespace duvrak::dbtest
