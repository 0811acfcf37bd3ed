// A new drawing made without a template file has the defaults every drawing starts with, and a
// save and an open keep every one of them (and write the same file again).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CasePrinter.h"
#include "acutmem.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "DxfTestDrawing.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::readFile;
using duvrak::test::TempFolder;

// The record of `name` in the table `tableId`, open for read with `check`; a failure when none.
template <class Record>
void checkRecord(AcDbObjectId tableId, const wchar_t* name, const std::function<void(const Record&)>& check) {
  // Closes the table before opening the record; a failed ASSERT leaves only this helper, so the
  // caller's later checks still run.
  AcDbSymbolTable* table = nullptr;
  ASSERT_EQ(acdbOpenObject(table, tableId, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId id = table->findRecord(name);
  table->close();
  // A missing record fails here with its name instead of opening a null id.
  ASSERT_FALSE(id.isNull()) << "no record " << duvrak::toUtf8(name);
  Record* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForRead), Acad::eOk);
  // The record stays open for read while check runs and is closed after, even when check's EXPECTs
  // fail.
  check(*record);
  record->close();
}

std::wstring recordName(AcDbObjectId id) {
  AcDbSymbolTableRecord* record = nullptr;
  if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return L"<none>";
  std::wstring name = record->nameText();
  record->close();
  return name;
}

