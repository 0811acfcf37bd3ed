// System variables kept in the drawing: read from and written to the working database's header,
// names of layers and text styles matched without case, refusals of what the header refuses,
// and no value without a working drawing.
#include <gtest/gtest.h>

#include <string>

#include "DbTestSupport.h"
#include "DxfTestDrawing.h"
#include "duvrak/DxfFiles.h"
#include "acedads.h"
#include "acutmem.h"

namespace {

using duvrak::dbtest::DatabaseTest;

// Builds a string resbuf that points at the caller's text without copying it, so the resbuf must
// not outlive `text`; the const_cast is needed only because the field's type is non-const.
resbuf textValue(const wchar_t* text) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(text);
  return rb;
}

// Only RTREAL stores the double in rreal. Every other type truncates it into the short rint, so
// numberValue(RTSHORT, 3) gives rint 3 and a value of 2.9 would give 2.
resbuf numberValue(int type, double value) {
  resbuf rb{};
  rb.restype = static_cast<short>(type);
  if (type == RTREAL) {
    rb.resval.rreal = value;
  } else {
    rb.resval.rint = static_cast<short>(value);
  }
  return rb;
}

std::wstring textOf(const wchar_t* name) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return L"<none>";
  std::wstring text = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return text;
}

// A failed read or a wrong type is recorded through EXPECT but does not stop the helper, which
// still returns whatever rreal holds.
double realOf(const wchar_t* name) {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  return rb.resval.rreal;
}

short shortOf(const wchar_t* name) {
  resbuf rb{};
  EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  return rb.resval.rint;
}

using DrawingVariables = DatabaseTest;

// The set accepts "zone_a" but the variable then reads back with the layer's own spelling
// "Zone_A". An unknown layer is refused and leaves the value as it was, the name "clayer" is
// matched without case, and a number offered for this text variable is refused.
TEST_F(DrawingVariables, CurrentLayerIsNamedWithoutCaseAndMustExist) {
  EXPECT_EQ(textOf(L"CLAYER"), L"0");
  addLayer(L"Zone_A");
  const resbuf known = textValue(L"zone_a");
  ASSERT_EQ(acedSetVar(L"CLAYER", &known), RTNORM);
  EXPECT_EQ(textOf(L"CLAYER"), L"Zone_A");
  const resbuf unknown = textValue(L"Manca");
  EXPECT_EQ(acedSetVar(L"CLAYER", &unknown), RTREJ);
  EXPECT_EQ(textOf(L"clayer"), L"Zone_A");
  const resbuf number = numberValue(RTSHORT, 1);
  EXPECT_EQ(acedSetVar(L"CLAYER", &number), RTREJ);
}

// "STANDARD" is accepted for the style stored as "Standard", the same matching without case that
// CLAYER uses.
TEST_F(DrawingVariables, CurrentTextStyleMustExist) {
  EXPECT_EQ(textOf(L"TEXTSTYLE"), L"Standard");
  const resbuf unknown = textValue(L"Manca");
  EXPECT_EQ(acedSetVar(L"TEXTSTYLE", &unknown), RTREJ);
  const resbuf standard = textValue(L"STANDARD");
  EXPECT_EQ(acedSetVar(L"TEXTSTYLE", &standard), RTNORM);
}

// An RTSHORT 3 is accepted for the real PLINEWID and stored as 3.0. Negative values are refused
// for both variables, and a refused set leaves TEXTSIZE at 2.5.
TEST_F(DrawingVariables, RealsRoundTripAndTakeWholeNumbers) {
  const resbuf size = numberValue(RTREAL, 2.5);
  ASSERT_EQ(acedSetVar(L"TEXTSIZE", &size), RTNORM);
  EXPECT_DOUBLE_EQ(realOf(L"TEXTSIZE"), 2.5);
  EXPECT_DOUBLE_EQ(db->textsize(), 2.5);
  const resbuf width = numberValue(RTSHORT, 3);
  ASSERT_EQ(acedSetVar(L"PLINEWID", &width), RTNORM);
  EXPECT_DOUBLE_EQ(db->plinewid(), 3.0);
  const resbuf negative = numberValue(RTREAL, -1.0);
  EXPECT_EQ(acedSetVar(L"PLINEWID", &negative), RTREJ);
  EXPECT_EQ(acedSetVar(L"TEXTSIZE", &negative), RTREJ);
  EXPECT_DOUBLE_EQ(realOf(L"TEXTSIZE"), 2.5);
}

