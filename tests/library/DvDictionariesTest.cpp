// The module's data in a drawing: named-objects dictionary entries and extension dictionaries
// with their statuses, id lists in Xrecords (round trips, also through a saved and reloaded
// drawing), and registered applications.
#include "DvDictionaries.h"

#include <gtest/gtest.h>

#include <vector>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "dbapserv.h"
#include "dbxrecrd.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// Copies the ids in their given order, so a case can both feed DvSetIdArray and preset the array
// that DvGetIdArray later fills.
AcDbObjectIdArray idArray(const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

// Turns the array back into a vector so that EXPECT_EQ can compare whole lists and print them when
// they differ.
std::vector<AcDbObjectId> asVector(const AcDbObjectIdArray& array) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < array.length(); ++i) ids.push_back(array[i]);
  return ids;
}

class DvDictionariesTest : public DrawingTest {
 protected:
  // Each line runs from (x,0,0) to (x,1,0); the x only keeps the lines apart, and the returned id
  // is what the tests work with.
  AcDbObjectId addLine(double x) const { return append(new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 1, 0))); }
  // Opens the named-objects dictionary for read only to ask for the key, then closes it again so
  // that the dictionary is left as the test found it.
  bool nodHas(LPCTSTR key) const {
    AcDbDictionary* objects = nullptr;
    // EXPECT_EQ rather than ASSERT_EQ, because gtest's ASSERT macros can only be used in functions
    // that return void.
    EXPECT_EQ(db()->getNamedObjectsDictionary(objects, AcDb::kForRead), Acad::eOk);
    const bool found = objects->has(key);
    objects->close();
    return found;
  }
};

// --- Named-objects dictionary ---

