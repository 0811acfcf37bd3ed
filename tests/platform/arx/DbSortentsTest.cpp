// Draw order: the table of a block, made on demand, its moves and the moves it refuses.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "dbdict.h"
#include "sorttab.h"

namespace duvrak::dbtest {
namespace {

AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : list) {
    array.append(id);
  }
  return array;
}

class SortentsTest : public DatabaseTest {
 protected:
  SortentsTest() : a(addPlain(1)), b(addPlain(2)), c(addPlain(3)), d(addPlain(4)) {}

  Opened<AcDbSortentsTable> table(AcDb::OpenMode mode) {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    EXPECT_EQ(space->getSortentsTable(sortents, mode, true), Acad::eOk);
    return Opened<AcDbSortentsTable>(sortents);
  }
  AcDbObjectIdArray order() {
    AcDbObjectIdArray result;
    EXPECT_EQ(table(AcDb::kForRead)->getFullDrawOrder(result), Acad::eOk);
    return result;
  }

  AcDbObjectId a, b, c, d;
};

TEST_F(SortentsTest, IsMadeOnDemandInTheBlocksExtensionDictionary) {
  {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    EXPECT_EQ(space->getSortentsTable(sortents, AcDb::kForRead, false), Acad::eKeyNotFound);
  }
  EXPECT_EQ(table(AcDb::kForRead)->blockId(), db->modelSpaceId());
  auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
  EXPECT_FALSE(space->isWriteEnabled());
  auto dictionary = openAs<AcDbDictionary>(space->extensionDictionary(), AcDb::kForRead);
  AcDbObjectId tableId;
  EXPECT_EQ(dictionary->getAt(L"ACAD_SORTENTS", tableId), Acad::eOk);
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST_F(SortentsTest, MovesKeepTheOrderOfTheMovedAmongThemselves) {
  EXPECT_EQ(order(), ids({a, b, c, d}));
  ASSERT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({d, c})), Acad::eOk);
  EXPECT_EQ(order(), ids({c, d, a, b}));
  ASSERT_EQ(table(AcDb::kForWrite)->moveToTop(ids({c})), Acad::eOk);
  EXPECT_EQ(order(), ids({d, a, b, c}));
  ASSERT_EQ(table(AcDb::kForWrite)->moveAbove(ids({d}), b), Acad::eOk);
  EXPECT_EQ(order(), ids({a, b, d, c}));
  // New entities draw on top; erased ones drop out of the order.
  const AcDbObjectId e = addPlain(5);
  erase(a);
  EXPECT_EQ(order(), ids({b, d, c, e}));
  bool before = false;
  ASSERT_EQ(table(AcDb::kForRead)->firstEntityIsDrawnBeforeSecond(e, b, before), Acad::eOk);
  EXPECT_FALSE(before);
}

TEST_F(SortentsTest, ARelativeOrderIsSetWithinThePlacesTheEntitiesHold) {
  ASSERT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(ids({d, b})), Acad::eOk);
  EXPECT_EQ(order(), ids({a, d, c, b}));
  AcDbObjectIdArray some = ids({b, a, c});
  ASSERT_EQ(table(AcDb::kForRead)->getRelativeDrawOrder(some), Acad::eOk);
  EXPECT_EQ(some, ids({a, c, b}));
  EXPECT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(ids({a, a})), Acad::eInvalidInput);
  EXPECT_EQ(order(), ids({a, d, c, b}));
}

TEST_F(SortentsTest, RefusesForeignErasedAndNullIdsWithoutMovingAnything) {
  const AcDbObjectId block = addBlock(L"Altro");
  const AcDbObjectId foreign = addToBlock(block, std::make_unique<PlainEntity>());
  const AcDbObjectId erased = addPlain();
  erase(erased);
  struct Case {
    AcDbObjectId id;
    Acad::ErrorStatus expected;
  };
  for (const Case& refused : {Case{foreign, Acad::eNotInBlock}, Case{erased, Acad::eWasErased},
                              Case{AcDbObjectId(), Acad::eNullObjectId},
                              Case{db->layerZero(), Acad::eNotInBlock}}) {
    EXPECT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({d, refused.id})), refused.expected);
    EXPECT_EQ(table(AcDb::kForWrite)->moveToTop(ids({refused.id})), refused.expected);
    EXPECT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(ids({refused.id, a})), refused.expected);
  }
  EXPECT_EQ(order(), ids({a, b, c, d}));
}

}  // namespace
}  // namespace duvrak::dbtest
