// A zoned lot as another program writes it (tests/fixtures/dxf/zoned-lot-other-writer.dxf, written
// by ezdxf, release AC1024): its own handle order (a sequence end before the attributes or vertices
// it ends), layers the LAYER table does not define, link Xrecords in extension dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DxfTestDrawing.h"
#include "SupportFolderTest.h"
#include "acutmem.h"
#include "dbents.h"
#include "dbhatch.h"
#include "duvrak/HostServices.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/Utf.h"
#include "duvrak/dxf/DxfDocument.h"

namespace {

using namespace duvrak::dxf;
using duvrak::test::idOfHandle;
using duvrak::test::TempFolder;

std::filesystem::path fixture(const std::string& name) { return duvrak::test::dxfFixture(name); }

const std::filesystem::path kPlan = fixture("zoned-lot-other-writer.dxf");

// The (type, handle) of each record of a section of the file, in the file's order.
std::vector<std::pair<std::string, std::uint64_t>> recordsOf(const std::filesystem::path& path,
                                                             const std::string& sectionName) {
  std::ifstream in(path, std::ios::binary);
  const DxfDocument document = readDxfDocument(in);
  std::vector<std::pair<std::string, std::uint64_t>> records;
  if (const DxfSection* section = document.section(sectionName)) {
    for (const DxfRecord& record : section->records) {
      const DxfGroup* handle = findGroup(record, 5);
      records.emplace_back(recordType(record), handle ? handle->handle() : 0);
    }
  }
  return records;
}

class DxfOtherWriter : public ::testing::Test {
 protected:
  DxfOtherWriter() {
    std::wstring message;
    EXPECT_EQ(duvrak::readDxfFile(&database, kPlan.wstring().c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  }

  TempFolder folder;
  AcDbDatabase database{false, true};
};

// Attributes, vertices and their sequence ends keep the handles the file gave them, whichever
// comes first, and a save writes them with those handles.
TEST_F(DxfOtherWriter, EveryEntityKeepsItsHandleThroughASave) {
  const auto read = recordsOf(kPlan, "ENTITIES");
  ASSERT_GE(read.size(), 12u);
  for (const auto& [type, handle] : read) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, idOfHandle(database, AcDbHandle(handle)), AcDb::kForRead), Acad::eOk)
        << type << " " << std::hex << handle;
    EXPECT_EQ(duvrak::toUtf8(object->isA()->dxfName()), type) << std::hex << handle;
    object->close();
  }
  std::wstring message;
  ASSERT_EQ(duvrak::writeDxfFile(&database, folder.widePath("copia.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  EXPECT_EQ(recordsOf(folder.path("copia.dxf"), "ENTITIES"), read);
}

// Each entity is on the layer its record names; the layers the table lacks are made, in the order
// the file first names them.
TEST_F(DxfOtherWriter, EntitiesOnLayersTheTableLacksAreOnThemAfterTheRead) {
  const std::pair<std::uint64_t, const char*> expected[] = {{0x36, "ZV_B1_B"},   {0x37, "ZV_B1_H"},
                                                            {0x38, "ZV_B1_C"},   {0x3A, "ZV_B1_C"},
                                                            {0x3C, "ZV_STRADA"}, {0x47, "ZV_STRADA"}};
  for (const auto& [handle, layer] : expected) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, idOfHandle(database, AcDbHandle(handle)), AcDb::kForRead), Acad::eOk);
    ACHAR* name = entity->layer();
    EXPECT_EQ(duvrak::toUtf8(name), layer) << std::hex << handle;
    acutDelString(name);
    entity->close();
  }
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(database.getLayerTable(table, AcDb::kForRead), Acad::eOk);
  std::vector<AcDbHandle> made;
  for (const wchar_t* name : {L"ZV_B1_B", L"ZV_B1_H", L"ZV_B1_C", L"ZV_STRADA"}) {
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(name, id), Acad::eOk) << duvrak::toUtf8(name);
    made.push_back(id.handle());
  }
  table->close();
  for (std::size_t i = 1; i < made.size(); ++i) EXPECT_LT(made[i - 1], made[i]);
}

