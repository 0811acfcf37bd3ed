// Draw order: the table of a block, made on demand, its moves and the moves it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_set>
#include <vector>

#include "DbTestSupport.h"
#include "dbdict.h"
#include "duvrak/UndoJournal.h"
#include "sorttab.h"

namespace duvrak::dbtest {
namespace {

// Builds an AcDbObjectIdArray from a braced list, for comparison with getFullDrawOrder.
AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : list) {
    array.append(id);
  }
  return array;
}

class SortentsTest : public DatabaseTest {
 protected:
  // The members are built in declaration order, so a, b, c and d are added in that order and the
  // draw order starts as a, b, c, d.
  SortentsTest() : a(addPlain(1)), b(addPlain(2)), c(addPlain(3)), d(addPlain(4)) {}

  // Model space is opened for read only. The last argument makes the table on the first call if it
  // is missing. Every caller uses the result as a temporary, so it lives only until the end of its
  // statement.
  Opened<AcDbSortentsTable> table(AcDb::OpenMode mode) {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    EXPECT_EQ(space->getSortentsTable(sortents, mode, true), Acad::eOk);
    return Opened<AcDbSortentsTable>(sortents);
  }
  // The full draw order runs from the first drawn (bottom) to the last drawn (top).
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
    // Without the create flag, a block that has no table yet gives eKeyNotFound.
    EXPECT_EQ(space->getSortentsTable(sortents, AcDb::kForRead, false), Acad::eKeyNotFound);
  }
  EXPECT_EQ(table(AcDb::kForRead)->blockId(), db->modelSpaceId());
  auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
  // The table was made while model space was open for read only.
  EXPECT_FALSE(space->isWriteEnabled());
  auto dictionary = openAs<AcDbDictionary>(space->extensionDictionary(), AcDb::kForRead);
  AcDbObjectId tableId;
  EXPECT_EQ(dictionary->getAt(L"ACAD_SORTENTS", tableId), Acad::eOk);
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST_F(SortentsTest, MovesKeepTheOrderOfTheMovedAmongThemselves) {
  EXPECT_EQ(order(), ids({a, b, c, d}));
  // The moved entities keep their current order, c before d, not the listed order d, c, so a, b,
  // c, d becomes c, d, a, b.
  ASSERT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({d, c})), Acad::eOk);
  EXPECT_EQ(order(), ids({c, d, a, b}));
  ASSERT_EQ(table(AcDb::kForWrite)->moveToTop(ids({c})), Acad::eOk);
  EXPECT_EQ(order(), ids({d, a, b, c}));
  // d goes right above b: d, a, b, c becomes a, b, d, c.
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
  // d and b hold the 2nd and 4th places. These places are filled in the listed order, d then b, so
  // a, b, c, d becomes a, d, c, b.
  ASSERT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(ids({d, b})), Acad::eOk);
  EXPECT_EQ(order(), ids({a, d, c, b}));
  AcDbObjectIdArray some = ids({b, a, c});
  // Sorts the given array by the current draw order: b, a, c becomes a, c, b.
  ASSERT_EQ(table(AcDb::kForRead)->getRelativeDrawOrder(some), Acad::eOk);
  EXPECT_EQ(some, ids({a, c, b}));
  // Listing a twice is refused and nothing changes.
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
                              Case{AcDbObjectId(), Acad::eNullObjectId}, Case{db->layerZero(), Acad::eNotInBlock}}) {
    // Even when listed with the valid d, a refused id fails the whole call with its status.
    // layerZero is a database object but not in this block.
    EXPECT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({d, refused.id})), refused.expected);
    EXPECT_EQ(table(AcDb::kForWrite)->moveToTop(ids({refused.id})), refused.expected);
    EXPECT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(ids({refused.id, a})), refused.expected);
  }
  EXPECT_EQ(order(), ids({a, b, c, d}));
}

TEST_F(SortentsTest, SeveralEntitiesListedInMixedOrderMoveToTheBottomAndTopTogether) {
  const AcDbObjectId e = addPlain(5);
  const AcDbObjectId f = addPlain(6);
  // From a, b, c, d, e, f, the three moved keep their order b, d, f at the bottom, and a, c, e
  // follow.
  ASSERT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({f, b, d})), Acad::eOk);
  EXPECT_EQ(order(), ids({b, d, f, a, c, e}));
  ASSERT_EQ(table(AcDb::kForWrite)->moveToTop(ids({a, f, b})), Acad::eOk);
  // From b, d, f, a, c, e, the moved go to the top in their current order b, f, a, behind d, c, e.
  EXPECT_EQ(order(), ids({d, c, e, b, f, a}));
  // A move that lists an entity twice moves it once.
  ASSERT_EQ(table(AcDb::kForWrite)->moveToBottom(ids({a, c, a})), Acad::eOk);
  EXPECT_EQ(order(), ids({c, a, d, e, b, f}));
  AcDbObjectIdArray some = ids({f, d, c});
  ASSERT_EQ(table(AcDb::kForRead)->getRelativeDrawOrder(some), Acad::eOk);
  EXPECT_EQ(some, ids({c, d, f}));
}

