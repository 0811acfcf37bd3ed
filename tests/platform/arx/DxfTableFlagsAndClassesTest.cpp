// What a drawing file says about its records beyond the model: the flag bits of table records
// (xref-dependent, resolved, referenced...) and the CLASSES entries other programs need.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfDocument.h"
#include "imgent.h"
#include "DxfTestDrawing.h"

namespace {

using namespace duvrak::dxf;
using duvrak::test::appendToModelSpace;
using duvrak::test::readFile;
using duvrak::test::TempFolder;
using duvrak::test::writeText;

// Flag bits of group 70 that the model does not hold. Together they make kXrefBits, which is 16 |
// 32 | 64 = 112.
constexpr int kDependent = 16;
constexpr int kResolved = 32;
constexpr int kReferenced = 64;
constexpr int kXrefBits = kDependent | kResolved | kReferenced;

DxfDocument documentOf(const std::string& text) {
  std::istringstream input(text);
  return readDxfDocument(input);
}

// The record named `name` of table `table` in `document`; null when none.
const DxfRecord* tableRecord(const DxfDocument& document, const std::string& table, const std::string& name) {
  const DxfSection* tables = document.section("TABLES");
  // A document without a TABLES section has no records to find.
  if (!tables) return nullptr;
  for (const DxfTable& each : tables->tables) {
    const DxfGroup* tableName = findGroup(each.head, 2);
    // A table is matched by group 2 of its head; records of any other table are not looked at.
    if (!tableName || tableName->value != table) continue;
    for (const DxfRecord& record : each.records) {
      const DxfGroup* recordName = findGroup(record, 2);
      if (recordName && recordName->value == name) return &record;
    }
  }
  return nullptr;
}

// The CLASS entries of `document` by record type (group 1), in their order.
std::vector<DxfRecord> classEntries(const DxfDocument& document, const std::string& recordType) {
  std::vector<DxfRecord> entries;
  if (const DxfSection* classes = document.section("CLASSES")) {
    for (const DxfRecord& record : classes->records) {
      const DxfGroup* name = findGroup(record, 1);
      // Entries with a matching group 1 are all kept, so a duplicate entry would show in the
      // count.
      if (name && name->value == recordType) entries.push_back(record);
    }
  }
  return entries;
}

// Reads go through a real file, in.dxf, and saves through another, out.dxf, both in a folder that
// belongs to this test. The saved file is split again with readDxfDocument so that its groups can
// be checked.
class DxfFileTest : public ::testing::Test {
 protected:
  void read(const std::string& text, AcDbDatabase& database) {
    writeText(folder.path("in.dxf"), text);
    std::wstring message;
    const std::wstring path = folder.widePath("in.dxf");
    // The message filled in by readDxfFile is printed only when the read fails.
    ASSERT_EQ(duvrak::readDxfFile(&database, path.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  }

  DxfDocument saved(const AcDbDatabase& database) {
    std::wstring message;
    const std::wstring path = folder.widePath("out.dxf");
    EXPECT_EQ(duvrak::writeDxfFile(&database, path.c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
    // The file that was just written is read back as text and split into a DxfDocument.
    return documentOf(readFile(folder.path("out.dxf")));
  }

  // Each test gets its own folder, which is removed with the fixture.
  TempFolder folder;
};

// ---- Flags of table records ----

struct FlagsCase {
  const char* table;
  const char* subclass;
  // Raw "code\nvalue\n" lines, placed after group 70 in the record.
  const char* groups;  // the record's groups after its flags
  // The whole group 70 value that is read and must be written again.
  int flags;
};

void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.table; }

// Builds a file with only a TABLES section and one table. The table has handle 2, and its single
// record has handle 10, owned by the table through group 330. After the record's flags come
// `groups`, then ENDTAB, ENDSEC and EOF. Handle 10 is the 0x10 that the flag-change test opens.
std::string tableFile(const std::string& table, const std::string& subclass, int flags, const std::string& groups,
                      const std::string& name = "MURI") {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\n" + table + "\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n0\n" + table +
         "\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\n" + subclass + "\n2\n" + name + "\n70\n" +
         std::to_string(flags) + "\n" + groups + "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
}

class DxfTableFlags : public DxfFileTest, public ::testing::WithParamInterface<FlagsCase> {};

// A record that depends on an attached drawing has that drawing's name before its own.
TEST_P(DxfTableFlags, ComeBackAsReadWithTheBitsTheModelDoesNotHold) {
  const FlagsCase& c = GetParam();
  // The same flags are checked on a plain name and on a name of an attached drawing,
  // "ESTERNO|MURI".
  for (const std::string name : {"MURI", "ESTERNO|MURI"}) {
    SCOPED_TRACE(name);
    AcDbDatabase database(false, true);
    read(tableFile(c.table, c.subclass, c.flags, c.groups, name), database);
    const DxfDocument written = saved(database);
    const DxfRecord* record = tableRecord(written, c.table, name);
    ASSERT_NE(record, nullptr);
    // Exactly one group 70 is written: the bits the model does not hold are merged into the flags,
    // and not added as a second group.
    EXPECT_EQ(std::count_if(record->begin(), record->end(), [](const DxfGroup& g) { return g.code == 70; }), 1);
    const DxfGroup* flags = findGroup(*record, 70);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->integer(), c.flags);
  }
}

INSTANTIATE_TEST_SUITE_P(DxfTables, DxfTableFlags,
                         ::testing::Values(
                             // frozen (1) and locked (4) are modelled; frozen in new viewports (2) is not
                             FlagsCase{"LAYER", "AcDbLayerTableRecord", "62\n7\n", kXrefBits | 1 | 2 | 4},
                             FlagsCase{"LTYPE", "AcDbLinetypeTableRecord", "3\n\n72\n65\n73\n0\n40\n0.0\n", kXrefBits},
                             FlagsCase{"STYLE", "AcDbTextStyleTableRecord", "40\n0.0\n41\n1.0\n3\ntxt\n",
                                       kDependent | kResolved | 4},
                             FlagsCase{"VIEW", "AcDbViewTableRecord", "40\n1.0\n41\n1.0\n", kXrefBits | 1},
                             FlagsCase{"UCS", "AcDbUCSTableRecord", "10\n0.0\n20\n0.0\n30\n0.0\n", kReferenced},
                             FlagsCase{"APPID", "AcDbRegAppTableRecord", "", kXrefBits}),
                         [](const ::testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.table); });

// A change to the bits the model holds is written with the kept ones.
TEST_F(DxfFileTest, KeptFlagBitsJoinTheModelsChangedOnes) {
  AcDbDatabase database(false, true);
  // The flags read are 112 | 1 = 113: frozen, plus the three xref bits.
  read(tableFile("LAYER", "AcDbLayerTableRecord", kXrefBits | 1, "62\n7\n"), database);
  AcDbLayerTableRecord* layer = nullptr;
  // 0x10 is the record handle "10" written by tableFile.
  ASSERT_EQ(acdbOpenObject(layer, duvrak::test::idOfHandle(database, AcDbHandle(0x10)), AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(layer->isFrozen());
  layer->setIsFrozen(false);
  layer->setIsLocked(true);
  layer->close();
  const DxfDocument written = saved(database);
  const DxfRecord* record = tableRecord(written, "LAYER", "MURI");
  ASSERT_NE(record, nullptr);
  ASSERT_NE(findGroup(*record, 70), nullptr);
  // Bit 1 is cleared and bit 4 is set by the model, while the xref bits are kept: 112 | 4 = 116.
  EXPECT_EQ(findGroup(*record, 70)->integer(), kXrefBits | 4);
}

// A drawing with an attached base has layers and blocks of that base ("ESTERNO|..."): read with
// their entities, kept as they are, while a name given in the drawing still refuses "|".
TEST_F(DxfFileTest, RecordsOfAnAttachedDrawingKeepTheirNamesAndNoNewNameTakesTheBar) {
  // Flags 48 = 16 | 32, dependent and resolved. The layer, the block record, the block and the
  // INSERT all use names with the bar.
  const std::string text =
      "0\nSECTION\n2\nTABLES\n"
      "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
      "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nESTERNO|MURI\n70\n48\n62\n"
      "3\n0\nENDTAB\n"
      "0\nTABLE\n2\nBLOCK_RECORD\n5\n3\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
      "0\nBLOCK_RECORD\n5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\nESTERNO|PORTA\n"
      "0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n"
      "0\nBLOCK\n5\n12\n330\n11\n100\nAcDbEntity\n8\nESTERNO|MURI\n100\nAcDbBlockBegin\n2\nESTERNO|PORTA\n70\n48\n"
      "10\n0.0\n20\n0.0\n30\n0.0\n3\nESTERNO|PORTA\n1\n\n"
      "0\nENDBLK\n5\n13\n330\n11\n100\nAcDbEntity\n8\nESTERNO|MURI\n100\nAcDbBlockEnd\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nINSERT\n5\n20\n100\nAcDbEntity\n8\nESTERNO|MURI\n100\nAcDbBlockReference\n2\nESTERNO|PORTA\n10\n1.0\n20\n2."
      "0\n30\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase database(false, true);
  read(text, database);
  AcDbBlockReference* reference = nullptr;
  ASSERT_EQ(acdbOpenObject(reference, duvrak::test::idOfHandle(database, AcDbHandle(0x20)), AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* layerOfReference = nullptr;
  ASSERT_EQ(acdbOpenObject(layerOfReference, reference->layerId(), AcDb::kForRead), Acad::eOk);
  // The layer that the INSERT refers to keeps its name with the bar as read.
  EXPECT_EQ(duvrak::toUtf8(layerOfReference->nameText()), "ESTERNO|MURI");
  layerOfReference->close();
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForWrite), Acad::eOk);
  reference->close();
  EXPECT_EQ(duvrak::toUtf8(block->nameText()), "ESTERNO|PORTA");
  EXPECT_TRUE(block->isDependent());
  // Even a block that is already dependent cannot be renamed to another name with the bar through
  // setName.
  EXPECT_EQ(block->setName(L"ESTERNO|PORTONE"), Acad::eInvalidSymbolName);
  block->close();
  AcDbLayerTableRecord made;
  // A new record refuses the bar in setName as well.
  EXPECT_EQ(made.setName(L"ESTERNO|NUOVO"), Acad::eInvalidSymbolName);

  const DxfDocument written = saved(database);
  const DxfRecord* layer = tableRecord(written, "LAYER", "ESTERNO|MURI");
  ASSERT_NE(layer, nullptr);
  // The flags are written back as read: 48.
  EXPECT_EQ(findGroup(*layer, 70)->integer(), 48);
  EXPECT_NE(tableRecord(written, "BLOCK_RECORD", "ESTERNO|PORTA"), nullptr);
  const std::string savedText = readFile(folder.path("out.dxf"));
  // The saved text writes each line ending as "\r\n" and pads group codes to three characters, so
  // the INSERT's group 2 appears as "  2".
  EXPECT_NE(savedText.find("AcDbBlockReference\r\n  2\r\nESTERNO|PORTA\r\n"), std::string::npos);
}

// Only names of an attached drawing's records take the bar, each part a name of its own.
TEST(DependentName, EveryPartIsAValidName) {
  struct Case {
    const wchar_t* name;
    Acad::ErrorStatus status;
  };
  // A name is accepted only when it has a bar and each part between bars is a valid name. "MURI"
  // has no bar. "|MURI", "ESTERNO|" and "ESTERNO||MURI" each have an empty part. "MU*RI" is
  // refused as a part.
  const Case cases[] = {{L"ESTERNO|MURI", Acad::eOk},
                        {L"A|B|C", Acad::eOk},
                        {L"MURI", Acad::eInvalidSymbolName},
                        {L"|MURI", Acad::eInvalidSymbolName},
                        {L"ESTERNO|", Acad::eInvalidSymbolName},
                        {L"ESTERNO||MURI", Acad::eInvalidSymbolName},
                        {L"ESTERNO|MU*RI", Acad::eInvalidSymbolName}};
  for (const Case& c : cases) {
    AcDbLayerTableRecord layer;
    EXPECT_EQ(layer.setDependentName(c.name), c.status) << duvrak::toUtf8(c.name);
  }
}

// ---- CLASSES entries ----

TEST_F(DxfFileTest, ANewDrawingWithAnImageIsWrittenWithTheImageClass) {
  AcDbDatabase database;
  // A new database with no image gets no IMAGE entry.
  EXPECT_TRUE(classEntries(saved(database), "IMAGE").empty());  // no image, no entry

  auto* image = new AcDbRasterImage();
  image->setImageSize(AcGeVector2d(640, 480));
  appendToModelSpace(database, image);
  // The entry appears once the image has been appended to model space.
  const std::vector<DxfRecord> entries = classEntries(saved(database), "IMAGE");
  ASSERT_EQ(entries.size(), 1u);
  const DxfGroup* className = findGroup(entries[0], 2);
  ASSERT_NE(className, nullptr);
  EXPECT_EQ(className->value, "AcDbRasterImage");
  ASSERT_NE(findGroup(entries[0], 281), nullptr);
  EXPECT_EQ(findGroup(entries[0], 281)->integer(), 1);  // an entity
}

// An image in the database but in no block is not written, and neither is its class entry: the
// header the writing foresaw (with an image among the drawing's objects) is written again as it
// turned out.
TEST_F(DxfFileTest, AnImageInNoBlockLeavesNoClassEntry) {
  AcDbDatabase database;
  auto* image = new AcDbRasterImage();
  image->setImageSize(AcGeVector2d(640, 480));
  // The image is added to the database but owned by no block, so nothing in the drawing reaches
  // it.
  ASSERT_EQ(database.addAcDbObject(image), Acad::eOk);
  image->close();

  const DxfDocument written = saved(database);
  EXPECT_TRUE(classEntries(written, "IMAGE").empty());
  // Neither section gets an IMAGE record.
  for (const char* section : {"BLOCKS", "ENTITIES"}) {
    ASSERT_NE(written.section(section), nullptr) << section;
    for (const DxfRecord& record : written.section(section)->records) EXPECT_NE(record.front().value, "IMAGE");
  }
  AcDbDatabase reread(false, true);
  std::wstring message;
  // Reading the saved file again must succeed, which shows that the header written agrees with the
  // records written.
  EXPECT_EQ(duvrak::readDxfFile(&reread, folder.widePath("out.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
}

// A file whose CLASSES section names its image (with its own proxy flags) but not its image
// definition: the entry read is kept as read, the missing one added after the others.
TEST_F(DxfFileTest, ClassEntriesReadAreKeptAndMissingOnesAdded) {
  // CLASSES lists FUTUREOBJECT and IMAGE, with group 90 set to 2047, but no IMAGEDEF. Yet the
  // IMAGE entity, handle 52, refers through group 340 to the IMAGEDEF with handle 60 in OBJECTS.
  const std::string text =
      "0\nSECTION\n2\nCLASSES\n"
      "0\nCLASS\n1\nFUTUREOBJECT\n2\nAcDbFutureObject\n3\nFutureApp\n90\n0\n280\n0\n281\n0\n"
      "0\nCLASS\n1\nIMAGE\n2\nAcDbRasterImage\n3\nISM\n90\n2047\n280\n0\n281\n1\n"
      "0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nIMAGE\n5\n52\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbRasterImage\n90\n0\n"
      "10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n12\n0.0\n22\n1.0\n32\n0.0\n13\n640.0\n23\n480.0\n"
      "340\n60\n70\n1\n280\n0\n"
      "0\nENDSEC\n"
      "0\nSECTION\n2\nOBJECTS\n"
      "0\nIMAGEDEF\n5\n60\n330\n0\n100\nAcDbRasterImageDef\n90\n0\n1\npianta.png\n10\n640.0\n20\n480.0\n"
      "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase database(false, true);
  read(text, database);
  const DxfDocument written = saved(database);
  const DxfSection* classes = written.section("CLASSES");
  ASSERT_NE(classes, nullptr);
  std::vector<std::string> order;
  for (const DxfRecord& record : classes->records) order.push_back(findGroup(record, 1)->value);
  // The entries read keep their order, and the missing IMAGEDEF entry is added last.
  EXPECT_EQ(order, (std::vector<std::string>{"FUTUREOBJECT", "IMAGE", "IMAGEDEF"}));
  ASSERT_NE(findGroup(classes->records[1], 90), nullptr);
  // The IMAGE entry's group 90 stays as read and is not replaced by the writer's own value.
  EXPECT_EQ(findGroup(classes->records[1], 90)->integer(), 2047);
  const DxfGroup* definitionClass = findGroup(classes->records[2], 2);
  ASSERT_NE(definitionClass, nullptr);
  EXPECT_EQ(definitionClass->value, "AcDbRasterImageDef");
}

}  // namespace
