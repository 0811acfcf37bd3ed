// Loading a linetype from the first of Zavotrek.lin, ACAD.lin and ACADISO.lin that has it.
#include "DvLinetypes.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvSymbolTables.h"
#include "LinetypeFiles.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// The description of the loaded linetype, which names its file.
CString loadedFrom(LPCTSTR linetype) {
  // Gives "(not loaded)" when the drawing has no such linetype.
  AcDbObjectId id;
  if (DvGetLinetype(linetype, id) != Acad::eOk) return L"(not loaded)";
  Opened<AcDbLinetypeTableRecord> record(id, AcDb::kForRead);
  const ACHAR* description = nullptr;
  record->comments(description);
  // The CString is built from the description while the record is still in scope.
  return description;
}

struct FallbackCase {
  const char* name;
  const wchar_t* linetype;
  Acad::ErrorStatus status;
  const wchar_t* file;
};

class DvLoadLinetypeTest : public DrawingTest, public ::testing::WithParamInterface<FallbackCase> {
 protected:
  // All three files are present, so any fallback comes from which file has the linetype.
  DvLoadLinetypeTest() {
    writeSupportFile("Zavotrek.lin", duvrak::test::kZavotrekLin);
    writeSupportFile("ACAD.lin", duvrak::test::kAcadLin);
    writeSupportFile("ACADISO.lin", duvrak::test::kAcadIsoLin);
  }
};

TEST_P(DvLoadLinetypeTest, TakesTheFirstFileThatHasIt) {
  const FallbackCase& c = GetParam();
  EXPECT_EQ(DvLoadLinetype(c.linetype), c.status);
  EXPECT_STREQ(loadedFrom(c.linetype), c.file);
}

// COMUNE is in more than one file and comes from the first. Names match without regard to case, as
// solo_acad shows. A linetype in no file gives eUndefinedLineType and stays unloaded.
INSTANTIATE_TEST_SUITE_P(Files, DvLoadLinetypeTest,
                         ::testing::Values(FallbackCase{"FamilyFile", L"SOLO_ZV", Acad::eOk, L"Zavotrek.lin"},
                                           FallbackCase{"HostFile", L"solo_acad", Acad::eOk, L"ACAD.lin"},
                                           FallbackCase{"HostIsoFileLast", L"SOLO_ISO", Acad::eOk, L"ACADISO.lin"},
                                           FallbackCase{"FamilyFileFirst", L"COMUNE", Acad::eOk, L"Zavotrek.lin"},
                                           FallbackCase{"InNoFile", L"NESSUNO", Acad::eUndefinedLineType,
                                                        L"(not loaded)"}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

class DvLoadLinetypeMissingFilesTest : public DrawingTest {};

TEST_F(DvLoadLinetypeMissingFilesTest, AMissingFileIsPassedOverAndTheLastStatusReturned) {
  // Only ACAD.lin is written.
  writeSupportFile("ACAD.lin", duvrak::test::kAcadLin);
  EXPECT_EQ(DvLoadLinetype(L"SOLO_ACAD"), Acad::eOk);
  // Absent files are skipped, and the status from the last file tried comes back.
  EXPECT_EQ(DvLoadLinetype(L"NESSUNO"), Acad::eFileNotFound);  // ACADISO.lin is not there
}

TEST_F(DvLoadLinetypeMissingFilesTest, ALinetypeTheDrawingHasStaysAsItIs) {
  writeSupportFile("Zavotrek.lin", duvrak::test::kZavotrekLin);
  writeSupportFile("ACAD.lin", duvrak::test::kAcadLin);
  writeSupportFile("ACADISO.lin", duvrak::test::kAcadIsoLin);
  ASSERT_EQ(DvLoadLinetype(L"SOLO_ZV"), Acad::eOk);
  // The family file refuses the duplicate, the host files lack it: the last status comes back.
  EXPECT_EQ(DvLoadLinetype(L"SOLO_ZV"), Acad::eUndefinedLineType);
  // The first load is kept.
  EXPECT_STREQ(loadedFrom(L"SOLO_ZV"), L"Zavotrek.lin");
}

}  // namespace
