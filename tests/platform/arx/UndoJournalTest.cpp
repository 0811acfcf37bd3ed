// The undo journal: steps, groups and marks undone back to exactly the drawing they started from
// (data, Xdata, extension dictionaries, owners, erased state, table records, draw order), and the
// undo refused while an object it needs is open.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "acutads.h"
#include "dbdict.h"
#include "dbxrecrd.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/UndoJournal.h"
#include "sorttab.h"

namespace duvrak::dbtest {

// Another class to hand an object over to.
class HandedOverEntity : public AcDbEntity {
 public:
  // A class other than PlainEntity, so after handOverTo the snapshot shows a different class name
  // in that slot and undo must bring PlainEntity back.
  ACRX_DECLARE_MEMBERS(HandedOverEntity);
  DUVRAK_DB_COPYABLE(HandedOverEntity)
};
ACRX_DXF_DEFINE_MEMBERS(HandedOverEntity, AcDbEntity, 0, 0, 0, DVTESTHANDEDOVER, DUVRAKTEST);

namespace {

// Writes each resbuf as its type code and a colon, adding the string for 1000 and 1001 and the
// integer for 1070; other codes show only the code. A chain made by setXData(id, 5) reads
// "1001:DVUNDO 1070:5 ".
std::wstring describeChain(const resbuf* chain) {
  std::wostringstream text;
  for (; chain != nullptr; chain = chain->rbnext) {
    text << chain->restype << L':';
    if (chain->restype == 1000 || chain->restype == 1001) {
      text << chain->resval.rstring;
    } else if (chain->restype == 1070) {
      text << chain->resval.rint;
    }
    text << L' ';
  }
  return text.str();
}

// Everything the journal must bring back, as text: each object of the first `slotCount` slots
// (class, owner, erased, Xdata, extension dictionary, reactors, plain value), and what the
// containers list (model-space entities, layers by name, the draw order).
std::wstring snapshot(AcDbDatabase& database, std::size_t slotCount) {
  duvrak::db::InternalReadScope reading;
  duvrak::db::DatabaseContent& content = database.content();
  std::wostringstream text;
  for (std::size_t index = 0; index < slotCount; ++index) {
    // Only slots below `slotCount` are described; callers pass the count from before a change, so
    // objects the change created do not appear and the before and after texts can be compared
    // directly.
    const AcDbObject* object = content.slotAt(index)->object.get();
    text << index << L' ' << object->isA()->name() << L" owner " << object->ownerId().asOldId()
         << (object->isErased() ? L" erased" : L"") << L" ext " << object->extensionDictionary().asOldId();
    // The Xdata chain returned here belongs to the caller, hence the acutRelRb right after it is
    // printed.
    resbuf* xdata = object->xData();
    text << L" xdata " << describeChain(xdata);
    acutRelRb(xdata);
    AcDbObjectIdArray reactors;
    object->getPersistentReactors(reactors);
    for (const AcDbObjectId& reactor : reactors) text << L" reactor " << reactor.asOldId();
    if (const auto* plain = PlainEntity::cast(object)) text << L" value " << plain->value();
    if (const auto* entity = AcDbEntity::cast(object)) text << L" layer " << entity->layerId().asOldId();
    text << L'\n';
  }
  const auto* space = AcDbBlockTableRecord::cast(duvrak::db::residentObject(database.modelSpaceId()));
  text << L"model space:";
  // Erased ids are left out of both listings, so only live entities and layer records count toward
  // the comparison.
  for (const AcDbObjectId& id : space->entityIds()) {
    if (!id.isErased()) text << L' ' << id.asOldId();
  }
  text << L"\nlayers:";
  const auto* layers = AcDbSymbolTable::cast(duvrak::db::residentObject(database.layerTableId()));
  for (const AcDbObjectId& id : layers->recordIds()) {
    if (!id.isErased()) text << L' ' << AcDbSymbolTableRecord::cast(duvrak::db::residentObject(id))->nameText();
  }
  text << L"\ndraw order:";
  const auto* dictionary = AcDbDictionary::cast(duvrak::db::residentObject(space->extensionDictionary()));
  AcDbObjectId sortentsId;
  // Draw order is printed only when the model space has a live extension dictionary holding an
  // ACAD_SORTENTS entry; otherwise the text after "draw order:" stays empty.
  if (dictionary != nullptr && !dictionary->isErased() &&
      dictionary->getAt(L"ACAD_SORTENTS", sortentsId) == Acad::eOk) {
    AcDbObjectIdArray order;
    AcDbSortentsTable::cast(duvrak::db::residentObject(sortentsId))->getFullDrawOrder(order);
    for (const AcDbObjectId& id : order) text << L' ' << id.asOldId();
  }
  return text.str();
}

class UndoJournalTest : public DatabaseTest {
 public:
  // Four plain entities with values 1 to 4, then the registered application, and only then the
  // journal is cleared, so none of this setup is a step and every test starts with stepCount 0.
  UndoJournalTest() : a(addPlain(1)), b(addPlain(2)), c(addPlain(3)), d(addPlain(4)) {
    // DVUNDO must be registered before setXData names it as the Xdata application.
    acdbRegApp(L"DVUNDO");
    journal().clear();
  }

