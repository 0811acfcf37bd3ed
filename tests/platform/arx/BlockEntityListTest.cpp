// A block's entity list through appends, cancel and undo: each state comes back exactly (erased
// entities included, in order), whatever copies of the record share, and appends after an undo
// land right after what came back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DbTestSupport.h"
#include "duvrak/UndoJournal.h"

namespace duvrak::dbtest {
namespace {

using Ids = std::vector<AcDbObjectId>;

Ids joined(Ids first, const Ids& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class BlockEntityListTest : public DatabaseTest {
 protected:
  BlockEntityListTest() {
    addPlain(1);
    addPlain(2);
    journal().clear();
  }

  duvrak::db::UndoJournal& journal() { return db->undoJournal(); }

  Ids spaceIds() { return openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead)->entityIds(); }

  // What an iterator over model space visits, erased entities included.
  Ids iteratedIds() {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(space->newIterator(raw, true, false), Acad::eOk);
    std::unique_ptr<AcDbBlockTableRecordIterator> iterator(raw);
    Ids visited;
    for (; !iterator->done(); iterator->step(true, false)) visited.push_back(iterator->objectId());
    return visited;
  }

  // `count` new entities, one model-space open each, as separate commands would add them.
  Ids addEach(int count) {
    Ids added;
    for (int index = 0; index < count; ++index) added.push_back(addPlain(index));
    return added;
  }

  // `count` new entities in one write open of model space.
  Ids addInOneOpen(int count) {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForWrite);
    Ids added;
    for (int index = 0; index < count; ++index) {
      auto entity = std::make_unique<PlainEntity>(index);
      AcDbObjectId id;
      EXPECT_EQ(space->appendAcDbEntity(id, entity.get()), Acad::eOk);
      entity.release()->close();
      added.push_back(id);
    }
    return added;
  }

  void undoOne() { ASSERT_EQ(journal().undoSteps(1), Acad::eOk); }
};

TEST_F(BlockEntityListTest, UndoOfAppendsPutsTheListBackAndLaterAppendsFollowIt) {
  struct Case {
    const char* name;
    bool grouped;
    int count;
  };
  const Case cases[] = {{"one append", false, 1},
                        {"appends in one open", false, 40},
                        {"group of many appends", true, 300}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const Ids before = spaceIds();
    if (each.grouped) journal().beginGroup(L"GROUP");
    const Ids added = each.grouped ? addEach(each.count) : addInOneOpen(each.count);
    if (each.grouped) {
      ASSERT_EQ(journal().endGroup(), Acad::eOk);
    }
    journal().stepBoundary(L"ADD");
    EXPECT_EQ(spaceIds(), joined(before, added));

    undoOne();
    EXPECT_EQ(spaceIds(), before);
    EXPECT_EQ(iteratedIds(), before);
    for (const AcDbObjectId& id : added) EXPECT_TRUE(id.isErased());

    const Ids later = addEach(2);
    journal().stepBoundary(L"LATER");
    EXPECT_EQ(spaceIds(), joined(before, later));
    EXPECT_EQ(iteratedIds(), joined(before, later));
  }
}

TEST_F(BlockEntityListTest, AppendEraseAndUndoComeBackStepByStep) {
  const Ids base = spaceIds();
  const Ids first = addEach(2);
  journal().stepBoundary(L"FIRST");
  erase(base[0]);
  const Ids second = addEach(1);
  journal().stepBoundary(L"SECOND");
  const Ids withFirst = joined(base, first);
  EXPECT_EQ(spaceIds(), joined(withFirst, second));

  undoOne();
  EXPECT_EQ(spaceIds(), withFirst);
  EXPECT_FALSE(base[0].isErased());
  EXPECT_TRUE(second[0].isErased());

  undoOne();
  EXPECT_EQ(spaceIds(), base);
  for (const AcDbObjectId& id : first) EXPECT_TRUE(id.isErased());
}

// Earlier steps' before-images still hold the list when a later step is undone: the next append
// must not show through them, and undoing past it must still come back exactly.
TEST_F(BlockEntityListTest, AppendsBetweenUndosKeepEveryEarlierStateExact) {
  const Ids base = spaceIds();
  const Ids a = addEach(2);
  journal().stepBoundary(L"A");
  const Ids b = addEach(2);
  journal().stepBoundary(L"B");
  addEach(2);
  journal().stepBoundary(L"C");

  undoOne();
  const Ids withB = joined(joined(base, a), b);
  EXPECT_EQ(spaceIds(), withB);
  const Ids z = addInOneOpen(3);
  journal().stepBoundary(L"Z");
  EXPECT_EQ(spaceIds(), joined(withB, z));

  undoOne();
  EXPECT_EQ(spaceIds(), withB);
  ASSERT_EQ(journal().undoSteps(2), Acad::eOk);
  EXPECT_EQ(spaceIds(), base);
  EXPECT_EQ(journal().stepCount(), 0u);
}

TEST_F(BlockEntityListTest, CancelledOpenTakesBackItsAppends) {
  const Ids before = spaceIds();
  {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForWrite);
    auto entity = std::make_unique<PlainEntity>(7);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, entity.get()), Acad::eOk);
    entity.release()->close();
    EXPECT_EQ(space->entityIds().size(), before.size() + 1);
    EXPECT_EQ(space.release()->cancel(), Acad::eOk);
  }
  EXPECT_EQ(spaceIds(), before);
  const Ids later = addEach(1);
  EXPECT_EQ(spaceIds(), joined(before, later));
}

// A copy of the record keeps the list it was made with while the block grows, and the block,
// put back from the copy, grows again from there without changing the copy.
TEST_F(BlockEntityListTest, CopiesKeepTheirOwnList) {
  const Ids before = spaceIds();
  std::unique_ptr<AcDbObject> copy = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead)->cloneData();
  const auto& copyRecord = static_cast<const AcDbBlockTableRecord&>(*copy);
  const Ids added = addInOneOpen(50);
  EXPECT_EQ(Ids(copyRecord.entityIds()), before);
  EXPECT_EQ(spaceIds(), joined(before, added));

  {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForWrite);
    space->assertWriteEnabled();
    space->restoreData(copyRecord);
  }
  EXPECT_EQ(spaceIds(), before);
  const Ids later = addEach(2);
  EXPECT_EQ(spaceIds(), joined(before, later));
  EXPECT_EQ(Ids(copyRecord.entityIds()), before);
}

// A view taken before appends keeps its length and its ids while the store grows and moves.
TEST_F(BlockEntityListTest, ViewStaysValidWhileTheBlockGrows) {
  auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForWrite);
  const duvrak::db::EntityIdView view = space->entityIds();
  const Ids before = view;
  for (int index = 0; index < 2000; ++index) {
    auto entity = std::make_unique<PlainEntity>(index);
    ASSERT_EQ(space->appendAcDbEntity(entity.get()), Acad::eOk);
    entity.release()->close();
  }
  ASSERT_EQ(view.size(), before.size());
  EXPECT_EQ(Ids(view.begin(), view.end()), before);
  EXPECT_EQ(space->entityIds().size(), before.size() + 2000);
}

}  // namespace
}  // namespace duvrak::dbtest
