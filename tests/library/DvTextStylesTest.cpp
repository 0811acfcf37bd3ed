// Text styles: made with a TrueType typeface or a font file found on the support path, kept as
// they are when they exist, and never half-made.
#include "DvTextStyles.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"
#include "DrawingFixture.h"
#include "DvSymbolTables.h"
#include "acutmem.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;

// Every test in this suite gets its drawing from DrawingTest and, through the constructor, a font
// file on the support path.
class DvTextStylesTest : public DrawingTest {
 protected:
  // Only romans.shx is written, so a font named romans or ROMANS is found while gothice is not,
  // which is what gives the eFileNotFound cases.
  DvTextStylesTest() { writeSupportFile("romans.shx", "shape font"); }

  // Returns a null id when DvGetTextStyle fails, so a test can check that a style is absent with
  // isNull; the record is closed before returning so no test keeps it open.
  AcDbObjectId styleId(LPCTSTR name) const {
    AcDbTextStyleTableRecord* style = nullptr;
    if (DvGetTextStyle(name, style, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    const AcDbObjectId id = style->objectId();
    style->close();
    return id;
  }
};

// One row per case: the arguments of DvNewTextStyle, the status it must return and what the style
// record must hold afterwards.
struct NewStyleCase {
  const char* name;
  const wchar_t* style;
  const wchar_t* font;
  double width;
  double oblique;
  Acad::ErrorStatus status;
  const wchar_t* fileName;  // null: no style is made
  const wchar_t* typeface;  // null: none
};

class DvNewTextStyleTest : public DvTextStylesTest, public ::testing::WithParamInterface<NewStyleCase> {};

// The style is looked up after the call whatever the status, so a failed call that left a record
// behind would fail the test.
TEST_P(DvNewTextStyleTest, MakesTheStyleWholeOrNotAtAll) {
  const NewStyleCase& c = GetParam();
  EXPECT_EQ(DvNewTextStyle(c.style, c.font, c.width, c.oblique), c.status);
  const AcDbObjectId id = styleId(c.style);
  if (c.fileName == nullptr) {
    EXPECT_TRUE(id.isNull());
    return;
  }
  ASSERT_FALSE(id.isNull());
  Opened<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
  const ACHAR* fileName = nullptr;
  style->fileName(fileName);
  EXPECT_STREQ(fileName, c.fileName);
  // The outputs of font() start at values it must overwrite (true and -1), so an output left
  // untouched is noticed; the typeface string it gives is freed with acutDelString below.
  ACHAR* typeface = nullptr;
  bool bold = true;
  bool italic = true;
  int charset = -1;
  int pitch = -1;
  style->font(typeface, bold, italic, charset, pitch);
  if (c.typeface == nullptr) {
    EXPECT_EQ(typeface, nullptr);
  } else {
    EXPECT_STREQ(typeface, c.typeface);
    EXPECT_FALSE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 0);
    EXPECT_EQ(pitch, 0);
  }
  acutDelString(typeface);
  // Width goes to the record's X scale and oblique to its obliquing angle, both as given.
  EXPECT_DOUBLE_EQ(style->xScale(), c.width);
  EXPECT_DOUBLE_EQ(style->obliquingAngle(), c.oblique);
}

// With no font, the style name Arial is taken as a TrueType typeface and the file name stays
// empty; a given font file keeps its spelling, ROMANS staying upper case; width 0.0 is refused
// before anything is made.
INSTANTIATE_TEST_SUITE_P(
    Styles, DvNewTextStyleTest,
    ::testing::Values(
        NewStyleCase{"TrueTypeNamedLikeTheStyle", L"Arial", nullptr, 0.8, 0.0, Acad::eOk, L"", L"Arial"},
        NewStyleCase{"FontFileAsGiven", L"ZV_TESTI", L"ROMANS", 1.0, 0.2, Acad::eOk, L"ROMANS", nullptr},
        NewStyleCase{"FontFileNotOnThePath", L"ZV_TESTI", L"gothice", 1.0, 0.0, Acad::eFileNotFound, nullptr, nullptr},
        NewStyleCase{"WidthFactorRefused", L"ZV_TESTI", L"romans", 0.0, 0.0, Acad::eInvalidInput, nullptr, nullptr},
        NewStyleCase{"InvalidName", L"ZV*TESTI", nullptr, 1.0, 0.0, Acad::eInvalidSymbolName, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<NewStyleCase>& info) { return info.param.name; });

TEST_F(DvTextStylesTest, AStyleThatExistsIsLeftAsItIs) {
  {
    // The block closes the record before DvNewTextStyle opens the table.
    Opened<AcDbTextStyleTableRecord> standard(styleId(L"Standard"), AcDb::kForWrite);
    ASSERT_EQ(standard->setFileName(L"txt"), Acad::eOk);
    ASSERT_EQ(standard->setXScale(0.7), Acad::eOk);
  }
  // The name in another case still finds Standard; the call returns eOk and changes none of txt,
  // 0.7 or the obliquing angle of 0.
  EXPECT_EQ(DvNewTextStyle(L"STANDARD", L"romans", 2.0, 0.3), Acad::eOk);
  Opened<AcDbTextStyleTableRecord> standard(styleId(L"Standard"), AcDb::kForRead);
  const ACHAR* fileName = nullptr;
  standard->fileName(fileName);
  EXPECT_STREQ(fileName, L"txt");
  EXPECT_DOUBLE_EQ(standard->xScale(), 0.7);
  EXPECT_DOUBLE_EQ(standard->obliquingAngle(), 0.0);
}

TEST_F(DvTextStylesTest, ANameIsRequired) {
  // A null and an empty name each give eInvalidInput and one printed line.
  EXPECT_EQ(DvNewTextStyle(nullptr, nullptr, 1.0, 0.0), Acad::eInvalidInput);
  EXPECT_EQ(DvNewTextStyle(L"", nullptr, 1.0, 0.0), Acad::eInvalidInput);
  EXPECT_EQ(mInput.transcript(), L"*** DvNewTextStyle(): invalid name\n*** DvNewTextStyle(): invalid name\n");
}

TEST_F(DvTextStylesTest, AddingLeavesTheTableOpenForReadAndGivesTheId) {
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db()->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId id;
  // The table is passed open for read; after a success and after a failure it is still not
  // write-enabled, and only ZV_NUOVO exists once the table is closed.
  EXPECT_EQ(DvAddTextStyle(L"ZV_NUOVO", L"romans", 1.0, 0.0, table, id), Acad::eOk);
  EXPECT_FALSE(table->isWriteEnabled());
  EXPECT_EQ(DvAddTextStyle(L"ZV_ALTRO", L"gothice", 1.0, 0.0, table, id), Acad::eFileNotFound);
  EXPECT_FALSE(table->isWriteEnabled());
  table->close();
  EXPECT_FALSE(styleId(L"ZV_NUOVO").isNull());
  EXPECT_TRUE(styleId(L"ZV_ALTRO").isNull());
}

}  // namespace