// Moves, additions, erasures and relative orders in a long run, each checked against the order
// a plain list gives.
TEST_F(SortentsTest, ALongRunOfChangesKeepsTheOrderAPlainListGives) {
  // Models the draw order, bottom first, and is compared with the table after every step. The
  // fixed seed repeats the run exactly.
  std::vector<AcDbObjectId> expected{a, b, c, d};
  std::mt19937 random(7);
  const auto pick = [&random](std::size_t count) {
    // A uniform index from 0 to count - 1.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  // Up to count distinct entities, drawn at random from the model.
  const auto someOf = [&](std::size_t count) {
    std::vector<AcDbObjectId> chosen = expected;
    std::shuffle(chosen.begin(), chosen.end(), random);
    chosen.resize(std::min(count, chosen.size()));
    return chosen;
  };
  const auto toArray = [](const std::vector<AcDbObjectId>& list) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : list) array.append(id);
    return array;
  };
  // The entities of `expected` in `moved` taken out, in their order, and put back at `place`.
  const auto splice = [&](const std::vector<AcDbObjectId>& moved, auto place) {
    const std::unordered_set<AcDbObjectId> moving(moved.begin(), moved.end());
    std::vector<AcDbObjectId> taken;
    std::vector<AcDbObjectId> others;
    for (const AcDbObjectId& id : expected) (moving.count(id) != 0 ? taken : others).push_back(id);
    // place receives the list without the moved entities and returns the position to insert them
    // at.
    auto at = place(others);
    others.insert(at, taken.begin(), taken.end());
    expected = others;
  };
  for (int step = 0; step < 300; ++step) {
    const std::size_t action = pick(6);
    // An entity is added whenever fewer than 3 remain, so later steps always find three to pick.
    // Action 1 erases only above 6 entities and otherwise falls through to the relative-order
    // branch.
    if (action == 0 || expected.size() < 3) {
      expected.push_back(addPlain(step));
    } else if (action == 1 && expected.size() > 6) {
      const std::size_t gone = pick(expected.size());
      erase(expected[gone]);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gone));
    } else if (action == 2 || action == 3) {
      const std::vector<AcDbObjectId> moved = someOf(1 + pick(4));
      const bool toBottom = action == 2;
      ASSERT_EQ(toBottom ? table(AcDb::kForWrite)->moveToBottom(toArray(moved))
                         : table(AcDb::kForWrite)->moveToTop(toArray(moved)),
                Acad::eOk);
      // The bottom is the front of the list and the top is its end.
      splice(moved, [toBottom](std::vector<AcDbObjectId>& others) { return toBottom ? others.begin() : others.end(); });
    } else if (action == 4) {
      std::vector<AcDbObjectId> chosen = someOf(3);
      // The last of three distinct picks is the target; the other two are moved.
      const AcDbObjectId target = chosen.back();
      chosen.pop_back();
      const bool above = pick(2) == 0;
      ASSERT_EQ(above ? table(AcDb::kForWrite)->moveAbove(toArray(chosen), target)
                      : table(AcDb::kForWrite)->moveBelow(toArray(chosen), target),
                Acad::eOk);
      splice(chosen, [&](std::vector<AcDbObjectId>& others) {
        const auto found = std::find(others.begin(), others.end(), target);
        // Above puts the moved entities after the target in the list; below puts them at the
        // target's place.
        return above ? std::next(found) : found;
      });
    } else {
      const std::vector<AcDbObjectId> listed = someOf(3);
      ASSERT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(toArray(listed)), Acad::eOk);
      std::size_t next = 0;
      // Each place held by a listed entity takes the next listed entity, in the listed order.
      for (AcDbObjectId& place : expected) {
        if (std::find(listed.begin(), listed.end(), place) != listed.end()) place = listed[next++];
      }
    }
    ASSERT_EQ(order(), toArray(expected)) << "after step " << step;
    const std::size_t first = pick(expected.size());
    const std::size_t second = pick(expected.size());
    bool before = false;
    ASSERT_EQ(table(AcDb::kForRead)->firstEntityIsDrawnBeforeSecond(expected[first], expected[second], before),
              Acad::eOk);
    // Drawn before means an earlier place in the model; a pair with the same index must give
    // false.
    EXPECT_EQ(before, first < second) << "after step " << step;
  }
}

