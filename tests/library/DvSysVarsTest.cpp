// System variables through the library: typed reads and writes with their failure values, the
// drawing name as a full path in its three forms, and the current viewport.
#include "DvSysVars.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "CasePrinter.h"
#include "DrawingFixture.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;

class DvSysVarsTest : public DrawingTest {};

TEST_F(DvSysVarsTest, ReadsAndWritesTypedValues) {
  // Variable names are matched without case: the value set through "PICKBOX" is read back through
  // "pickbox". PICKBOX is then set to 3 again.
  EXPECT_EQ(DvSetVarInt(L"PICKBOX", 7), RTNORM);
  EXPECT_EQ(DvGetVarInt(L"pickbox"), 7);
  EXPECT_EQ(DvSetVarInt(L"PICKBOX", 3), RTNORM);

  EXPECT_EQ(DvSetVarReal(L"TEXTSIZE", 3.5), RTNORM);
  EXPECT_DOUBLE_EQ(DvGetVarReal(L"TEXTSIZE"), 3.5);

  // The UCS x axis is set along world Y, so UCSXDIR reads (0, 1, 0).
  ASSERT_EQ(db()->setUcs(AcGePoint3d(), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  // The point starts at 9s, so a coordinate the call fails to write shows up.
  ads_point axis = {9, 9, 9};
  EXPECT_EQ(DvGetVarPoint(L"UCSXDIR", axis), RTNORM);
  EXPECT_DOUBLE_EQ(axis[X], 0.0);
  EXPECT_DOUBLE_EQ(axis[Y], 1.0);
}

// Each read form has its own failure value: 0, 0.0, RTERROR with the point untouched, or null with
// the CString or buffer kept. The one-argument form gives an empty string.
TEST_F(DvSysVarsTest, AVariableThatCannotBeReadGivesTheFailureValues) {
  EXPECT_EQ(DvGetVarInt(L"NOSUCHVARIABLE"), 0);
  EXPECT_EQ(DvGetVarReal(L"NOSUCHVARIABLE"), 0.0);
  ads_point point = {1, 2, 3};
  EXPECT_EQ(DvGetVarPoint(L"NOSUCHVARIABLE", point), RTERROR);
  EXPECT_EQ(point[X], 1.0);

  CString kept = L"prima";
  EXPECT_EQ(DvGetVarString(L"NOSUCHVARIABLE", kept), nullptr);
  EXPECT_STREQ(kept, L"prima");
  EXPECT_TRUE(DvGetVarString(L"NOSUCHVARIABLE").IsEmpty());
  wchar_t buffer[16] = L"prima";
  EXPECT_EQ(DvGetVarString(L"NOSUCHVARIABLE", buffer, std::size(buffer)), nullptr);
  EXPECT_STREQ(buffer, L"prima");

  EXPECT_EQ(DvSetVarInt(L"DWGPREFIX", 1), RTREJ);  // read-only
}

TEST_F(DvSysVarsTest, OtherStringVariablesAreCutToTheBuffer) {
  wchar_t buffer[5] = L"";
  // A buffer of 5 holds 4 characters and the NUL, so the prefix is cut to "C:\P" and still
  // returned.
  EXPECT_EQ(DvGetVarString(L"DWGPREFIX", buffer, std::size(buffer)), buffer);
  EXPECT_STREQ(buffer, L"C:\\P");
}

// --- DWGNAME: the drawing's full path without ".dwg" ---

struct DwgNameCase {
  // Test name, the drawing path opened, the variable name as asked, and the value expected.
  const char* name;
  const wchar_t* drawing;
  const wchar_t* asked;
  const wchar_t* expected;
};

class DwgNameTest : public DrawingTest, public ::testing::WithParamInterface<DwgNameCase> {
 protected:
  // The fixture opens the case's drawing; GetParam is already usable in a parameterized fixture's
  // constructor.
  DwgNameTest() : DrawingTest(GetParam().drawing) {}
};

TEST_P(DwgNameTest, EveryFormGivesTheWholePath) {
  const DwgNameCase& c = GetParam();
  CString value = L"prima";
  // The CString form returns the new text and also stores it.
  EXPECT_STREQ(DvGetVarString(c.asked, value), c.expected);
  EXPECT_STREQ(value, c.expected);
  EXPECT_STREQ(DvGetVarString(c.asked), c.expected);

  wchar_t buffer[MAX_PATH] = L"";
  EXPECT_EQ(DvGetVarString(c.asked, buffer, std::size(buffer)), buffer);
  EXPECT_STREQ(buffer, c.expected);

  // Exactly the room it needs, and one character less: a path is never cut.
  const size_t needed = std::wcslen(c.expected) + 1;
  // needed is the path length plus its NUL. That fits, while one character less is refused with
  // null and the buffer untouched.
  EXPECT_EQ(DvGetVarString(c.asked, buffer, needed), buffer);
  wchar_t small[MAX_PATH] = L"prima";
  EXPECT_EQ(DvGetVarString(c.asked, small, needed - 1), nullptr);
  EXPECT_STREQ(small, L"prima");
}

// Only a final ".dwg" is removed, in any case. Any other extension stays, and a drawing with no
// folder gives the name alone.
INSTANTIATE_TEST_SUITE_P(Drawings, DwgNameTest,
                         ::testing::Values(DwgNameCase{"DwgExtensionOfAnyCaseGoes", L"C:\\Progetti\\Tav.01\\Piano.DWG",
                                                       L"dwgname", L"C:\\Progetti\\Tav.01\\Piano"},
                                           DwgNameCase{"AnotherExtensionStays", L"C:\\Progetti\\Tav.01\\Piano.dxf",
                                                       L"DWGNAME", L"C:\\Progetti\\Tav.01\\Piano.dxf"},
                                           DwgNameCase{"OnlyAFinalDwgGoes", L"C:\\Progetti\\Piano.dwg.bak", L"DwgName",
                                                       L"C:\\Progetti\\Piano.dwg.bak"},
                                           DwgNameCase{"NoFolderGivesTheNameAlone", L"Disegno1.dwg", L"DWGNAME",
                                                       L"Disegno1"}),
                         [](const ::testing::TestParamInfo<DwgNameCase>& info) { return info.param.name; });

// With no current document, DWGNAME fails in all three forms, and each output keeps its former
// content.
TEST(DvGetVarStringWithoutADrawing, DwgNameFailsInEveryForm) {
  ASSERT_EQ(acDocManager->curDocument(), nullptr);
  CString value = L"prima";
  EXPECT_EQ(DvGetVarString(L"DWGNAME", value), nullptr);
  EXPECT_STREQ(value, L"prima");
  EXPECT_TRUE(DvGetVarString(L"DWGNAME").IsEmpty());
  wchar_t buffer[32] = L"prima";
  EXPECT_EQ(DvGetVarString(L"DWGNAME", buffer, std::size(buffer)), nullptr);
  EXPECT_STREQ(buffer, L"prima");
}

// --- The current viewport ---

struct CvportCase {
  // Test name, the TILEMODE and CVPORT values set, and the result expected.
  const char* name;
  int tilemode;
  int cvport;
  int expected;
};

class DvGetCvportTest : public DrawingTest, public ::testing::WithParamInterface<CvportCase> {
 protected:
  // Puts CVPORT back to 2, and then TILEMODE to 1, so later tests start in model space.
  ~DvGetCvportTest() override {
    DvSetVarInt(L"CVPORT", 2);
    DvSetVarInt(L"TILEMODE", 1);
  }
};

TEST_P(DvGetCvportTest, IsZeroInModelSpaceElseCvport) {
  const CvportCase& c = GetParam();
  // CVPORT is written while TILEMODE is 0; only then does TILEMODE take the case's value.
  ASSERT_EQ(DvSetVarInt(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(DvSetVarInt(L"CVPORT", c.cvport), RTNORM);
  ASSERT_EQ(DvSetVarInt(L"TILEMODE", c.tilemode), RTNORM);
  EXPECT_EQ(DvGetCvport(), c.expected);
}

// In model space (TILEMODE 1) the result is 0 even though CVPORT is 1. In paper space it is
// CVPORT, whether the paper viewport (1) or a viewport inside it (2).
INSTANTIATE_TEST_SUITE_P(Spaces, DvGetCvportTest,
                         ::testing::Values(CvportCase{"ModelSpace", 1, 1, 0}, CvportCase{"PaperSpace", 0, 1, 1},
                                           CvportCase{"InsideAViewport", 0, 2, 2}),
                         [](const ::testing::TestParamInfo<CvportCase>& info) { return info.param.name; });

}  // namespace
