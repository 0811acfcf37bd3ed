/*
 * Checks that LinetypeFile turns linetype text into named definitions and that it refuses a
 * malformed text whole, naming the line at fault. It also checks that read loads files from disk,
 * and that AcDbDatabase::loadLineTypeFile finds a file on the support folder and copies chosen
 * definitions into the drawing's linetype table. The parse tests pass wide strings straight to
 * parse, and the host tests read the shipped acad.lin and acadiso.lin. The fixture tests write
 * their own .lin files into a temporary prefix and then inspect the records in the database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "SupportFolderTest.h"
#include "TempPrefix.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "duvrak/LinetypeFile.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Transcript.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::LinetypeFile;
using duvrak::LinetypeFileError;

// The text mixes CRLF and LF line ends, blank lines, ";;" and ";" comments, spaces around commas,
// a lowercase "a" alignment and a header with no description, so one parse covers all the lenient
// parts of the grammar.
TEST(LinetypeFile, ReadsHeadersDefinitionsCommentsAndComplexElements) {
  LinetypeFile file;
  ASSERT_EQ(file.parse(L";; linetypes\r\n"
                       L"*DASHED,Dashed __ __ __\r\n"
                       L"A,.5,-.25\r\n"
                       L"\r\n"
                       L"; a single semicolon is a comment too\n"
                       L"*gas_line , Gas ---GAS---\n"
                       L"  A, .5, -.2, [\"GAS,1\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05] , -.25\n"
                       L"*BORDER\n"
                       L"a,.5,-.25,.5,-.25,0,-.25\n"),
            Acad::eOk);
  // Each of the three headers yields one definition, and comment and blank lines add nothing.
  ASSERT_EQ(file.linetypes().size(), 3u);
  // find ignores case: "dashed" finds the header written "*DASHED", and later "GAS_LINE" and
  // "Border" find theirs the same way.
  const duvrak::LinetypeDefinition* dashed = file.find(L"dashed");
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->description, L"Dashed __ __ __");
  EXPECT_EQ(dashed->dashes, (std::vector<double>{0.5, -0.25}));
  // The pattern length is the sum of absolute lengths: 0.5 + |-0.25| = 0.75.
  EXPECT_DOUBLE_EQ(dashed->patternLength(), 0.75);

  const duvrak::LinetypeDefinition* gas = file.find(L"GAS_LINE");
  ASSERT_NE(gas, nullptr);
  // The stored name keeps the case written in the file and loses the blank before the comma, even
  // though the lookup used upper case.
  EXPECT_EQ(gas->name, L"gas_line");
  // The bracketed element is kept apart from the numeric dashes, so only the three numbers remain,
  // and the comma inside the quoted "GAS,1" does not split the element.
  EXPECT_EQ(gas->dashes, (std::vector<double>{0.5, -0.2, -0.25}));
  // The element is stored verbatim with its brackets and quotes, with the surrounding blanks
  // trimmed.
  EXPECT_EQ(gas->complexElements, (std::vector<std::wstring>{L"[\"GAS,1\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05]"}));

  const duvrak::LinetypeDefinition* border = file.find(L"Border");
  ASSERT_NE(border, nullptr);
  // A header with no comma gives an empty description.
  EXPECT_TRUE(border->description.empty());
  // The zero among the six lengths is kept as a dash of its own.
  EXPECT_EQ(border->dashes.size(), 6u);
  EXPECT_EQ(file.find(L"HIDDEN"), nullptr);
}

// name labels the generated test, text is the whole file content, and line is the 1-based line
// that the error must name.
struct MalformedCase {
  const char* name;
  const wchar_t* text;
  int line;
};

class LinetypeFileMalformed : public ::testing::TestWithParam<MalformedCase> {};

// The good parse runs first, so the final empty check shows that a refused parse also discards the
// earlier definitions rather than keeping them or a partial result.
TEST_P(LinetypeFileMalformed, RefusedWholeNamingTheLine) {
  LinetypeFile file;
  ASSERT_EQ(file.parse(L"*GOOD\nA,1,-1\n"), Acad::eOk);
  LinetypeFileError error;
  EXPECT_EQ(file.parse(GetParam().text, &error), Acad::eInvalidInput);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_FALSE(error.reason.empty());
  EXPECT_TRUE(file.linetypes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinetypeFileMalformed,
    ::testing::Values(MalformedCase{"DefinitionBeforeHeader", L";; x\nA,.5,-.25\n", 2},
                      MalformedCase{"HeaderWithoutName", L"*OK\nA,1,-1\n* ,no name\nA,1,-1\n", 3},
                      MalformedCase{"InvalidName", L"*BAD<NAME\nA,1,-1\n", 1},
                      MalformedCase{"HeaderWithoutDefinitionAtEnd", L"*OK\nA,1,-1\n\n*LAST,nothing follows\n", 4},
                      MalformedCase{"HeaderWithoutDefinitionBeforeNext", L"*FIRST\n*SECOND\nA,1,-1\n", 1},
                      MalformedCase{"SecondDefinitionLine", L"*ONE\nA,1,-1\nA,2,-2\n", 3},
                      MalformedCase{"AlignmentOtherThanA", L"*ONE\nB,1,-1\n", 2},
                      MalformedCase{"NotANumber", L"*ONE\nA,1,-x\n", 2},
                      MalformedCase{"EmptyField", L"*ONE\nA,1,,-1\n", 2},
                      MalformedCase{"UnclosedBracket", L"*ONE\nA,1,[\"T\",STANDARD,-1\n", 2},
                      MalformedCase{"UnclosedQuote", L"*ONE\nA,1,[\"T,STANDARD],-1\n", 2},
                      MalformedCase{"TextAfterBracket", L"*ONE\nA,1,[\"T\",STANDARD]x,-1\n", 2},
                      MalformedCase{"ComplexElementFirst", L"*ONE\nA,[\"T\",STANDARD],1,-1\n", 2},
                      MalformedCase{"GapFirst", L"*ONE\nA,-1,1\n", 2}, MalformedCase{"OneLength", L"*ONE\nA,1\n", 2},
                      MalformedCase{"ThirteenLengths", L"*ONE\nA,1,-1,1,-1,1,-1,1,-1,1,-1,1,-1,1\n", 2}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// A path that does not exist gives eFileNotFound, not eInvalidInput.
TEST(LinetypeFile, MissingFileIsNotFound) {
  LinetypeFile file;
  EXPECT_EQ(file.read(L"Z:\\nowhere\\at\\all\\acad.lin"), Acad::eFileNotFound);
}

// The host's own files hold the standard linetypes.
class HostLinetypeFile : public ::testing::TestWithParam<const char*> {};

// The path is built from the source tree, made canonical and converted with toWindowsPath before
// read takes it; on failure the message reports the line where the parser stopped.
TEST_P(HostLinetypeFile, ReadsWithTheStandardLinetypes) {
  duvrak::test::TempPrefix prefix;
  const std::filesystem::path path = std::filesystem::path(DUVRAK_SOURCE_DIR) / "host" / "support" / GetParam();
  LinetypeFile file;
  LinetypeFileError error;
  ASSERT_EQ(file.read(duvrak::toWindowsPath(std::filesystem::weakly_canonical(path)), &error), Acad::eOk)
      << "line " << error.line;
  for (const wchar_t* name :
       {L"DASHED", L"HIDDEN", L"CENTER", L"DASHDOT", L"DOT", L"BORDER", L"PHANTOM", L"DIVIDE", L"GAS_LINE"}) {
    EXPECT_NE(file.find(name), nullptr) << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, HostLinetypeFile, ::testing::Values("acad.lin", "acadiso.lin"));

// loadLineTypeFile against a support folder of our own.
class LoadLineTypeFile : public duvrak::test::SupportFolderTest {
 protected:
  // mPrefix is used here, and mDatabase becomes the working database so that loadLineTypeFile acts
  // on it. Zona.lin's DASHED uses 9,-9 so a later check can tell it from a reloaded one. Rotto.lin
  // holds a valid ZONA1, but its fourth line "A,1,-zero" makes the whole file malformed.
  LoadLineTypeFile() {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    mPrefix.writeFile("drive_c/Support/Zona.lin",
                      ";; zone linetypes\n"
                      "*ZONA1,Zona uno __ . __\n"
                      "A,2,-1,0,-1\n"
                      "*ZONA2,Zona due\n"
                      "A,1,-0.5,[\"Z\",STANDARD,S=.2],-0.5\n"
                      "*DASHED,Tratteggio proprio\n"
                      "A,9,-9\n");
    mPrefix.writeFile("drive_c/Support/Rotto.lin", "*ZONA1,Zona uno\nA,2,-1\n*ROTTO\nA,1,-zero\n");
  }
  // The working database is cleared before mDatabase is destroyed.
  ~LoadLineTypeFile() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  // The dashes of the drawing's linetype; nothing when the drawing has no such linetype.
  std::optional<std::vector<double>> dashesOf(const ACHAR* name) {
    // The table is closed before the record is read, and any failed getAt counts as "no such
    // linetype" and gives nullopt; every record opened is closed before returning.
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(mDatabase.getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    AcDbLinetypeTableRecord* record = nullptr;
    const Acad::ErrorStatus status = table->getAt(name, record, AcDb::kForRead);
    table->close();
    if (status != Acad::eOk) return std::nullopt;
    std::vector<double> dashes;
    for (int index = 0; index < record->numDashes(); ++index) dashes.push_back(record->dashLengthAt(index));
    record->close();
    return dashes;
  }

  // As a member, mDatabase is built before the constructor body runs, so the address handed to
  // setWorkingDatabase is already valid.
  AcDbDatabase mDatabase;
};

// The lowercase linetype name and the uppercase bare file name are both found, so both lookups
// ignore case, and the file is located in the support folder the fixture wrote.
TEST_F(LoadLineTypeFile, LoadsOneLinetypeFoundOnTheSupportPath) {
  ASSERT_EQ(mDatabase.loadLineTypeFile(L"zona1", L"ZONA.LIN"), Acad::eOk);
  EXPECT_EQ(dashesOf(L"ZONA1"), (std::vector<double>{2, -1, 0, -1}));
  // Only the requested linetype is copied, not its neighbours in the file.
  EXPECT_FALSE(dashesOf(L"ZONA2").has_value());

  AcDbLinetypeTableRecord* record = nullptr;
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(mDatabase.getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(table->getAt(L"ZONA1", record, AcDb::kForRead), Acad::eOk);
  table->close();
  const ACHAR* comments = nullptr;
  record->comments(comments);
  EXPECT_STREQ(comments, L"Zona uno __ . __");
  // 2 + |-1| + 0 + |-1| = 4.
  EXPECT_DOUBLE_EQ(record->patternLength(), 4.0);
  record->close();
}

// linetype and file are passed to loadLineTypeFile, and status is the result expected.
struct LoadFailure {
  const char* name;
  const wchar_t* linetype;
  const wchar_t* file;
  Acad::ErrorStatus status;
};

class LoadLineTypeFileFailure : public LoadLineTypeFile, public ::testing::WithParamInterface<LoadFailure> {};

// TranscriptCapture takes the messages printed on failure. Neither ZONA linetype may exist
// afterwards, not even in the MalformedFile case, where ZONA1 itself is valid.
TEST_P(LoadLineTypeFileFailure, FailsWithTheHostStatusLoadingNothing) {
  duvrak::TranscriptCapture capture;
  EXPECT_EQ(mDatabase.loadLineTypeFile(GetParam().linetype, GetParam().file), GetParam().status);
  EXPECT_FALSE(dashesOf(L"ZONA1").has_value());
  EXPECT_FALSE(dashesOf(L"ZONA2").has_value());
}

// The pattern "X*" matching no name fails like an unknown name, while an empty name counts as
// invalid input.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadLineTypeFileFailure,
    ::testing::Values(LoadFailure{"MissingFile", L"ZONA1", L"Manca.lin", Acad::eFileNotFound},
                      LoadFailure{"MissingName", L"ZONA9", L"Zona.lin", Acad::eUndefinedLineType},
                      LoadFailure{"PatternMatchingNothing", L"X*", L"Zona.lin", Acad::eUndefinedLineType},
                      LoadFailure{"MalformedFile", L"ZONA1", L"Rotto.lin", Acad::eInvalidInput},
                      LoadFailure{"NoName", L"", L"Zona.lin", Acad::eInvalidInput}),
    [](const ::testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST_F(LoadLineTypeFile, MalformedFileIsReportedWithItsLine) {
  duvrak::TranscriptCapture capture;
  EXPECT_EQ(mDatabase.loadLineTypeFile(L"ZONA1", L"Rotto.lin"), Acad::eInvalidInput);
  EXPECT_NE(capture.text().find(L"line 4"), std::wstring::npos) << capture.utf8();
  EXPECT_NE(capture.text().find(L"-zero"), std::wstring::npos) << capture.utf8();
}

// DASHED is first loaded by full path with 9,-9, and then the file is rewritten. Loading DASHED
// again by name fails with eDuplicateRecordName. "*" adds the new ZONA1 and ZONA2 but leaves
// DASHED with its old dashes.
TEST_F(LoadLineTypeFile, WildcardLoadsEveryLinetypeKeepingTheExistingOnes) {
  ASSERT_EQ(mDatabase.loadLineTypeFile(L"DASHED", L"C:\\Support\\Zona.lin"), Acad::eOk);
  mPrefix.writeFile("drive_c/Support/Zona.lin", "*DASHED,Changed\nA,1,-1\n*ZONA1\nA,3,-3\n*ZONA2\nA,4,-4\n");

  EXPECT_EQ(mDatabase.loadLineTypeFile(L"DASHED", L"Zona.lin"), Acad::eDuplicateRecordName);
  EXPECT_EQ(mDatabase.loadLineTypeFile(L"*", L"Zona.lin"), Acad::eOk);
  EXPECT_EQ(dashesOf(L"DASHED"), (std::vector<double>{9, -9}));
  EXPECT_EQ(dashesOf(L"ZONA1"), (std::vector<double>{3, -3}));
  EXPECT_EQ(dashesOf(L"ZONA2"), (std::vector<double>{4, -4}));
  // Loading everything again changes nothing and is no failure.
  EXPECT_EQ(mDatabase.loadLineTypeFile(L"*", L"Zona.lin"), Acad::eOk);
}

}  // namespace
