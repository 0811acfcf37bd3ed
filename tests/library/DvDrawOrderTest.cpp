// Draw order: entities sent to the bottom or the top of their block, SORTENTS forced for the move
// and given back afterwards, and the moves the draw-order table refuses.
#include "DvDrawOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvSysVars.h"
#include "dbdict.h"
#include "duvrak/SystemVariableHooks.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

AcDbObjectIdArray idArray(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

class DvDrawOrderTest : public DrawingTest {
 protected:
  DvDrawOrderTest() {
    for (int i = 0; i < 4; ++i) mLines.push_back(append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
  }
  ~DvDrawOrderTest() override {
    duvrak::clearSystemVariableFailures();
    DvSetVarInt(L"SORTENTS", 127);
  }

  // The third argument true creates the table if the block has none, so calling this can add a
  // table; tests that check for a missing table call hasDrawOrderTable instead, which passes
  // false.
  std::vector<AcDbObjectId> drawOrder(AcDbObjectId blockId) const {
    Opened<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    AcDbSortentsTable* table = nullptr;
    EXPECT_EQ(block->getSortentsTable(table, AcDb::kForRead, true), Acad::eOk);
    AcDbObjectIdArray order;
    table->getFullDrawOrder(order);
    table->close();
    std::vector<AcDbObjectId> ids;
    // Copies the AcDbObjectIdArray into a vector so EXPECT_EQ can compare it with mLines or an
    // expected vector and print both on failure.
    for (int i = 0; i < order.length(); ++i) ids.push_back(order[i]);
    return ids;
  }
  // Returns false when the block has no table or it cannot be opened, and closes the table only
  // after a successful open.
  bool hasDrawOrderTable(AcDbObjectId blockId) const {
    Opened<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    AcDbSortentsTable* table = nullptr;
    if (block->getSortentsTable(table, AcDb::kForRead, false) != Acad::eOk) return false;
    table->close();
    return true;
  }
  // Builds the exact transcript line a refused move prints, e.g. "*** Error: DvSendObjBT
  // es=<number> (eNotInBlock)" followed by a newline, with the status given both as its number and
  // as its text.
  static CString errorLine(Acad::ErrorStatus status) {
    CString line;
    line.Format(L"*** Error: DvSendObjBT es=%d (%s)\n", static_cast<int>(status), acadErrorStatusText(status));
    return line;
  }

  // Ids of the four lines appended by the constructor, in draw order 0 to 3.
  std::vector<AcDbObjectId> mLines;
};

// moved and order are indexes into mLines; order is the whole expected draw order of model space
// after the move, not just the moved part.
struct MoveCase {
  const char* name;
  int sortentsBefore;
  int mode;
  std::vector<int> moved;
  std::vector<int> order;
};

class DvSendObjBTTest : public DvDrawOrderTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DvSendObjBTTest, MovesTheEntitiesAndGivesSortentsBack) {
  const MoveCase& c = GetParam();
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", c.sortentsBefore), RTNORM);
  AcDbObjectIdArray moved;
  for (int index : c.moved) moved.append(mLines[index]);
  EXPECT_TRUE(DvSendObjBT(moved, c.mode));

  std::vector<AcDbObjectId> expected;
  for (int index : c.order) expected.push_back(mLines[index]);
  EXPECT_EQ(drawOrder(db()->modelSpaceId()), expected);
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), c.sortentsBefore);
  EXPECT_EQ(mInput.transcript(), L"");
}

INSTANTIATE_TEST_SUITE_P(Moves, DvSendObjBTTest,
                         ::testing::Values(MoveCase{"ToTheBottom", 0, kDvToBottom, {2, 3}, {2, 3, 0, 1}},
                                           MoveCase{"ToTheTop", 0, kDvToTop, {1, 0}, {2, 3, 0, 1}},
                                           MoveCase{"SomeBitsSet", 5, kDvToBottom, {3}, {3, 0, 1, 2}},
                                           MoveCase{"AllBitsSet", 127, kDvToTop, {0}, {1, 2, 3, 0}}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(DvDrawOrderTest, AnEmptyArrayLeavesSortentsAlone) {
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", 3), RTNORM);
  EXPECT_FALSE(DvSendObjBT(AcDbObjectIdArray(), kDvToTop));
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 3);
  EXPECT_FALSE(hasDrawOrderTable(db()->modelSpaceId()));
}

TEST_F(DvDrawOrderTest, AnotherModeMovesNothingButMakesTheTable) {
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", 0), RTNORM);
  // 2 is neither kDvToTop nor kDvToBottom: the call still returns true and creates the table, but
  // the move is refused with eInvalidInput and the order stays 0 to 3.
  EXPECT_TRUE(DvSendObjBT(idArray({mLines[3]}), 2));
  EXPECT_EQ(mInput.transcript(), errorLine(Acad::eInvalidInput).GetString());
  EXPECT_TRUE(hasDrawOrderTable(db()->modelSpaceId()));
  EXPECT_EQ(drawOrder(db()->modelSpaceId()), mLines);
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 0);
}

