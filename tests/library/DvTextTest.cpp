// Texts in the current UCS: the style's defaults taken for zero values, the position, normal and
// rotation of a rotated UCS, the alignment point of a centred text, and the statuses of DvAddText.
#include "DvText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingFixture.h"
#include "DvSymbolTables.h"
#include "DvSysVars.h"
#include "acutmem.h"

namespace {

using duvrak::test::DrawingTest;
using duvrak::test::Opened;

constexpr double kPi = std::numbers::pi;

// Fixture helpers that make styles, find their ids and count model-space entities.
class DvTextTest : public DrawingTest {
 protected:
  // A style with the fixed height, width factor and obliquing angle.
  void addStyle(const wchar_t* name, double height, double width, double oblique) {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    // The record is held by unique_ptr until it is added; after add the database owns it, so it is
    // released and closed rather than deleted.
    auto style = std::make_unique<AcDbTextStyleTableRecord>();
    style->setName(name);
    style->setTextSize(height);
    style->setXScale(width);
    style->setObliquingAngle(oblique);
    EXPECT_EQ(table->add(style.get()), Acad::eOk);
    style.release()->close();
    table->close();
  }

  // Gives a null id when the style is not found, so a comparison with textStyle() fails visibly.
  AcDbObjectId styleId(const wchar_t* name) {
    AcDbTextStyleTableRecord* style = nullptr;
    if (DvGetTextStyle(name, style, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    const AcDbObjectId id = style->objectId();
    style->close();
    return id;
  }

  // Counts the ids model space holds, so DvAddText can be shown to add exactly one entity or none.
  size_t entityCount() {
    Opened<AcDbBlockTableRecord> space(db()->modelSpaceId(), AcDb::kForRead);
    return space->entityIds().size();
  }
};

// FISSO fixes height 2.5, width 0.8 and oblique 0.2; LIBERO has height 0, so a text on it falls
// back to TEXTSIZE, set here to 3.5.
TEST_F(DvTextTest, ZeroValuesTakeTheStyleAndThenTextSize) {
  addStyle(L"FISSO", 2.5, 0.8, 0.2);
  addStyle(L"LIBERO", 0.0, 1.0, 0.0);
  ASSERT_EQ(DvSetVarReal(L"TEXTSIZE", 3.5), RTNORM);

  // All three values are given as zero, so each one is taken from FISSO.
  std::unique_ptr<AcDbText> fixed(DvMkText(L"a", L"FISSO", 0.0, 0.0, 0.0));
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->textStyle(), styleId(L"FISSO"));
  EXPECT_DOUBLE_EQ(fixed->height(), 2.5);
  EXPECT_DOUBLE_EQ(fixed->widthFactor(), 0.8);
  EXPECT_DOUBLE_EQ(fixed->oblique(), 0.2);

  std::unique_ptr<AcDbText> free(DvMkText(L"b", L"LIBERO", 0.0, 0.0, 0.0));
  ASSERT_TRUE(free);
  EXPECT_DOUBLE_EQ(free->height(), 3.5);

  // Non-zero values win over the style: 4.0, 1.2 and 0.1 are kept as given.
  std::unique_ptr<AcDbText> given(DvMkText(L"c", L"FISSO", 4.0, 1.2, 0.1));
  ASSERT_TRUE(given);
  EXPECT_DOUBLE_EQ(given->height(), 4.0);
  EXPECT_DOUBLE_EQ(given->widthFactor(), 1.2);
  EXPECT_DOUBLE_EQ(given->oblique(), 0.1);
}

// A null style name takes the style named by TEXTSTYLE; DvMkText only builds the entity, so it has
// no object id.
TEST_F(DvTextTest, NoStyleNameTakesTheCurrentStyle) {
  std::unique_ptr<AcDbText> text(DvMkText(L"a", nullptr, 1.0, 0.0, 0.0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->textStyle(), styleId(DvGetVarString(L"TEXTSTYLE")));
  EXPECT_EQ(text->objectId(), AcDbObjectId::kNull);  // not in the drawing
}

// The UCS is turned 30 degrees about Z with origin (10,20,0). The UCS point (100,0,5) goes to (10
// + 100·cos30°, 20 + 100·sin30°, 5), about (96.60, 70, 5); the normal stays world Z because the
// UCS Z axis is world Z, and the rotation is the UCS angle pi/6 plus the given 0.1.
TEST_F(DvTextTest, RotatedUcsMovesAndTurnsTheText) {
  const double angle = kPi / 6;
  const AcGeVector3d xAxis(std::cos(angle), std::sin(angle), 0);
  const AcGeVector3d yAxis(-std::sin(angle), std::cos(angle), 0);
  ASSERT_EQ(db()->setUcs(AcGePoint3d(10, 20, 0), xAxis, yAxis), Acad::eOk);

  AcDbText* text =
      DvAppendText(L"Titolo", nullptr, L"TESTI", AcGePoint3d(100, 0, 5), nullptr, 2.0, 0.1, 0.0, 1.0, 0, 0);
  ASSERT_NE(text, nullptr);
  const AcGePoint3d expected = AcGePoint3d(10, 20, 5) + xAxis * 100;
  EXPECT_TRUE(text->position().isEqualTo(expected)) << text->position().x << "," << text->position().y;
  EXPECT_TRUE(text->normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(text->rotation(), angle + 0.1, 1e-12);
  EXPECT_TRUE(text->isDefaultAlignment());
  ACHAR* layer = text->layer();
  EXPECT_STREQ(layer, L"TESTI");
  acutDelString(layer);
  // DvAppendText returns the text still open for write, so the test must close it.
  EXPECT_TRUE(text->isWriteEnabled());
  text->close();
}

// The last two arguments choose the alignment: 1 gives centre and 3 top, with 0 the baseline. With
// no alignment point the position becomes the alignment point; a given point is taken as it is.
TEST_F(DvTextTest, CentredTextTakesThePositionAsAlignmentPoint) {
  AcDbText* text = DvAppendText(L"20", nullptr, nullptr, AcGePoint3d(40, 15, 0), nullptr, 4.0, 0.0, 0.0, 1.0, 1, 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
  EXPECT_EQ(text->verticalMode(), AcDb::kTextBase);
  EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(40, 15, 0)));
  text->close();

  const AcGePoint3d at(1, 2, 0);
  text = DvAppendText(L"x", nullptr, nullptr, AcGePoint3d(0, 0, 0), &at, 4.0, 0.0, 0.0, 1.0, 2, 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->verticalMode(), AcDb::kTextTop);
  EXPECT_TRUE(text->alignmentPoint().isEqualTo(at));
  text->close();
}

TEST_F(DvTextTest, AddTextStatuses) {
  const size_t before = entityCount();
  // A null or empty text returns 3 and appends nothing; a real text returns eOk and adds exactly
  // one entity.
  EXPECT_EQ(DvAddText(L"", nullptr, nullptr, AcGePoint3d(), nullptr, 1, 0, 0, 1, 0, 0), 3);
  EXPECT_EQ(DvAddText(nullptr, nullptr, nullptr, AcGePoint3d(), nullptr, 1, 0, 0, 1, 0, 0), 3);
  EXPECT_EQ(entityCount(), before);
  EXPECT_EQ(DvAddText(L"ok", nullptr, nullptr, AcGePoint3d(), nullptr, 1, 0, 0, 1, 0, 0), Acad::eOk);
  EXPECT_EQ(entityCount(), before + 1);
}

}  // namespace