  using DatabaseTest::addContainer;
  using DatabaseTest::addLayer;
  using DatabaseTest::addPlain;
  using DatabaseTest::erase;

  duvrak::db::UndoJournal& journal() { return db->undoJournal(); }
  std::size_t slots() const { return db->content().slotCount(); }
  // The slot count decides which objects are described; see snapshot.
  std::wstring state(std::size_t slotCount) { return snapshot(*db, slotCount); }

  void setValue(AcDbObjectId id, int value) { openAs<PlainEntity>(id, AcDb::kForWrite)->setValue(value); }
  void setXData(AcDbObjectId id, int value) {
    // The chain is the application name DVUNDO followed by one 1070 integer, and it is released
    // here after setXData has returned.
    resbuf* chain = acutBuildList(1001, L"DVUNDO", 1070, value, 0);
    EXPECT_EQ(openAs<AcDbObject>(id, AcDb::kForWrite)->setXData(chain), Acad::eOk);
    acutRelRb(chain);
  }
  void addXrecordInExtensionDictionary(AcDbObjectId id) {
    auto object = openAs<AcDbObject>(id, AcDb::kForWrite);
    // The extension dictionary must exist before it can be opened to receive the xrecord.
    ASSERT_EQ(object->createExtensionDictionary(), Acad::eOk);
    auto dictionary = openAs<AcDbDictionary>(object->extensionDictionary(), AcDb::kForWrite);
    auto xrecord = std::make_unique<AcDbXrecord>();
    AcDbObjectId xrecordId;
    ASSERT_EQ(dictionary->setAt(L"DATA", xrecord.get(), xrecordId), Acad::eOk);
    // The dictionary owns the xrecord only once setAt succeeds, so the pointer is released and
    // closed then; if an ASSERT returns early, unique_ptr deletes the xrecord instead.
    xrecord.release()->close();
  }
  void moveToBottom(AcDbObjectId id) {
    auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
    AcDbSortentsTable* sortents = nullptr;
    // The last argument creates the sortents table when the model space has none yet, which the
    // DrawOrder case relies on.
    ASSERT_EQ(space->getSortentsTable(sortents, AcDb::kForWrite, true), Acad::eOk);
    AcDbObjectIdArray moved;
    moved.append(id);
    EXPECT_EQ(sortents->moveToBottom(moved), Acad::eOk);
    sortents->close();
  }
  void handOverToOtherClass(AcDbObjectId id) {
    auto plain = openAs<PlainEntity>(id, AcDb::kForWrite);
    auto replacement = std::make_unique<HandedOverEntity>();
    // eObjectToBeDeleted is the expected outcome: the replacement takes over the id, and the old
    // object is left for the caller to delete.
    ASSERT_EQ(plain->handOverTo(replacement.get()), Acad::eObjectToBeDeleted);
    // Taking the pointer out of the open handle keeps it from being closed; the unique_ptr deletes
    // the old object at the end of the function instead.
    std::unique_ptr<AcDbObject> old(plain.release());
    replacement.release()->close();
  }