// Each entity moved right above the one moved before it, at one place in the order and below it,
// as a drawing's order is brought back when it is read: the places between two keys run out and
// the order is numbered afresh, more than once, without changing it.
TEST_F(SortentsTest, ManyMovesIntoOnePlaceKeepTheOrder) {
  std::vector<AcDbObjectId> chain;
  for (int step = 0; step < 150; ++step) chain.push_back(addPlain(10 + step));
  AcDbObjectId previous = a;
  for (const AcDbObjectId& moved : chain) {
    // Each entity goes right above the previous one, starting at a, so after this loop all 150 sit
    // between a and b, in chain order.
    ASSERT_EQ(table(AcDb::kForWrite)->moveAbove(ids({moved}), previous), Acad::eOk);
    previous = moved;
  }
  for (const AcDbObjectId& moved : chain) {
    // Each goes right below d, after those already moved there, which gives a, b, c, the chain, d.
    ASSERT_EQ(table(AcDb::kForWrite)->moveBelow(ids({moved}), d), Acad::eOk);
  }
  AcDbObjectIdArray expected = ids({a, b, c});
  for (const AcDbObjectId& moved : chain) expected.append(moved);
  expected.append(d);
  EXPECT_EQ(order(), expected);
}

// In a block of a few thousand entities, moves, relative orders and additions each in an undo step of their own,
// then undone one by one: each undo gives back exactly the order before its step, however the
// before-images share the table's entries.
TEST_F(SortentsTest, EachUndoneStepGivesBackTheOrderOfALargeBlock) {
  // 3000 entities, and the journal is cleared so that undo reaches back no further than the 40
  // steps.
  for (int value = 0; value < 3000; ++value) addPlain(value);
  duvrak::db::UndoJournal& journal = db->undoJournal();
  journal.clear();
  std::mt19937 random(5);
  // orders[k] is the draw order after step k, and orders[0] is the order before any step.
  std::vector<AcDbObjectIdArray> orders{order()};
  for (int step = 0; step < 40; ++step) {
    const AcDbObjectIdArray present = orders.back();
    AcDbObjectIdArray moved;
    // The three picks may repeat; a move lists a repeated entity only once in effect.
    for (int count = 0; count < 3; ++count) moved.append(present[static_cast<int>(random() % present.length())]);
    switch (step % 5) {
      case 0: ASSERT_EQ(table(AcDb::kForWrite)->moveToTop(moved), Acad::eOk); break;
      case 1: ASSERT_EQ(table(AcDb::kForWrite)->moveToBottom(moved), Acad::eOk); break;
      case 2:
        addPlain(step);
        ASSERT_EQ(table(AcDb::kForWrite)->moveToTop(moved), Acad::eOk);
        break;
      case 3: {
        // A thousand entities shuffled among the places they hold, in one change.
        std::vector<AcDbObjectId> listed(present.begin() + step, present.begin() + step + 1000);
        std::shuffle(listed.begin(), listed.end(), random);
        AcDbObjectIdArray relative;
        for (const AcDbObjectId& id : listed) relative.append(id);
        ASSERT_EQ(table(AcDb::kForWrite)->setRelativeDrawOrder(relative), Acad::eOk);
        break;
      }
      default: {
        AcDbObjectId target = moved[0];
        while (moved.contains(target)) target = present[static_cast<int>(random() % present.length())];
        ASSERT_EQ(table(AcDb::kForWrite)->moveAbove(moved, target), Acad::eOk);
      }
    }
    // Closes the step, so each undoSteps(1) below undoes exactly one change.
    journal.stepBoundary(L"STEP");
    orders.push_back(order());
    // Every step must change the order; a step that changes nothing would make its undo check pass
    // without testing anything.
    ASSERT_NE(orders.back(), orders[orders.size() - 2]) << "step " << step << " changed nothing";
  }
  for (std::size_t undone = 1; undone < orders.size(); ++undone) {
    ASSERT_EQ(journal.undoSteps(1), Acad::eOk);
    // After k undos the order must equal the one recorded before the k-th step from the end,
    // ending at orders[0].
    ASSERT_EQ(order(), orders[orders.size() - 1 - undone]) << undone << " steps undone";
  }
}

}  // namespace
}  // namespace duvrak::dbtest