// ---- The flags that lead a dictionary's or an Xrecord's own groups ----

struct FlagsCase {
  const char* name;
  const char* dictionaryFlags;  // groups right after the dictionary's subclass marker
  const char* xrecordFlags;     // the same for the Xrecord
  const char* entryCode;        // the dictionary's entry: soft (350) or hard (360) owner
};

void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }

class DxfObjectFlags : public ::testing::TestWithParam<FlagsCase> {};

// The records of the OBJECTS section as (code, value) groups.
std::vector<std::vector<std::pair<int, std::string>>> objectRecords(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const DxfDocument document = readDxfDocument(in);
  std::vector<std::vector<std::pair<int, std::string>>> records;
  if (const DxfSection* objects = document.section("OBJECTS")) {
    for (const DxfRecord& record : objects->records) {
      auto& groups = records.emplace_back();
      for (const DxfGroup& group : record) groups.emplace_back(group.code, group.value);
    }
  }
  return records;
}

// Reads `text` as a drawing (in `folder`, as read.dxf) and saves it as copia.dxf there.
void readAndSave(const TempFolder& folder, const std::string& text) {
  duvrak::test::writeText(folder.path("read.dxf"), text);
  AcDbDatabase database(false, true);
  std::wstring message;
  ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath("read.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  ASSERT_EQ(duvrak::writeDxfFile(&database, folder.widePath("copia.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
}

// Whatever form they take, they are written back as read, in their place.
TEST_P(DxfObjectFlags, ComeBackAsRead) {
  TempFolder folder;
  const std::string objects = std::string("0\nSECTION\n2\nOBJECTS\n") +
                              "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nZONE\n350\nD\n"
                              "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n" +
                              GetParam().dictionaryFlags + "3\nZavotrek_Owner\n" + GetParam().entryCode + "\nE\n" +
                              "0\nXRECORD\n5\nE\n330\nD\n100\nAcDbXrecord\n" + GetParam().xrecordFlags +
                              "1\nB1\n0\nENDSEC\n0\nEOF\n";
  ASSERT_NO_FATAL_FAILURE(readAndSave(folder, objects));
  const auto read = objectRecords(folder.path("read.dxf"));
  const auto written = objectRecords(folder.path("copia.dxf"));
  for (std::size_t i = 1; i < read.size(); ++i) {
    const auto same = std::find_if(written.begin(), written.end(),
                                   [&](const auto& groups) { return groups.size() > 1 && groups[1] == read[i][1]; });
    ASSERT_NE(same, written.end()) << read[i][0].second;
    EXPECT_EQ(*same, read[i]) << read[i][0].second;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, DxfObjectFlags,
                         ::testing::Values(FlagsCase{"HardOwnerAndMergeStyle", "280\n1\n281\n1\n", "280\n1\n", "360"},
                                           FlagsCase{"SoftEntryOfAHardOwner", "280\n1\n281\n1\n", "280\n1\n", "350"},
                                           FlagsCase{"MergeStyleAlone", "281\n1\n", "280\n0\n", "350"},
                                           FlagsCase{"TheOtherOrder", "281\n2\n280\n0\n", "280\n1\n", "360"},
                                           FlagsCase{"ValuesBeyondTheFlags", "280\n2\n281\n9\n", "280\n7\n", "360"},
                                           FlagsCase{"PaddedValues", "280\n     1\n281\n 1\n", "280\n  1\n", "350"},
                                           FlagsCase{"None", "", "", "350"},
                                           FlagsCase{"HardEntryAlone", "", "", "360"}),
                         [](const ::testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.name); });

// An entry the database cannot take (its handle names no object) stays as read, hard owner and
// all, after the entries it holds.
TEST(DxfDictionaryEntries, NamingNoObjectComeBackWithTheirCode) {
  TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(
      readAndSave(folder,
                  "0\nSECTION\n2\nOBJECTS\n"
                  "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n3\nZONE\n360\nD\n3\nZZ\n360\nFF\n"
                  "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n"
                  "0\nENDSEC\n0\nEOF\n"));
  const auto written = objectRecords(folder.path("copia.dxf"));
  const auto root = std::find_if(written.begin(), written.end(), [](const auto& groups) {
    return groups.size() > 1 && groups[1] == std::pair<int, std::string>(5, "C");
  });
  ASSERT_NE(root, written.end());
  const std::vector<std::pair<int, std::string>> entries(root->end() - 4, root->end());
  EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{{3, "ZONE"}, {360, "D"}, {3, "ZZ"}, {360, "FF"}}));
}