  // Plain entities holding the values 1, 2 and 3.
  AcDbObjectId a, b, c;
  AcDbObjectId d;  // handed over to another class
};

// One command's worth of changes.
struct UndoCase {
  const char* name;
  std::function<void(UndoJournalTest&)> change;
};

// Each case makes one kind of change as a single step; every case must change the snapshot or add
// slots, which the first test asserts.
const UndoCase kUndoCases[] = {
    {"Creation", [](UndoJournalTest& t) { t.addPlain(9); }},
    {"Change", [](UndoJournalTest& t) { t.setValue(t.b, 20); }},
    {"RepeatedChangesInOneStep",
     [](UndoJournalTest& t) {
       // Two value changes and an Xdata change to the same object in one step must still undo back
       // to the value 2 and no Xdata.
       t.setValue(t.b, 20);
       t.setValue(t.b, 21);
       t.setXData(t.b, 5);
     }},
    {"Erasure", [](UndoJournalTest& t) { t.erase(t.a); }},
    {"ErasureOfANewObject", [](UndoJournalTest& t) { t.erase(t.addPlain(7)); }},
    {"XData", [](UndoJournalTest& t) { t.setXData(t.c, 42); }},
    {"ExtensionDictionary", [](UndoJournalTest& t) { t.addXrecordInExtensionDictionary(t.b); }},
    {"LayerRecord", [](UndoJournalTest& t) { t.addLayer(L"NEW"); }},
    {"DrawOrder", [](UndoJournalTest& t) { t.moveToBottom(t.c); }},
    {"ContainerWithOwnedEntities",
     [](UndoJournalTest& t) {
       AcDbObjectIdArray owned;
       t.addContainer(3, owned);
     }},
    {"HandOverToAnotherClass", [](UndoJournalTest& t) { t.handOverToOtherClass(t.d); }},
};

void PrintTo(const UndoCase& undoCase, std::ostream* out) { *out << undoCase.name; }

std::wstring wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

class UndoOneStepTest : public UndoJournalTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoOneStepTest, UndoingTheStepRestoresTheDrawingExactly) {
  const std::size_t before = slots();
  const std::wstring original = state(before);
  GetParam().change(*this);
  journal().stepBoundary(L"CHANGE");
  // Guards against a case that leaves the drawing as it was, which would make the restore check
  // below prove nothing.
  ASSERT_TRUE(state(before) != original || slots() > before) << "the change changed nothing";

