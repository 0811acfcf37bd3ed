// A zoned lot as another program writes it (tests/fixtures/dxf/zoned-lot-other-writer.dxf, written
// by ezdxf, release AC1024): its own handle order (a sequence end before the attributes or vertices
// it ends), layers the LAYER table does not define, link Xrecords in extension dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DxfTestDrawing.h"
#include "SupportFolderTest.h"
#include "acutmem.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbhatch.h"
#include "duvrak/DatabaseContent.h"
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

// ---- The flags that lead a dictionary's, an Xrecord's or an attribute's own groups ----

struct FlagsCase {
  const char* name;
  const char* dictionaryFlags;  // groups right after the dictionary's subclass marker
  const char* xrecordFlags;     // the same for the Xrecord
  const char* entryCode;        // the dictionary's entry: soft (350) or hard (360) owner
  const char* attributeFlags;   // the same for the attribute
  const char* attributeNormal;  // the attribute's normal; its point is then in object coordinates
};

void PrintTo(const FlagsCase& c, std::ostream* out) { *out << c.name; }

class DxfObjectFlags : public ::testing::TestWithParam<FlagsCase> {};

// The records of a section as (code, value) groups.
std::vector<std::vector<std::pair<int, std::string>>> sectionRecords(const std::filesystem::path& path,
                                                                     const std::string& sectionName) {
  std::ifstream in(path, std::ios::binary);
  const DxfDocument document = readDxfDocument(in);
  std::vector<std::vector<std::pair<int, std::string>>> records;
  if (const DxfSection* section = document.section(sectionName)) {
    for (const DxfRecord& record : section->records) {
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

// The attribute's point and its groups from its own subclass on.
std::vector<std::pair<int, std::string>> attributeGroups(const std::filesystem::path& path) {
  for (const auto& record : sectionRecords(path, "ENTITIES")) {
    if (record.front().second != "ATTRIB") continue;
    std::vector<std::pair<int, std::string>> groups;
    const auto point = std::find_if(record.begin(), record.end(), [](const auto& group) { return group.first == 10; });
    if (point != record.end()) groups.assign(point, point + 3);
    const auto own = std::find(record.begin(), record.end(), std::pair<int, std::string>{100, "AcDbAttribute"});
    groups.insert(groups.end(), own, record.end());
    return groups;
  }
  return {};
}

// Whatever form they take, they are written back as read, in their place.
TEST_P(DxfObjectFlags, ComeBackAsRead) {
  TempFolder folder;
  const std::string entities = std::string("0\nSECTION\n2\nENTITIES\n") +
                               "0\nINSERT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nB\n"
                               "10\n0.0\n20\n0.0\n30\n0.0\n"
                               "0\nATTRIB\n5\n21\n330\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n"
                               "10\n3.5\n20\n-2.25\n30\n7.0\n40\n1.0\n1\nB1\n" +
                               GetParam().attributeNormal + "100\nAcDbAttribute\n" + GetParam().attributeFlags +
                               "2\nZONA\n70\n0\n"
                               "0\nSEQEND\n5\n22\n330\n20\n100\nAcDbEntity\n8\n0\n0\nENDSEC\n";
  const std::string objects = std::string("0\nSECTION\n2\nOBJECTS\n") +
                              "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nZONE\n350\nD\n"
                              "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n" +
                              GetParam().dictionaryFlags + "3\nZavotrek_Owner\n" + GetParam().entryCode + "\nE\n" +
                              "0\nXRECORD\n5\nE\n330\nD\n100\nAcDbXrecord\n" + GetParam().xrecordFlags +
                              "1\nB1\n0\nENDSEC\n0\nEOF\n";
  ASSERT_NO_FATAL_FAILURE(readAndSave(folder, entities + objects));
  const auto read = sectionRecords(folder.path("read.dxf"), "OBJECTS");
  const auto written = sectionRecords(folder.path("copia.dxf"), "OBJECTS");
  for (std::size_t i = 1; i < read.size(); ++i) {
    const auto same = std::find_if(written.begin(), written.end(),
                                   [&](const auto& groups) { return groups.size() > 1 && groups[1] == read[i][1]; });
    ASSERT_NE(same, written.end()) << read[i][0].second;
    EXPECT_EQ(*same, read[i]) << read[i][0].second;
  }
  const auto attribute = attributeGroups(folder.path("read.dxf"));
  ASSERT_FALSE(attribute.empty());
  EXPECT_EQ(attributeGroups(folder.path("copia.dxf")), attribute);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DxfObjectFlags,
    ::testing::Values(FlagsCase{"HardOwnerAndMergeStyle", "280\n1\n281\n1\n", "280\n1\n", "360", "280\n0\n", ""},
                      FlagsCase{"SoftEntryOfAHardOwner", "280\n1\n281\n1\n", "280\n1\n", "350", "280\n0\n", ""},
                      FlagsCase{"MergeStyleAlone", "281\n1\n", "280\n0\n", "350", "280\n1\n", ""},
                      FlagsCase{"TheOtherOrder", "281\n2\n280\n0\n", "280\n1\n", "360", "281\n2\n280\n0\n", ""},
                      FlagsCase{"ValuesBeyondTheFlags", "280\n2\n281\n9\n", "280\n7\n", "360", "280\n3\n", ""},
                      FlagsCase{"PaddedValues", "280\n     1\n281\n 1\n", "280\n  1\n", "350", "280\n 0\n", ""},
                      FlagsCase{"ObliqueAttribute", "280\n1\n", "280\n1\n", "350", "280\n0\n",
                                "210\n0.6\n220\n0.0\n230\n0.8\n"},
                      FlagsCase{"None", "", "", "350", "", ""}, FlagsCase{"HardEntryAlone", "", "", "360", "", ""}),
    [](const ::testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.name); });

// ---- Objects that name one the file writes last ----

// When the object with `lastHandle` goes in, counts the dictionaries with `dictionaryHandles`
// that have their entries by then.
class LinkedByTheLast : public duvrak::db::DatabaseObserver {
 public:
  LinkedByTheLast(AcDbDatabase& database, std::uint64_t lastHandle, std::vector<std::uint64_t> dictionaryHandles)
      : database_(database), lastHandle_(lastHandle), dictionaryHandles_(std::move(dictionaryHandles)) {}

  void objectAppended(const AcDbObject& object) override {
    AcDbHandle handle;
    object.getAcDbHandle(handle);
    if (handle.value() != lastHandle_) return;
    lastSeen = true;
    for (const std::uint64_t dictionaryHandle : dictionaryHandles_) {
      AcDbDictionary* dictionary = nullptr;
      if (acdbOpenObject(dictionary, idOfHandle(database_, AcDbHandle(dictionaryHandle)), AcDb::kForRead) !=
          Acad::eOk) {
        continue;
      }
      if (dictionary->numEntries() > 0) ++linked;
      dictionary->close();
    }
  }

  bool lastSeen = false;
  std::size_t linked = 0;

 private:
  AcDbDatabase& database_;
  std::uint64_t lastHandle_;
  std::vector<std::uint64_t> dictionaryHandles_;
};

// The writer's own dictionary names the record of the save, which it writes last: the extension
// dictionaries between them, each followed by its entry, are still linked as they come, before
// the last record is in, instead of all waiting for the end of the file.
TEST(DxfObjectsNamingTheLast, LeaveTheOthersToBeLinkedAsTheyCome) {
  std::ifstream in(kPlan, std::ios::binary);
  std::string plan((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string lastRecord = "  0\nDICTIONARYVAR\n  5\n4A\n330\n2D\n";
  const std::size_t last = plan.find(lastRecord);
  ASSERT_NE(last, std::string::npos);
  // Extension dictionaries of the boundary (36), each naming the Xrecord that follows it.
  std::vector<std::uint64_t> dictionaries;
  std::string added;
  for (std::uint64_t handle = 0x1000; handle < 0x1000 + 2 * 200; handle += 2) {
    char records[192];
    std::snprintf(records, sizeof records,
                  "  0\nDICTIONARY\n  5\n%llX\n330\n36\n100\nAcDbDictionary\n280\n1\n281\n1\n  3\nZavotrek_Owner\n"
                  "350\n%llX\n  0\nXRECORD\n  5\n%llX\n330\n%llX\n100\nAcDbXrecord\n280\n1\n330\n37\n",
                  static_cast<unsigned long long>(handle), static_cast<unsigned long long>(handle + 1),
                  static_cast<unsigned long long>(handle + 1), static_cast<unsigned long long>(handle));
    added += records;
    dictionaries.push_back(handle);
  }
  plan.insert(last, added);
  TempFolder folder;
  duvrak::test::writeText(folder.path("piano.dxf"), plan);
  AcDbDatabase database(false, true);
  LinkedByTheLast recorder(database, 0x4A, dictionaries);
  database.content().addObserver(&recorder);
  std::wstring message;
  ASSERT_EQ(duvrak::readDxfFile(&database, folder.widePath("piano.dxf").c_str(), &message), Acad::eOk)
      << duvrak::toUtf8(message);
  database.content().removeObserver(&recorder);
  ASSERT_TRUE(recorder.lastSeen);
  EXPECT_EQ(recorder.linked, dictionaries.size());
}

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
  const auto written = sectionRecords(folder.path("copia.dxf"), "OBJECTS");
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