// ---- The metric drawing's pattern hatch (ANSI31 at scale 24 and 45 degrees, lines 3.175 apart) ----

struct CatalogueCase {
  const char* name;
  const char* isoCatalogue;  // acadiso.pat; null for none
  bool modelled;
};

void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.name; }

class DxfOtherWriterHatch : public ::testing::TestWithParam<CatalogueCase> {
 protected:
  DxfOtherWriterHatch() : previous_(duvrak::installHostServices(&host_)) {
    prefix_.writeFile("drive_c/Support/acad.pat", "*ANSI31\n45, 0,0, 0,.125\n");
    if (GetParam().isoCatalogue) prefix_.writeFile("drive_c/Support/acadiso.pat", GetParam().isoCatalogue);
  }
  ~DxfOtherWriterHatch() override { duvrak::installHostServices(previous_); }

  duvrak::test::TempPrefix prefix_;
  duvrak::test::SupportFolderHost host_;
  duvrak::HostServices* previous_;
};

// A metric drawing takes its patterns from the ISO catalogue; the hatch keeps the lines the file
// gives, whether the catalogue gives the same or others, and is kept whole when the catalogue
// lacks its pattern.
TEST_P(DxfOtherWriterHatch, TakesTheIsoCatalogueAndKeepsItsLines) {
  AcDbDatabase database(false, true);
  std::wstring message;
  ASSERT_EQ(duvrak::readDxfFile(&database, kPlan.wstring().c_str(), &message), Acad::eOk) << duvrak::toUtf8(message);
  EXPECT_EQ(database.measurement(), AcDb::kMetric);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, idOfHandle(database, AcDbHandle(0x37)), AcDb::kForRead), Acad::eOk);
  const AcDbHatch* hatch = AcDbHatch::cast(entity);
  EXPECT_EQ(hatch != nullptr, GetParam().modelled) << duvrak::toUtf8(entity->isA()->name());
  if (hatch != nullptr) {
    EXPECT_STREQ(hatch->patternName(), L"ANSI31");
    EXPECT_DOUBLE_EQ(hatch->patternScale(), 24.0);
    ASSERT_EQ(hatch->numPatternDefinitions(), 1);
    double angle = 0, baseX = 0, baseY = 0, offsetX = 0, offsetY = 0;
    AcGeDoubleArray dashes;
    ASSERT_EQ(hatch->getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, dashes), Acad::eOk);
    EXPECT_NEAR(angle, M_PI / 2, 1e-9);
    EXPECT_NEAR(offsetX, -76.2, 1e-7);  // 3.175 across the lines, times 24
    EXPECT_NEAR(offsetY, 0.0, 1e-7);
  }
  entity->close();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, DxfOtherWriterHatch,
    ::testing::Values(CatalogueCase{"IsoCatalogue", "*ANSI31\n45, 0,0, 0,3.175\n", true},
                      CatalogueCase{"IsoCatalogueWithOtherLines", "*ANSI31\n0, 0,0, 0,5\n90, 0,0, 0,5\n", true},
                      CatalogueCase{"NoIsoCatalogue", nullptr, false}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

}  // namespace