  std::vector<std::wstring> undone;
  ASSERT_EQ(journal().undoSteps(1, &undone), Acad::eOk);
  EXPECT_EQ(state(before), original);
  EXPECT_EQ(undone, std::vector<std::wstring>{L"CHANGE"});
  // Whatever the step created is erased and gone from its containers.
  for (std::size_t index = before; index < slots(); ++index) {
    EXPECT_TRUE(db->content().slotAt(index)->object->isErased()) << index;
  }
  EXPECT_EQ(journal().stepCount(), 0u);
}

// Two step boundaries inside a group still make one step, so undoing a single step must take back
// the case together with the extra value change and creation.
TEST_P(UndoOneStepTest, InAGroupWithTheOtherCasesEveryStepComesBack) {
  const std::size_t before = slots();
  const std::wstring original = state(before);
  journal().beginGroup(L"GROUP");
  GetParam().change(*this);
  journal().stepBoundary(L"FIRST");
  setValue(c, 77);
  addPlain(8);
  journal().stepBoundary(L"SECOND");
  ASSERT_EQ(journal().endGroup(), Acad::eOk);
  EXPECT_EQ(journal().stepCount(), 1u);

  ASSERT_EQ(journal().undoSteps(1), Acad::eOk);
  EXPECT_EQ(state(before), original);
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoOneStepTest, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

class UndoStepsTest : public UndoJournalTest {
 protected:
  // Runs every case as a step of its own; the drawing before each step.
  std::vector<std::wstring> runAllCases(std::size_t slotCount) {
    std::vector<std::wstring> before;
    for (const UndoCase& undoCase : kUndoCases) {
      before.push_back(state(slotCount));
      undoCase.change(*this);
      journal().stepBoundary(wide(undoCase.name));
    }
    return before;
  }
};

TEST_F(UndoStepsTest, SingleStepsComeBackOneByOneInReverseOrder) {
  const std::size_t before = slots();
  const std::vector<std::wstring> states = runAllCases(before);
  ASSERT_EQ(journal().stepCount(), std::size(kUndoCases));
  // Counts down from the last step: with the 11 cases, the first undo must name
  // "HandOverToAnotherClass" and return to states[10], and the last must return to states[0].
  for (std::size_t step = states.size(); step > 0; --step) {
    std::vector<std::wstring> undone;
    ASSERT_EQ(journal().undoSteps(1, &undone), Acad::eOk);
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_EQ(undone[0], wide(kUndoCases[step - 1].name));
    EXPECT_EQ(state(before), states[step - 1]) << kUndoCases[step - 1].name;
  }
}

TEST_F(UndoStepsTest, UndoingMoreStepsThanThereAreUndoesEverything) {
  const std::size_t before = slots();
  const std::vector<std::wstring> states = runAllCases(before);
  std::vector<std::wstring> undone;
  // Asking for 1000 steps undoes all 11 and names each of them in `undone`.
  ASSERT_EQ(journal().undoSteps(1000, &undone), Acad::eOk);
  EXPECT_EQ(undone.size(), std::size(kUndoCases));
  EXPECT_EQ(state(before), states.front());
  // With nothing left the call still succeeds and appends no name, so the list keeps its 11
  // entries.
  EXPECT_EQ(journal().undoSteps(1, &undone), Acad::eOk);
  EXPECT_EQ(undone.size(), std::size(kUndoCases));
}

// The mark goes after step ONE, so back undoes THREE and then TWO, leaving `a` at 10 and removing
// the mark.
TEST_F(UndoStepsTest, BackReturnsToTheLastMarkAndRemovesIt) {
  const std::size_t before = slots();
  setValue(a, 10);
  journal().stepBoundary(L"ONE");
  ASSERT_EQ(journal().mark(), Acad::eOk);
  const std::wstring atMark = state(before);
  setValue(a, 11);
  journal().stepBoundary(L"TWO");
  addPlain(5);
  erase(b);
  journal().stepBoundary(L"THREE");

  std::vector<std::wstring> undone;
  ASSERT_EQ(journal().back(&undone), Acad::eOk);
  EXPECT_EQ(state(before), atMark);
  EXPECT_EQ(undone, (std::vector<std::wstring>{L"THREE", L"TWO"}));
  EXPECT_FALSE(journal().hasMark());
  // Without a mark, back undoes everything.
  ASSERT_EQ(journal().back(), Acad::eOk);
  EXPECT_EQ(journal().stepCount(), 0u);
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 1);
}

TEST_F(UndoStepsTest, MarksAreCrossedByUndoSteps) {
  setValue(a, 10);
  journal().stepBoundary();
  ASSERT_EQ(journal().mark(), Acad::eOk);
  setValue(a, 11);
  journal().stepBoundary();
  // Two steps reach back past the mark; it is removed with them, and `a` returns to 1.
  ASSERT_EQ(journal().undoSteps(2), Acad::eOk);
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 1);
  EXPECT_FALSE(journal().hasMark());
}