// Each refused value sits just outside its accepted range: LUPREC 9, LUNITS 0, TILEMODE 2, and
// SORTENTS 128, one past its starting value of 127. A refused SORTENTS leaves the 0 set before it.
TEST_F(DrawingVariables, ShortsStayInTheirRanges) {
  const resbuf decimal = numberValue(RTSHORT, 2);
  const resbuf places = numberValue(RTSHORT, 3);
  ASSERT_EQ(acedSetVar(L"LUNITS", &decimal), RTNORM);
  ASSERT_EQ(acedSetVar(L"LUPREC", &places), RTNORM);
  EXPECT_EQ(db->luprec(), 3);
  EXPECT_EQ(shortOf(L"LUPREC"), 3);
  const resbuf tooMany = numberValue(RTSHORT, 9);
  EXPECT_EQ(acedSetVar(L"LUPREC", &tooMany), RTREJ);
  const resbuf noUnits = numberValue(RTSHORT, 0);
  EXPECT_EQ(acedSetVar(L"LUNITS", &noUnits), RTREJ);
  const resbuf paper = numberValue(RTSHORT, 0);
  ASSERT_EQ(acedSetVar(L"TILEMODE", &paper), RTNORM);
  EXPECT_FALSE(db->tilemode());
  EXPECT_EQ(shortOf(L"TILEMODE"), 0);
  const resbuf two = numberValue(RTSHORT, 2);
  EXPECT_EQ(acedSetVar(L"TILEMODE", &two), RTREJ);
  EXPECT_EQ(shortOf(L"SORTENTS"), 127);
  const resbuf none = numberValue(RTSHORT, 0);
  ASSERT_EQ(acedSetVar(L"SORTENTS", &none), RTNORM);
  EXPECT_EQ(db->sortEnts(), 0);
  const resbuf tooLarge = numberValue(RTSHORT, 128);
  EXPECT_EQ(acedSetVar(L"SORTENTS", &tooLarge), RTREJ);
  EXPECT_EQ(shortOf(L"SORTENTS"), 0);
}

// SORTENTS goes with the drawing: a drawing saved with one setting opens with it.
TEST_F(DrawingVariables, SortEntsIsSavedWithTheDrawing) {
  // The value is checked after a full write and read of a DXF file into a separate database, so it
  // must travel in the file and not only in the working header.
  duvrak::test::TempFolder folder;
  const resbuf someBits = numberValue(RTSHORT, 96);
  ASSERT_EQ(acedSetVar(L"SORTENTS", &someBits), RTNORM);
  const std::wstring path = folder.widePath("sort.dxf");
  ASSERT_EQ(duvrak::writeDxfFile(db.get(), path.c_str()), Acad::eOk);
  AcDbDatabase reopened(false, true);
  ASSERT_EQ(duvrak::readDxfFile(&reopened, path.c_str()), Acad::eOk);
  EXPECT_EQ(reopened.sortEnts(), 96);
}

// One resbuf serves both reads, so the value offered to UCSXDIR is actually the Y axis just read.
// The set is still refused because the variable cannot be written at all.
TEST_F(DrawingVariables, TheUcsAxesAreReadOnly) {
  resbuf axis{};
  ASSERT_EQ(acedGetVar(L"UCSXDIR", &axis), RTNORM);
  EXPECT_EQ(axis.restype, RT3DPOINT);
  EXPECT_DOUBLE_EQ(axis.resval.rpoint[X], 1.0);
  ASSERT_EQ(acedGetVar(L"UCSYDIR", &axis), RTNORM);
  EXPECT_DOUBLE_EQ(axis.resval.rpoint[Y], 1.0);
  EXPECT_EQ(acedSetVar(L"UCSXDIR", &axis), RTREJ);
}

// This case has meaning only when no working database is set, so it skips otherwise. With none,
// both get and set return RTERROR.
TEST(DrawingVariablesWithoutDrawing, AreNotThere) {
  if (acdbHostApplicationServices()->workingDatabase() != nullptr) GTEST_SKIP() << "a drawing is open";
  resbuf rb{};
  EXPECT_EQ(acedGetVar(L"CLAYER", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(L"LUPREC", &rb), RTERROR);
  const resbuf places = numberValue(RTSHORT, 2);
  EXPECT_EQ(acedSetVar(L"LUPREC", &places), RTERROR);
  EXPECT_EQ(acedGetVar(L"SORTENTS", &rb), RTERROR);
}

}  // namespace