// The defaults of a drawing made without a template.
void expectNewDrawingDefaults(AcDbDatabase& database) {
  EXPECT_EQ(recordName(database.clayer()), L"0");
  EXPECT_EQ(recordName(database.celtype()), L"ByLayer");
  EXPECT_EQ(recordName(database.textstyle()), L"Standard");
  // Colour index 256 is ByLayer, like the lineweight below.
  EXPECT_EQ(database.cecolor().colorIndex(), 256);
  EXPECT_EQ(database.celweight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(database.ltscale(), 1.0);
  EXPECT_EQ(database.celtscale(), 1.0);
  EXPECT_EQ(database.textsize(), 2.5);
  EXPECT_EQ(database.plinewid(), 0.0);
  EXPECT_TRUE(database.tilemode());
  EXPECT_EQ(database.lunits(), 2);
  EXPECT_EQ(database.luprec(), 4);
  EXPECT_EQ(database.sortEnts(), 127);
  EXPECT_EQ(database.measurement(), AcDb::kMetric);
  EXPECT_EQ(database.insunits(), 4);  // millimetres
  EXPECT_EQ(database.pdmode(), 0);
  EXPECT_EQ(database.insbase(), AcGePoint3d::kOrigin);
  EXPECT_EQ(database.ucsorg(), AcGePoint3d::kOrigin);
  EXPECT_EQ(database.ucsxdir(), AcGeVector3d::kXAxis);
  EXPECT_EQ(database.ucsydir(), AcGeVector3d::kYAxis);

  // Layer 0 must point at the very record the database gives as Continuous, not merely one of that
  // name.
  checkRecord<AcDbLayerTableRecord>(database.layerTableId(), L"0", [&](const AcDbLayerTableRecord& layer) {
    EXPECT_EQ(layer.linetypeObjectId(), database.continuousLinetype());
    EXPECT_EQ(layer.color().colorIndex(), 7);
    EXPECT_FALSE(layer.isFrozen());
    EXPECT_FALSE(layer.isLocked());
  });
  // The three linetypes every drawing has are all plain, without dashes.
  for (const wchar_t* linetype : {L"ByBlock", L"ByLayer", L"Continuous"}) {
    checkRecord<AcDbLinetypeTableRecord>(database.linetypeTableId(), linetype,
                                         [](const AcDbLinetypeTableRecord& record) {
                                           EXPECT_EQ(record.numDashes(), 0);
                                         });
  }
  // Continuous must also keep its description text through the save.
  checkRecord<AcDbLinetypeTableRecord>(database.linetypeTableId(), L"Continuous",
                                       [](const AcDbLinetypeTableRecord& record) {
                                         const ACHAR* comments = nullptr;
                                         record.comments(comments);
                                         EXPECT_STREQ(comments, L"Solid line");
                                       });
  checkRecord<AcDbTextStyleTableRecord>(database.textStyleTableId(), L"Standard",
                                        [](const AcDbTextStyleTableRecord& style) {
                                          const ACHAR* file = nullptr;
                                          style.fileName(file);
                                          EXPECT_STREQ(file, L"txt");
                                          EXPECT_EQ(style.textSize(), 0.0);
                                          EXPECT_EQ(style.xScale(), 1.0);
                                        });
  // Only the presence of the ACAD application is checked.
  checkRecord<AcDbRegAppTableRecord>(database.regAppTableId(), L"ACAD", [](const AcDbRegAppTableRecord&) {});
  // Model space must be the record the database names and must start empty.
  checkRecord<AcDbBlockTableRecord>(database.blockTableId(), L"*Model_Space", [&](const AcDbBlockTableRecord& space) {
    EXPECT_EQ(space.objectId(), database.modelSpaceId());
    EXPECT_TRUE(space.entityIds().empty());
  });
  checkRecord<AcDbBlockTableRecord>(database.blockTableId(), L"*Paper_Space", [&](const AcDbBlockTableRecord& space) {
    EXPECT_EQ(space.objectId(), database.paperSpaceId());
  });

  AcDbDictionary* namedObjects = nullptr;
  ASSERT_EQ(acdbOpenObject(namedObjects, database.namedObjectsDictionaryId(), AcDb::kForRead), Acad::eOk);
  // Exactly two entries, so a save and open that adds or drops a dictionary fails here.
  EXPECT_EQ(namedObjects->numEntries(), 2);
  EXPECT_TRUE(namedObjects->has(L"ACAD_GROUP"));
  EXPECT_TRUE(namedObjects->has(L"ACAD_LAYOUT"));
  namedObjects->close();
}

TEST(DxfNewDrawing, HasTheDefaultsAndKeepsThemThroughSaveAndOpen) {
  TempFolder folder;
  // The first true asks for the default drawing built in memory; the reopened database passes
  // false and gets everything from the file.
  AcDbDatabase made(true, true);
  {
    // The traces tell which pass failed, since both run the same checks.
    SCOPED_TRACE("as made");
    expectNewDrawingDefaults(made);
  }
  std::wstring message;
  // The message from the writer is shown only on failure.
  ASSERT_EQ(duvrak::writeDxfFile(&made, folder.widePath("Drawing1.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  auto reopened = std::make_unique<AcDbDatabase>(false, true);
  ASSERT_EQ(duvrak::readDxfFile(reopened.get(), folder.widePath("Drawing1.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  {
    SCOPED_TRACE("reopened");
    expectNewDrawingDefaults(*reopened);
  }
  // Handles given after the read never meet the ones the new drawing gave.
  EXPECT_GE(reopened->handseed().value(), made.handseed().value());
  // Written again, the reopened drawing must equal the first file byte for byte, so the read loses
  // nothing the writer wrote.
  ASSERT_EQ(duvrak::writeDxfFile(reopened.get(), folder.widePath("again.dxf").c_str(), &message), Acad::eOk);
  EXPECT_EQ(readFile(folder.path("again.dxf")), readFile(folder.path("Drawing1.dxf")));
}

// A file that does not give its units is read as unitless and English (what it means to other
// programs) and written back so; one that gives them keeps them.
struct UnitsCase {
  // name suffixes the test name, header is put between HEADER and ENDSEC, and the last two fields
  // are what the read must give.
  const char* name;
  const char* header;
  Adesk::Int16 insunits;
  AcDb::MeasurementValue measurement;
};

class DxfDrawingUnits : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(DxfDrawingUnits, AreReadAndWrittenBack) {
  const UnitsCase& c = GetParam();
  TempFolder folder;
  // The file has only a HEADER section holding the case's groups.
  duvrak::test::writeText(folder.path("units.dxf"),
                          std::string("0\nSECTION\n2\nHEADER\n") + c.header + "0\nENDSEC\n0\nEOF\n");
  // units.dxf is read first and each pass saves saved.dxf, so the second pass reads what the first
  // wrote and checks the units survived the write.
  for (const char* name : {"units.dxf", "saved.dxf"}) {
    SCOPED_TRACE(name);
    AcDbDatabase database(false, true);
    std::wstring message;
    ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath(name).c_str(), &message), Acad::eOk)
        << duvrak::toUtf8(message);
    EXPECT_EQ(database.insunits(), c.insunits);
    EXPECT_EQ(database.measurement(), c.measurement);
    ASSERT_EQ(duvrak::writeDxfFile(&database, folder.widePath("saved.dxf").c_str(), &message), Acad::eOk);
  }
}

// NotGiven leaves both variables out; OutOfRangeIsNotTaken gives 99, which the read does not take,
// so it yields the same values as a file without units. Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    DxfHeader, DxfDrawingUnits,
    ::testing::Values(UnitsCase{"NotGiven", "", 0, AcDb::kEnglish},
                      UnitsCase{"Metres", "9\n$INSUNITS\n70\n6\n9\n$MEASUREMENT\n70\n1\n", 6, AcDb::kMetric},
                      UnitsCase{"OutOfRangeIsNotTaken", "9\n$INSUNITS\n70\n99\n", 0, AcDb::kEnglish}),
    [](const ::testing::TestParamInfo<UnitsCase>& info) { return std::string(info.param.name); });

}  // namespace