// The changes after the last boundary, including the still open group, form the first step undone:
// `a` goes back to the 10 of the finished step, `b` to its original 2, and the group is closed.
TEST_F(UndoStepsTest, UnfinishedChangesAndOpenGroupsAreTheFirstStepUndone) {
  setValue(a, 10);
  journal().stepBoundary();
  journal().beginGroup();
  setValue(a, 11);
  setValue(b, 12);
  ASSERT_EQ(journal().undoSteps(1), Acad::eOk);
  EXPECT_FALSE(journal().isGroupOpen());
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 10);
  EXPECT_EQ(openAs<PlainEntity>(b, AcDb::kForRead)->value(), 2);
}

TEST_F(UndoStepsTest, RefusalsLeaveEverythingAsItIs) {
  // Each refusal below leaves the journal as it was: ending a group that was never begun, undoing
  // zero steps, and marking inside an open group.
  EXPECT_EQ(journal().endGroup(), Acad::eNotInGroup);
  EXPECT_EQ(journal().undoSteps(0), Acad::eInvalidInput);
  journal().beginGroup();
  EXPECT_EQ(journal().mark(), Acad::eAlreadyInGroup);
  EXPECT_EQ(journal().endGroup(), Acad::eOk);

  setValue(a, 10);
  journal().stepBoundary();
  {
    // While `a` is open, for read or for write, the undo is refused with a status naming the open
    // mode, and neither the value nor the step count moves.
    auto reading = openAs<PlainEntity>(a, AcDb::kForRead);
    EXPECT_EQ(journal().undoSteps(1), Acad::eWasOpenForRead);
  }
  {
    auto writing = openAs<PlainEntity>(a, AcDb::kForWrite);
    EXPECT_EQ(journal().undoSteps(1), Acad::eWasOpenForWrite);
  }
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 10);
  EXPECT_EQ(journal().stepCount(), 1u);
  // Once both handles have gone out of scope the same undo succeeds.
  EXPECT_EQ(journal().undoSteps(1), Acad::eOk);
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 1);
}

TEST_F(UndoStepsTest, UndoneCreationsLeaveTheirTablesAndBlocks) {
  const AcDbObjectId layerId = addLayer(L"TEMP");
  const AcDbObjectId entityId = addPlain(4);
  journal().stepBoundary();
  ASSERT_EQ(journal().undoSteps(1), Acad::eOk);

  EXPECT_TRUE(layerId.isErased());
  EXPECT_TRUE(entityId.isErased());
  auto layers = openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForRead);
  EXPECT_FALSE(layers->has(L"TEMP"));
  EXPECT_FALSE(layers->has(layerId));
  auto space = openAs<AcDbBlockTableRecord>(db->modelSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* iterator = nullptr;
  // The arguments start at the beginning and do not skip erased entities, so the loop checks that
  // the entity is gone from the block's list and not only erased.
  ASSERT_EQ(space->newIterator(iterator, true, false), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> entities(iterator);
  for (; !entities->done(); entities->step(true, false)) {
    EXPECT_NE(entities->objectId(), entityId);
  }
  // The name is free again.
  layers.reset();
  EXPECT_FALSE(addLayer(L"TEMP").isNull());
}

// Changes made while the journal is off are not kept, and neither is anything before the
// stepBoundary: the only step holds the change from 11 to 12, so undoing up to 5 steps ends at 11.
TEST_F(UndoStepsTest, TurnedOffTheJournalKeepsNothing) {
  setValue(a, 10);
  journal().setEnabled(false);
  setValue(a, 11);
  journal().stepBoundary();
  EXPECT_EQ(journal().stepCount(), 0u);
  journal().setEnabled(true);
  setValue(a, 12);
  journal().stepBoundary();
  ASSERT_EQ(journal().undoSteps(5), Acad::eOk);
  EXPECT_EQ(openAs<PlainEntity>(a, AcDb::kForRead)->value(), 11);
}

}  // namespace
}  // namespace duvrak::dbtest
