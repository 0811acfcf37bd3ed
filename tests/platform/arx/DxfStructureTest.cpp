/*
 * Tests the DXF splitter. readDxfDocument turns group text into a DxfDocument of sections, and
 * writeDxfDocument writes it back as text through a DxfGroupWriter. Malformed input is refused
 * with a DxfFormatError that names a line. The fixture is built by dxf() from code/value pairs and
 * holds six sections: HEADER, TABLES, BLOCKS, ENTITIES, OBJECTS and THUMBNAILIMAGE. One test
 * checks how the file is split. Another checks that writing is stable and keeps every group except
 * the leading 999 comment. A parameterised suite checks, for each broken file, the line and the
 * message of the error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "duvrak/dxf/DxfDocument.h"
#include "duvrak/dxf/DxfError.h"

namespace {

using namespace duvrak::dxf;

// Lines "code\nvalue\n" from pairs, to keep the fixtures readable.
std::string dxf(std::initializer_list<std::pair<int, const char*>> groups) {
  std::string text;
  for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

// clang-format off
const std::string kSmallDrawing = dxf({
    {999, "made by a test"},
    {0, "SECTION"}, {2, "HEADER"},
    {9, "$ACADVER"}, {1, "AC1015"},
    {9, "$INSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "TABLES"},
    {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {70, "1"},
    {0, "LAYER"}, {5, "10"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
    {0, "ENDTAB"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "BLOCKS"},
    {0, "BLOCK"}, {5, "20"}, {2, "DOOR"}, {70, "2"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
    {0, "ATTDEF"}, {5, "21"}, {8, "0"}, {2, "WIDTH"},
    {0, "ENDBLK"}, {5, "22"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "ENTITIES"},
    {0, "SPLINE"}, {5, "30"}, {8, "0"}, {70, "8"}, {1001, "APP"}, {1000, "x"},
    {0, "LINE"}, {5, "31"}, {8, "0"}, {10, "1.0"}, {11, "2.0"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "OBJECTS"},
    {0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_GROUP"}, {350, "D"},
    {0, "ENDSEC"},
    {0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "3"}, {310, "0A0B0C"},
    {0, "ENDSEC"},
    {0, "EOF"},
});
// clang-format on

DxfDocument read(const std::string& text) {
  std::istringstream input(text);
  return readDxfDocument(input);
}

std::string written(const DxfDocument& document) {
  std::string out;
  // The writer appends its text to `out`, which is returned once the whole document has been
  // written.
  DxfGroupWriter writer(out);
  writeDxfDocument(document, writer);
  return out;
}

TEST(DxfSplitter, SplitsTheFileIntoItsParts) {
  const DxfDocument document = read(kSmallDrawing);
  // There is one section for each "0 SECTION" group of the fixture, and the 999 comment before
  // them belongs to none.
  ASSERT_EQ(document.sections.size(), 6u);
  const DxfSection* header = document.section("HEADER");
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->variables.size(), 2u);
  EXPECT_EQ(header->variables[1].name, "$INSBASE");
  // $INSBASE holds its 10, 20 and 30 groups as three values of one variable.
  EXPECT_EQ(header->variables[1].values.size(), 3u);

  const DxfSection* tables = document.section("TABLES");
  ASSERT_EQ(tables->tables.size(), 1u);
  EXPECT_EQ(recordType(tables->tables[0].records.at(0)), "LAYER");

  const DxfSection* blocks = document.section("BLOCKS");
  ASSERT_EQ(blocks->blocks.size(), 1u);
  EXPECT_EQ(recordType(blocks->blocks[0].entities.at(0)), "ATTDEF");
  // A block keeps its ENDBLK groups apart in `end`, and not among its entities, so group 5 of
  // `end` is the ENDBLK handle 22.
  EXPECT_EQ(findGroup(blocks->blocks[0].end, 5)->value, "22");

  const DxfSection* entities = document.section("ENTITIES");
  ASSERT_EQ(entities->records.size(), 2u);
  // SPLINE has six groups: 0, 5, 8, 70, 1001 and 1000.
  EXPECT_EQ(entities->records[0].size(), 6u);  // Xdata stays with its entity
  EXPECT_EQ(document.section("OBJECTS")->records.size(), 1u);
  EXPECT_EQ(document.section("THUMBNAILIMAGE")->records.size(), 0u);
  // The four groups in the head are 0 SECTION, 2 THUMBNAILIMAGE, 90 and 310.
  EXPECT_EQ(document.section("THUMBNAILIMAGE")->head.size(), 4u);  // its data lies in its head
}

TEST(DxfSplitter, WritingTheDocumentGivesTheSameGroupsBack) {
  const std::string once = written(read(kSmallDrawing));
  const std::string twice = written(read(once));
  // Reading and writing the written text again gives the same bytes, so the written form is a
  // fixed point of the round trip.
  EXPECT_EQ(once, twice);
  // Everything but the comment is there, in order.
  std::istringstream original(kSmallDrawing);
  std::istringstream copy(once);
  DxfGroupReader a(original);
  DxfGroupReader b(copy);
  // The 999 comment is not written, so it is skipped in the original before the groups are
  // compared.
  a.next();  // the comment
  // Only the groups of the original are walked, and each must be matched in order by the next
  // group of the copy.
  for (auto group = a.next(); group; group = a.next()) {
    const auto other = b.next();
    ASSERT_TRUE(other.has_value()) << "missing group of line " << group->line;
    EXPECT_EQ(other->code, group->code);
    EXPECT_EQ(other->value, group->value);
  }
}

struct BrokenCase {
  const char* name;
  std::string text;
  // This is the line the error must name; the empty input expects 0.
  std::size_t line;
  // A part of the message that must appear in what().
  const char* says;
};

// Makes gtest print each case by its name and not by its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class DxfSplitterRefuses : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(DxfSplitterRefuses, NamingTheLine) {
  const BrokenCase& c = GetParam();
  // Any exception other than DxfFormatError escapes the catch and fails the case.
  try {
    read(c.text);
    FAIL() << "read without an error";
  } catch (const DxfFormatError& error) {
    EXPECT_EQ(error.line(), c.line) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    DxfSplitter, DxfSplitterRefuses,
    ::testing::Values(
        BrokenCase{"Empty", "", 0, "without \"0 EOF\""},
        BrokenCase{"NoEof", dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}), 6, "without \"0 EOF\""},
        BrokenCase{"EndsInsideASection", dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}}), 8,
                   "ends inside section ENTITIES (line 1), before ENDSEC"},
        BrokenCase{"SectionNotClosed",
                   dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "ENDSEC"}, {0, "EOF"}}), 5,
                   "not closed by ENDSEC"},
        BrokenCase{"EofInsideASection", dxf({{0, "SECTION"}, {2, "OBJECTS"}, {0, "EOF"}}), 5, "not closed by ENDSEC"},
        BrokenCase{
            "TableNotClosed",
            dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {0, "ENDSEC"}, {0, "EOF"}}),
            11, "table LAYER (line 5), which is not closed by ENDTAB"},
        BrokenCase{"BlockNotClosed",
                   dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {0, "BLOCK"}}), 11,
                   "block B (line 5), which is not closed by ENDBLK"},
        BrokenCase{"EntityAmongTables", dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "LINE"}}), 5,
                   "expected TABLE or ENDSEC, found LINE"},
        BrokenCase{"GroupOutsideSections", dxf({{8, "0"}}), 1, "expected \"0 SECTION\" or \"0 EOF\""},
        BrokenCase{"SectionWithoutName", dxf({{0, "SECTION"}, {0, "ENDSEC"}}), 1, "without a name"},
        BrokenCase{"HeaderValueWithoutName", dxf({{0, "SECTION"}, {2, "HEADER"}, {10, "1.0"}}), 5,
                   "before any variable name"},
        BrokenCase{"BadNumberInside",
                   dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "one"}, {0, "ENDSEC"}, {0, "EOF"}}), 8,
                   "needs a real number"}));

}  // namespace