TEST_F(DvDictionariesTest, AMissingNodEntryIsMadeOnlyForWrite) {
  // For read, a missing key gives eKeyNotFound, leaves the out pointer null and creates nothing in
  // the dictionary.
  AcDbObject* entry = nullptr;
  EXPECT_EQ(DvGetNodEntry(L"ZV_SCALA", entry, AcDb::kForRead), Acad::eKeyNotFound);
  EXPECT_EQ(entry, nullptr);
  EXPECT_FALSE(nodHas(L"ZV_SCALA"));

  // For write, the same missing key is made as an empty dictionary and is handed back already open
  // for write.
  ASSERT_EQ(DvGetNodEntry(L"ZV_SCALA", entry, AcDb::kForWrite), Acad::eOk);
  ASSERT_NE(AcDbDictionary::cast(entry), nullptr);
  EXPECT_TRUE(entry->isWriteEnabled());
  EXPECT_EQ(AcDbDictionary::cast(entry)->numEntries(), 0u);
  const AcDbObjectId made = entry->objectId();
  // Closed before the next lookup, which opens the same object again.
  entry->close();

  // The lookup with the key in lower case finds the entry made above, so keys are matched without
  // regard to case.
  ASSERT_EQ(DvGetNodEntry(L"zv_scala", entry, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entry->objectId(), made);
  entry->close();
}

// The test itself holds the named-objects dictionary open for write, so the open inside
// DvGetNodEntry fails with eWasOpenForWrite; the message goes to the transcript and no entry is
// made.
TEST_F(DvDictionariesTest, ANodThatCannotBeOpenedIsShownToThePerson) {
  AcDbDictionary* objects = nullptr;
  ASSERT_EQ(db()->getNamedObjectsDictionary(objects, AcDb::kForWrite), Acad::eOk);
  AcDbObject* entry = nullptr;
  EXPECT_EQ(DvGetNodEntry(L"ZV_SCALA", entry, AcDb::kForWrite), Acad::eWasOpenForWrite);
  // Closed before nodHas, which has to open the same dictionary again.
  objects->close();
  EXPECT_NE(mInput.transcript().find(L"Unable to access the Named Objects Dictionary."), std::wstring::npos);
  EXPECT_FALSE(nodHas(L"ZV_SCALA"));
}

TEST_F(DvDictionariesTest, AnEntryOfANodDictionaryIsNeverMade) {
  AcDbObject* entry = nullptr;
  // Even for write, a nested lookup creates neither the outer dictionary nor the inner entry.
  EXPECT_EQ(DvGetNodDictEntry(L"ZV_SCALA", L"SCALA", entry, AcDb::kForWrite), Acad::eKeyNotFound);
  EXPECT_FALSE(nodHas(L"ZV_SCALA"));

  AcDbObject* outer = nullptr;
  ASSERT_EQ(DvGetNodEntry(L"ZV_SCALA", outer, AcDb::kForWrite), Acad::eOk);
  // The unique_ptr owns the record until setAt hands it to the dictionary; after that it is
  // released and closed instead of being deleted.
  auto record = std::make_unique<AcDbXrecord>();
  AcDbObjectId recordId;
  ASSERT_EQ(AcDbDictionary::cast(outer)->setAt(L"SCALA", record.get(), recordId), Acad::eOk);
  record.release()->close();
  outer->close();

  // A missing inner key still fails for write. The existing key is found in lower case and comes
  // back open in the requested mode.
  EXPECT_EQ(DvGetNodDictEntry(L"ZV_SCALA", L"ALTRO", entry, AcDb::kForWrite), Acad::eKeyNotFound);
  ASSERT_EQ(DvGetNodDictEntry(L"ZV_SCALA", L"scala", entry, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entry->objectId(), recordId);
  EXPECT_TRUE(entry->isWriteEnabled());
  entry->close();
}

// --- Extension dictionaries ---

TEST_F(DvDictionariesTest, AnExtensionDictionaryIsMadeOnlyForAnObjectOpenForWrite) {
  const AcDbObjectId lineId = addLine(0);
  AcDbDictionary* dictionary = nullptr;
  {
    // With the line open only for read, DvGetExtDict cannot create the extension dictionary; both
    // calls give eNullObjectId and the line still has no dictionary.
    Opened<AcDbEntity> line(lineId, AcDb::kForRead);
    EXPECT_EQ(DvGetExtDict(line.get(), dictionary, AcDb::kForWrite), Acad::eNullObjectId);
    AcDbObject* entry = nullptr;
    EXPECT_EQ(DvGetExtDictEntry(line.get(), L"ZV_LINK", entry, AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_TRUE(line->extensionDictionary().isNull());
  }
  {
    // With the line open for write, DvGetExtDictEntry still makes nothing, but DvGetExtDict
    // creates the dictionary even though it is asked for read, and the line records its id.
    Opened<AcDbEntity> line(lineId, AcDb::kForWrite);
    AcDbObject* entry = nullptr;
    EXPECT_EQ(DvGetExtDictEntry(line.get(), L"ZV_LINK", entry, AcDb::kForRead), Acad::eNullObjectId);
    ASSERT_EQ(DvGetExtDict(line.get(), dictionary, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dictionary->objectId(), line->extensionDictionary());
    dictionary->close();
  }
  // Reopened for read, the line keeps the dictionary made above. Because that dictionary is empty,
  // the entry lookup now gives eKeyNotFound instead of eNullObjectId; the two statuses tell no
  // dictionary apart from no entry.
  Opened<AcDbEntity> line(lineId, AcDb::kForRead);
  ASSERT_EQ(DvGetExtDict(line.get(), dictionary, AcDb::kForRead), Acad::eOk);
  dictionary->close();
  AcDbObject* entry = nullptr;
  EXPECT_EQ(DvGetExtDictEntry(line.get(), L"ZV_LINK", entry, AcDb::kForRead), Acad::eKeyNotFound);
}

// --- Id lists ---

struct IdListCase {
  const char* name;
  // Indexes into mLines, as are the other two lists.
  std::vector<int> before;               // lines already in the array read into
  std::vector<std::vector<int>> writes;  // the arrays written, in turn
  std::vector<int> expected;             // what the read array holds
};

// Four lines are created for each case, with indexes 0 to 3, plus a separate owner at x=10 that
// carries the list.
class DvIdArrayTest : public DvDictionariesTest, public ::testing::WithParamInterface<IdListCase> {
 protected:
  DvIdArrayTest() {
    for (int i = 0; i < 4; ++i) mLines.push_back(addLine(i));
    mOwner = addLine(10);
  }
  // Maps indexes to ids; repeated indexes give repeated ids, as in the {1, 1} case.
  std::vector<AcDbObjectId> lines(const std::vector<int>& indexes) const {
    std::vector<AcDbObjectId> ids;
    for (int index : indexes) ids.push_back(mLines[index]);
    return ids;
  }

  std::vector<AcDbObjectId> mLines;
  AcDbObjectId mOwner;
};

// Each array is written through the owner's id, and the read then starts from an array already
// holding c.before. For example, before {1,1} and a write of {0,3} read back as {1,1,0,3}, because
// DvGetIdArray appends to what the array holds.
TEST_P(DvIdArrayTest, TheLastArrayWrittenFollowsWhatTheArrayHeld) {
  const IdListCase& c = GetParam();
  for (const std::vector<int>& written : c.writes) {
    ASSERT_EQ(DvSetIdArray(mOwner, L"ZV_LINK", idArray(lines(written))), Acad::eOk);
  }
  Opened<AcDbEntity> owner(mOwner, AcDb::kForRead);
  AcDbObjectIdArray read = idArray(lines(c.before));
  EXPECT_EQ(DvGetIdArray(owner.get(), L"ZV_LINK", read), Acad::eOk);
  EXPECT_EQ(asVector(read), lines(c.expected));

  // Checks the stored Xrecord itself: every item carries group code 330, and only the last write's
  // ids are present, so each write replaces the previous chain. For an empty write the chain is
  // null and the count stays 0.
  AcDbObject* entry = nullptr;
  ASSERT_EQ(DvGetExtDictEntry(owner.get(), L"ZV_LINK", entry, AcDb::kForRead), Acad::eOk);
  ASSERT_NE(AcDbXrecord::cast(entry), nullptr);
  resbuf* data = nullptr;
  AcDbXrecord::cast(entry)->rbChain(data);
  int items = 0;
  for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
    EXPECT_EQ(item->restype, 330);
    ++items;
  }
  // The chain obtained from rbChain is released here with acutRelRb.
  acutRelRb(data);
  entry->close();
  EXPECT_EQ(items, static_cast<int>(c.writes.back().size()));
}

// Each case's name becomes the test's name, through the lambda below.
INSTANTIATE_TEST_SUITE_P(RoundTrips, DvIdArrayTest,
                         ::testing::Values(IdListCase{"InOrder", {}, {{2, 0, 3}}, {2, 0, 3}},
                                           IdListCase{"Empty", {}, {{}}, {}},
                                           IdListCase{"SecondReplacesFirst", {}, {{0, 1, 2}, {3}}, {3}},
                                           IdListCase{"EmptiedAfterwards", {}, {{0, 1}, {}}, {}},
                                           IdListCase{"AppendedAfterWhatTheArrayHeld", {1, 1}, {{0, 3}}, {1, 1, 0, 3}}),
                         [](const ::testing::TestParamInfo<IdListCase>& info) { return info.param.name; });

// The list is written, the drawing is saved to DXF and read into a second database, and the
// owner's list is read there.
TEST_F(DvDictionariesTest, AnIdListSurvivesSavingAndReadingTheDrawing) {
  const AcDbObjectId first = addLine(1);
  const AcDbObjectId second = addLine(2);
  const AcDbObjectId owner = addLine(3);
  ASSERT_EQ(DvSetIdArray(owner, L"ZV_LINK", idArray({second, first})), Acad::eOk);
  ASSERT_EQ(db()->saveAs(L"C:\\Progetti\\Salvato.dxf"), Acad::eOk);

  // Constructed without a default drawing, so that readDwgFile fills it from the saved file.
  AcDbDatabase reloaded(false, true);
  ASSERT_EQ(reloaded.readDwgFile(L"C:\\Progetti\\Salvato.dxf"), Acad::eOk);
  // Maps an id in the working drawing to the object with the same handle in the reloaded drawing.
  const auto inReloaded = [&reloaded](AcDbObjectId id) {
    AcDbHandle handle;
    Opened<AcDbObject> object(id, AcDb::kForRead);
    object->getAcDbHandle(handle);
    AcDbObjectId found;
    EXPECT_EQ(reloaded.getAcDbObjectId(found, false, handle), Acad::eOk);
    return found;
  };
  // The read runs with the reloaded drawing as the working database, which is reset before the
  // expected ids are mapped.
  acdbHostApplicationServices()->setWorkingDatabase(&reloaded);
  AcDbObjectIdArray read;
  {
    Opened<AcDbEntity> reloadedOwner(inReloaded(owner), AcDb::kForRead);
    EXPECT_EQ(DvGetIdArray(reloadedOwner.get(), L"ZV_LINK", read), Acad::eOk);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // The reloaded list keeps the written order, second before first, with the ids of the reloaded
  // drawing.
  EXPECT_EQ(asVector(read), (std::vector<AcDbObjectId>{inReloaded(second), inReloaded(first)}));
}

// A null id has no ads name. DvSetIdArray prints exactly the one error line below, leaves that id
// out, stores the rest and still returns eOk.
TEST_F(DvDictionariesTest, AnIdThatHasNoNameIsReportedAndLeftOut) {
  const AcDbObjectId line = addLine(1);
  const AcDbObjectId owner = addLine(2);
  EXPECT_EQ(DvSetIdArray(owner, L"ZV_LINK", idArray({AcDbObjectId(), line})), Acad::eOk);
  EXPECT_EQ(mInput.transcript(), L"\n*** ERROR: acdbGetAdsName() failed (es=eNullObjectId)\n");
  Opened<AcDbEntity> opened(owner, AcDb::kForRead);
  AcDbObjectIdArray read;
  EXPECT_EQ(DvGetIdArray(opened.get(), L"ZV_LINK", read), Acad::eOk);
  EXPECT_EQ(asVector(read), std::vector<AcDbObjectId>{line});
}

// A dictionary, not an Xrecord, is placed under ZV_LINK. Both set and get then return
// eNotThatKindOfClass, the read array keeps its one preset id, and the entry remains the same
// object.
TEST_F(DvDictionariesTest, AnEntryThatIsNoXrecordIsNeitherReadNorReplaced) {
  const AcDbObjectId line = addLine(1);
  const AcDbObjectId owner = addLine(2);
  AcDbObjectId foreign;
  {
    Opened<AcDbEntity> opened(owner, AcDb::kForWrite);
    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(DvGetExtDict(opened.get(), dictionary, AcDb::kForWrite), Acad::eOk);
    auto other = std::make_unique<AcDbDictionary>();
    ASSERT_EQ(dictionary->setAt(L"ZV_LINK", other.get(), foreign), Acad::eOk);
    other.release()->close();
    dictionary->close();
  }
  EXPECT_EQ(DvSetIdArray(owner, L"ZV_LINK", idArray({line})), Acad::eNotThatKindOfClass);
  Opened<AcDbEntity> opened(owner, AcDb::kForRead);
  AcDbObjectIdArray read = idArray({line});
  EXPECT_EQ(DvGetIdArray(opened.get(), L"ZV_LINK", read), Acad::eNotThatKindOfClass);
  EXPECT_EQ(read.length(), 1);
  AcDbObject* entry = nullptr;
  ASSERT_EQ(DvGetExtDictEntry(opened.get(), L"ZV_LINK", entry, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entry->objectId(), foreign);
  entry->close();
}

// The owner's layer is locked after the line is placed on it, and DvSetIdArray then returns
// eOnLockedLayer.
TEST_F(DvDictionariesTest, AnObjectOnALockedLayerKeepsItsList) {
  ASSERT_EQ(DvMkLayer(L"BLOCCATO"), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(L"BLOCCATO");
  const AcDbObjectId owner = append(line);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(DvGetLayer(L"BLOCCATO", layer, AcDb::kForWrite), Acad::eOk);
  layer->setIsLocked(true);
  layer->close();
  EXPECT_EQ(DvSetIdArray(owner, L"ZV_LINK", idArray({owner})), Acad::eOnLockedLayer);
}

// --- Registered applications ---

TEST_F(DvDictionariesTest, AnApplicationIsRegisteredOnce) {
  // Counts the records of the registered-applications table and closes the table each time.
  const auto count = [this] {
    AcDbRegAppTable* table = nullptr;
    EXPECT_EQ(db()->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
    const size_t records = table->recordIds().size();
    table->close();
    return records;
  };
  // Neither an unregistered name nor the empty string counts as registered.
  EXPECT_FALSE(DvHasRegApp(L"ZAVOTREK"));
  EXPECT_FALSE(DvHasRegApp(L""));
  const size_t before = count();
  // Registering the same name again in another case returns RTNORM but adds no record, so the
  // count rises by exactly one; a name with a wildcard gets RTERROR.
  EXPECT_EQ(DvRegApp(L"ZAVOTREK"), RTNORM);
  EXPECT_TRUE(DvHasRegApp(L"zavotrek"));
  EXPECT_EQ(DvRegApp(L"Zavotrek"), RTNORM);
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(DvRegApp(L"ZV*"), RTERROR);
}

}  // namespace
