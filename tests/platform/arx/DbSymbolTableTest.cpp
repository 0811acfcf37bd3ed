// Symbol tables: the records every drawing has, look-ups without case, name rules, iteration
// past erased records, and a block's entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DbTestSupport.h"
#include "acutmem.h"

namespace duvrak::dbtest {
namespace {

using duvrak::test::PrintTo;
using SymbolTableTest = DatabaseTest;

// One case: the suffix the name generator gives the test, the record name to look up (in a case
// that differs from one record to the next), and the look-up function for the table that holds it.
struct DefaultRecord {
  const char* name;
  const ACHAR* record;
  Acad::ErrorStatus (*has)(AcDbDatabase&, const ACHAR*, AcDbObjectId&);
};

// Opens the database's table of type Table for read and asks it for the record by name. A failed
// open is returned as it is, and getAt's status becomes the result.
template <class Table>
Acad::ErrorStatus lookUp(AcDbDatabase& db, const ACHAR* name, AcDbObjectId& id) {
  Table* table = nullptr;
  const Acad::ErrorStatus status = db.getSymbolTable(table, AcDb::kForRead);
  if (status != Acad::eOk) {
    return status;
  }
  // Opened closes the table when lookUp returns, after getAt has filled id, so no table stays open
  // for the tests that later open it for write.
  Opened<Table> opened(table);
  return opened->getAt(name, id);
}

class DefaultRecordTest : public DatabaseTest, public ::testing::WithParamInterface<DefaultRecord> {};

// Records such as "*paper_space", "byblock" and "acad" are given in a different case, so passing
// shows that getAt matches names without regard to case.
TEST_P(DefaultRecordTest, IsPresentInANewDrawingWhateverTheCase) {
  AcDbObjectId id;
  EXPECT_EQ(GetParam().has(*db, GetParam().record, id), Acad::eOk);
  // eOk alone is not enough: the id must also have been filled in.
  EXPECT_FALSE(id.isNull());
}

// The lambda turns each case's name field into the test's suffix, for example PaperSpace.
INSTANTIATE_TEST_SUITE_P(Records, DefaultRecordTest,
                         ::testing::Values(DefaultRecord{"ModelSpace", L"*MODEL_SPACE", &lookUp<AcDbBlockTable>},
                                           DefaultRecord{"PaperSpace", L"*paper_space", &lookUp<AcDbBlockTable>},
                                           DefaultRecord{"LayerZero", L"0", &lookUp<AcDbLayerTable>},
                                           DefaultRecord{"Continuous", L"CONTINUOUS", &lookUp<AcDbLinetypeTable>},
                                           DefaultRecord{"ByLayer", L"BYLAYER", &lookUp<AcDbLinetypeTable>},
                                           DefaultRecord{"ByBlock", L"byblock", &lookUp<AcDbLinetypeTable>},
                                           DefaultRecord{"StandardStyle", L"STANDARD", &lookUp<AcDbTextStyleTable>},
                                           DefaultRecord{"AcadApplication", L"acad", &lookUp<AcDbRegAppTable>}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header variables must point at the default records that a new drawing creates.
TEST_F(SymbolTableTest, HeaderDefaultsNameTheDefaultRecords) {
  EXPECT_EQ(db->clayer(), db->layerZero());
  EXPECT_EQ(db->celtype(), db->byLayerLinetype());
  EXPECT_TRUE(db->tilemode());
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
  EXPECT_EQ(db->lunits(), 2);
  EXPECT_EQ(db->luprec(), 4);
  // Layer 0 uses Continuous, while the current linetype is ByLayer, so the two default linetypes
  // are distinct records.
  EXPECT_EQ(openAs<AcDbLayerTableRecord>(db->layerZero(), AcDb::kForRead)->linetypeObjectId(),
            db->continuousLinetype());
  // A database built with false as its first argument gets no symbol tables: its block table id is
  // null, and asking for the table reports eMissingSymbolTable.
  AcDbDatabase empty(false, true);
  EXPECT_TRUE(empty.blockTableId().isNull());
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(empty.getBlockTable(blocks, AcDb::kForRead), Acad::eMissingSymbolTable);
}

// A name together with the status expected from setName on a layer record and on a block record.
struct NameCase {
  const ACHAR* name;
  Acad::ErrorStatus forLayer;
  Acad::ErrorStatus forBlock;
};

class RecordNameTest : public DatabaseTest, public ::testing::WithParamInterface<NameCase> {};

// Neither record is in a database, so setName judges the name on its own, with no duplicates to
// compare against.
TEST_P(RecordNameTest, SetNameChecksTheName) {
  AcDbLayerTableRecord layer;
  AcDbBlockTableRecord block;
  EXPECT_EQ(layer.setName(GetParam().name), GetParam().forLayer);
  EXPECT_EQ(block.setName(GetParam().name), GetParam().forBlock);
}

// Spaces are allowed; '*' and '<' inside a name are refused. A leading '*' (as in "*U12") passes
// only for block records. Empty and null names fail for both.
INSTANTIATE_TEST_SUITE_P(Names, RecordNameTest,
                         ::testing::Values(NameCase{L"Muri esterni", Acad::eOk, Acad::eOk},
                                           NameCase{L"A*B", Acad::eInvalidSymbolName, Acad::eInvalidSymbolName},
                                           NameCase{L"*U12", Acad::eInvalidSymbolName, Acad::eOk},
                                           NameCase{L"a<b", Acad::eInvalidSymbolName, Acad::eInvalidSymbolName},
                                           NameCase{L"", Acad::eInvalidSymbolName, Acad::eInvalidSymbolName},
                                           NameCase{nullptr, Acad::eInvalidSymbolName, Acad::eInvalidSymbolName}));

// The duplicate check ignores case ("MURI" clashes with "Muri"). A record with no name and a
// record of another table's kind are refused with their own statuses.
TEST_F(SymbolTableTest, AddRefusesDuplicatesWrongRecordsAndNamelessOnes) {
  addLayer(L"Muri");
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  Opened<AcDbLayerTable> layers(table);
  AcDbLayerTableRecord duplicate;
  duplicate.setName(L"MURI");
  EXPECT_EQ(layers->add(&duplicate), Acad::eDuplicateRecordName);
  AcDbLayerTableRecord nameless;
  EXPECT_EQ(layers->add(&nameless), Acad::eInvalidSymbolName);
  AcDbLinetypeTableRecord wrongKind;
  wrongKind.setName(L"Tratteggio");
  EXPECT_EQ(layers->add(&wrongKind), Acad::eWrongObjectType);
  // The refused record was not added to the database, so it is still a new object owned by this
  // stack frame.
  EXPECT_TRUE(duplicate.isNewObject());
}

TEST_F(SymbolTableTest, RenamedRecordsAreFoundByTheirNewNameOnly) {
  const AcDbObjectId muri = addLayer(L"Muri");
  addLayer(L"Porte");
  {
    // The block scope closes the layer before the look-ups below run.
    auto layer = openAs<AcDbLayerTableRecord>(muri, AcDb::kForWrite);
    // setName on a record already in the table also checks for clashes without regard to case:
    // "porte" clashes with "Porte".
    EXPECT_EQ(layer->setName(L"porte"), Acad::eDuplicateRecordName);
    EXPECT_EQ(layer->setName(L"Pareti"), Acad::eOk);
  }
  AcDbObjectId id;
  EXPECT_EQ(lookUp<AcDbLayerTable>(*db, L"PARETI", id), Acad::eOk);
  EXPECT_EQ(id, muri);
  // The rename takes the old name out of the table's index.
  EXPECT_EQ(lookUp<AcDbLayerTable>(*db, L"Muri", id), Acad::eKeyNotFound);
  // A cancelled rename leaves the old name findable.
  {
    // A raw pointer is used here because cancel() must be called instead of close(), and Opened
    // would close the object.
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, muri, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layer->setName(L"Tramezzi"), Acad::eOk);
    // cancel drops the change made since the open, so the index keeps "Pareti" and never learns
    // "Tramezzi".
    layer->cancel();
  }
  EXPECT_EQ(lookUp<AcDbLayerTable>(*db, L"Pareti", id), Acad::eOk);
  EXPECT_EQ(lookUp<AcDbLayerTable>(*db, L"Tramezzi", id), Acad::eKeyNotFound);
}

TEST_F(SymbolTableTest, ErasedRecordsAreSkippedUnlessAskedFor) {
  const AcDbObjectId gone = addLayer(L"Vecchio");
  addLayer(L"Nuovo");
  erase(gone);
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  Opened<AcDbLayerTable> layers(table);
  // has and getAt with two arguments skip erased records. Passing true as getAt's third argument
  // finds the erased record and gives back its own id.
  EXPECT_FALSE(layers->has(L"Vecchio"));
  AcDbObjectId id;
  EXPECT_EQ(layers->getAt(L"Vecchio", id), Acad::eKeyNotFound);
  EXPECT_EQ(layers->getAt(L"Vecchio", id, true), Acad::eOk);
  EXPECT_EQ(id, gone);

  std::vector<std::wstring> names;
  AcDbLayerTableIterator* raw = nullptr;
  // The iterator skips the erased record, so only layer 0 and "Nuovo" are listed, in that order.
  ASSERT_EQ(layers->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbLayerTableIterator> iterator(raw);
  for (; !iterator->done(); iterator->step()) {
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(iterator->getRecord(layer, AcDb::kForRead), Acad::eOk);
    names.push_back(layer->nameText());
    // getRecord opens each record, so each one is closed before the next step.
    layer->close();
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"Nuovo"}));
  // A record of the erased one's name can be added again.
  layers.reset();
  EXPECT_FALSE(addLayer(L"VECCHIO").isNull());
}

TEST_F(SymbolTableTest, ATableOpenedForReadUpgradesAndClosesAfterwards) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  // upgradeOpen turns the read open into a write open, which add needs.
  ASSERT_EQ(layers->upgradeOpen(), Acad::eOk);
  auto layer = std::make_unique<AcDbLayerTableRecord>();
  layer->setName(L"Nuovo");
  ASSERT_EQ(layers->add(layer.get()), Acad::eOk);
  // Once added, the record belongs to the database: it is released from the unique_ptr and closed,
  // not deleted.
  layer.release()->close();
  EXPECT_EQ(layers->close(), Acad::eOk);
  // The write open succeeding shows that a single close ended the upgraded open.
  EXPECT_NE(openAs<AcDbLayerTable>(db->layerTableId(), AcDb::kForWrite), nullptr);
}

TEST_F(SymbolTableTest, ABlocksIteratorWalksItsLiveEntitiesInOrder) {
  const AcDbObjectId block = addBlock(L"Porta");
  const AcDbObjectId first = addToBlock(block, std::make_unique<PlainEntity>(1));
  const AcDbObjectId second = addToBlock(block, std::make_unique<PlainEntity>(2));
  const AcDbObjectId third = addToBlock(block, std::make_unique<PlainEntity>(3));
  // The middle entity is erased, so the iterator must skip it and still keep the others in the
  // order they were appended.
  erase(second);
  auto record = openAs<AcDbBlockTableRecord>(block, AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(record->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> iterator(raw);
  std::vector<AcDbObjectId> seen;
  // start() sets the iterator at the first live entity before the walk begins.
  for (iterator->start(); !iterator->done(); iterator->step()) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->blockId(), block);
    entity->close();
    // objectId comes from the iterator, so it can still be read after the entity has been closed.
    seen.push_back(iterator->objectId());
  }
  EXPECT_EQ(seen, (std::vector<AcDbObjectId>{first, third}));
  // A block made by addBlock is neither a layout nor anonymous, and it has no attribute
  // definitions. The paper space record, by contrast, is a layout.
  EXPECT_FALSE(record->isLayout());
  EXPECT_FALSE(record->isAnonymous());
  EXPECT_FALSE(record->hasAttributeDefinitions());
  EXPECT_TRUE(openAs<AcDbBlockTableRecord>(db->paperSpaceId(), AcDb::kForRead)->isLayout());
}

TEST_F(SymbolTableTest, LayerAndStyleValuesAreCheckedAndKept) {
  auto layer = openAs<AcDbLayerTableRecord>(addLayer(L"Quote"), AcDb::kForWrite);
  // A new layer starts with color index 7.
  EXPECT_EQ(layer->color().colorIndex(), 7);
  AcCmColor byLayer;
  // A default-built AcCmColor, named byLayer here, is refused for a layer. An explicit index such
  // as 1 is accepted.
  EXPECT_EQ(layer->setColor(byLayer), Acad::eInvalidInput);
  AcCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(layer->setColor(red), Acad::eOk);
  layer->setIsOff(true);
  layer->setIsFrozen(true);
  layer->setIsPlottable(false);
  // layerZero is a layer, not a linetype record, so eWrongObjectType is returned. The flags set
  // just before are kept regardless.
  EXPECT_EQ(layer->setLinetypeObjectId(db->layerZero()), Acad::eWrongObjectType);
  EXPECT_TRUE(layer->isOff() && layer->isFrozen() && !layer->isPlottable());
  EXPECT_EQ(layer->color().colorIndex(), 1);

  AcDbTextStyleTableRecord style;
  // An x scale of 0, a negative text size and an obliquing angle of 1.6 are each refused with
  // eInvalidInput.
  EXPECT_EQ(style.setXScale(0.0), Acad::eInvalidInput);
  EXPECT_EQ(style.setTextSize(-1.0), Acad::eInvalidInput);
  EXPECT_EQ(style.setObliquingAngle(1.6), Acad::eInvalidInput);
  EXPECT_EQ(style.setFont(L"", false, false, 0, 0), Acad::eInvalidInput);
  ASSERT_EQ(style.setFont(L"Arial", true, false, 0, 34), Acad::eOk);
  ACHAR* typeface = nullptr;
  // The out variables start with values opposite to or different from those set, so a value that
  // font() fails to write would make the checks fail.
  bool bold = false, italic = true;
  int charset = -1, pitch = 0;
  ASSERT_EQ(style.font(typeface, bold, italic, charset, pitch), Acad::eOk);
  EXPECT_STREQ(typeface, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(pitch, 34);
  // font() allocates the typeface string, so the caller frees it with acutDelString.
  acutDelString(typeface);

  AcDbLinetypeTableRecord dashes;
  // Two dashes give the valid indices 0 and 1, so index 2 is refused. A negative length such as
  // -0.25 is kept as given.
  ASSERT_EQ(dashes.setNumDashes(2), Acad::eOk);
  EXPECT_EQ(dashes.setDashLengthAt(0, 0.5), Acad::eOk);
  EXPECT_EQ(dashes.setDashLengthAt(1, -0.25), Acad::eOk);
  EXPECT_EQ(dashes.setDashLengthAt(2, 1.0), Acad::eInvalidIndex);
  EXPECT_DOUBLE_EQ(dashes.dashLengthAt(1), -0.25);
}

}  // namespace
}  // namespace duvrak::dbtest