TEST_F(DvDrawOrderTest, EntitiesOfAnotherBlockAreRefusedByTheFirstOnesTable) {
  const AcDbObjectId blockId = addBlock(L"ZV_ALTRO");
  const AcDbObjectId inBlock = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), blockId);
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", 0), RTNORM);
  // The table is taken from the first entity's block, model space; the second line belongs to
  // ZV_ALTRO, so the whole move is refused with eNotInBlock and no line moves.
  EXPECT_TRUE(DvSendObjBT(idArray({mLines[2], inBlock}), kDvToBottom));
  EXPECT_EQ(mInput.transcript(), errorLine(Acad::eNotInBlock).GetString());
  EXPECT_EQ(drawOrder(db()->modelSpaceId()), mLines);
  EXPECT_FALSE(hasDrawOrderTable(blockId));
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 0);
}

TEST_F(DvDrawOrderTest, AFirstEntityThatCannotBeOpenedMovesNothingSilently) {
  {
    Opened<AcDbEntity> first(mLines[0], AcDb::kForWrite);
    ASSERT_EQ(first->erase(), Acad::eOk);
  }
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", 1), RTNORM);
  // When the first entity cannot be opened the call returns false, prints nothing, and never
  // forces SORTENTS, which stays 1.
  EXPECT_FALSE(DvSendObjBT(idArray({mLines[0], mLines[1]}), kDvToTop));
  EXPECT_EQ(mInput.transcript(), L"");
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 1);
}

TEST_F(DvDrawOrderTest, TheTableIsTheOwnerBlocksOnly) {
  {
    Opened<AcDbEntity> line(mLines[0], AcDb::kForRead);
    // The returned table is opened for write and belongs to the caller, which has to close it.
    AcDbSortentsTable* table = DvGetSortentsTable(line.get());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isWriteEnabled());
    EXPECT_EQ(table->blockId(), db()->modelSpaceId());
    table->close();
  }
  // A line that was never added to a database has no owner block, so no table is returned.
  const AcDbLine unowned(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(DvGetSortentsTable(&unowned), nullptr);
}

TEST_F(DvDrawOrderTest, ASortentsThatCannotBeReadIsNeitherForcedNorOverwritten) {
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", 5), RTNORM);
  duvrak::failSystemVariableReads(L"SORTENTS");
  EXPECT_TRUE(DvSendObjBT(idArray({mLines[1]}), kDvToTop));
  EXPECT_EQ(drawOrder(db()->modelSpaceId()), (std::vector<AcDbObjectId>{mLines[0], mLines[2], mLines[3], mLines[1]}));
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 5);

  duvrak::failSystemVariableReads(L"sortents");
  DvForceSortents();
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), 5);
}

struct ForceCase {
  int before;
  int after;
};

class DvForceSortentsTest : public DvDrawOrderTest, public ::testing::WithParamInterface<ForceCase> {};

// In every case the expected value equals before OR 127, e.g. 96 | 127 = 127, so bits already set
// are kept and every missing bit up to 127 is added.
TEST_P(DvForceSortentsTest, AddsEveryDrawOrderBit) {
  ASSERT_EQ(DvSetVarInt(L"SORTENTS", GetParam().before), RTNORM);
  DvForceSortents();
  EXPECT_EQ(DvGetVarInt(L"SORTENTS"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Values, DvForceSortentsTest,
                         ::testing::Values(ForceCase{0, 127}, ForceCase{96, 127}, ForceCase{127, 127}));

}  // namespace
