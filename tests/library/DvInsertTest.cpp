// Block references made by the library: placed in the current UCS, rotated relative to it and
// scaled, with one attribute per definition that is not constant, whose text follows the scale
// (height |Y|, width factor |X| / |Y|) and keeps the definition's mirror flags.
#include "DvInsert.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "CasePrinter.h"
#include "DocData.h"
#include "DrawingFixture.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "acutmem.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DrawingTest;
using duvrak::test::Opened;
// Quarter and three-quarter turns used by the rotation cases.
constexpr double kPi = std::numbers::pi;

// Builds a definition at the given position with a default value, tag, fixed prompt, height and
// width factor; the pointer is handed to saveBlockDrawing, which receives the entities that make
// up the block drawing.
AcDbAttributeDefinition* definition(const AcGePoint3d& position, const wchar_t* value, const wchar_t* tag,
                                    double height, double width) {
  auto* made = new AcDbAttributeDefinition(position, value, tag, L"Valore");
  made->setHeight(height);
  made->setWidthFactor(width);
  return made;
}

// What the tests read back of an attribute.
struct AttributeSeen {
  std::wstring value;
  AcGePoint3d position;
  AcGePoint3d alignment;
  // The attribute's own text height and width factor, compared with the ScaleCase values worked
  // out from the definition's values and the insertion scale.
  double height;
  double width;
  double rotation;
  bool mirroredInX;
  bool invisible;
  AcDb::TextHorzMode horizontal;
  // Copied from the definition; CODICE sets it to 8.
  int fieldLength;
};

class DvInsertTest : public DrawingTest {
 protected:
  // Writes two block drawings before each test, which DvMkInsert then loads by name. TARGA holds a
  // line and three definitions: NOME is plain, FISSO is constant, and CODICE is centred, rotated,
  // invisible, mirrored in X and has a field length. FISSI holds only a constant definition.
  DvInsertTest() {
    AcDbAttributeDefinition* name = definition(AcGePoint3d(1, 2, 0), L"Nome", L"NOME", 2.0, 0.8);
    AcDbAttributeDefinition* fixed = definition(AcGePoint3d(0, 0, 0), L"F", L"FISSO", 1.0, 1.0);
    // A constant definition must yield no attribute on the reference, which is why TARGA's
    // references carry two attributes, not three.
    fixed->setConstant(true);
    AcDbAttributeDefinition* code = definition(AcGePoint3d(3, 4, 0), L"C1", L"CODICE", 1.0, 1.0);
    code->setHorizontalMode(AcDb::kTextCenter);
    // With centred text the alignment point is the one that places the text, so the scale test
    // checks it rather than the position.
    code->setAlignmentPoint(AcGePoint3d(5, 4, 0));
    // The rotation test expects CODICE to end at the reference's rotation plus this 0.1.
    code->setRotation(0.1);
    code->setInvisible(true);
    code->mirrorInX(true);
    code->setFieldLength(8);
    saveBlockDrawing(L"C:\\Support\\TARGA.dxf",
                     {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), name, fixed, code});
    AcDbAttributeDefinition* onlyFixed = definition(AcGePoint3d(0, 0, 0), L"F", L"FISSO", 1.0, 1.0);
    onlyFixed->setConstant(true);
    saveBlockDrawing(L"C:\\Support\\FISSI.dxf", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), onlyFixed});
  }

  // The reference's attributes by tag.
  static std::map<std::wstring, AttributeSeen> attributesOf(const AcDbBlockReference& reference) {
    // Keyed by tag. TARGA's tags are distinct, so no entry is overwritten.
    std::map<std::wstring, AttributeSeen> seen;
    // The unique_ptr deletes the iterator when the function returns.
    const std::unique_ptr<AcDbObjectIterator> iterator(reference.attributeIterator());
    for (iterator->start(); !iterator->done(); iterator->step()) {
      Opened<AcDbAttribute> attribute(iterator->objectId(), AcDb::kForRead);
      // Every value is copied out, so callers can close the reference before checking the map.
      seen[attribute->tagConst()] =
          AttributeSeen{attribute->textStringConst(), attribute->position(),    attribute->alignmentPoint(),
                        attribute->height(),          attribute->widthFactor(), attribute->rotation(),
                        attribute->isMirroredInX(),   attribute->isInvisible(), attribute->horizontalMode(),
                        attribute->fieldLength()};
    }
    return seen;
  }
};

// --- Scales ---

struct ScaleCase {
  const char* name;
  AcGeScale3d scale;
  // Expected NOME height: 2.0 times |Y|. For StretchedInY (1,2,1) that gives 4.0.
  double nameHeight;
  // Expected NOME width factor: 0.8 times |X| / |Y|. For StretchedInY that gives 0.8 * 1 / 2 =
  // 0.4.
  double nameWidth;
  // Expected CODICE height: its definition's 1.0 times |Y|.
  double codeHeight;
  // Expected CODICE width factor: 1.0 times |X| / |Y|.
  double codeWidth;
};

class DvMkInsertScaleTest : public DvInsertTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DvMkInsertScaleTest, AttributesFollowTheScaleWithPositiveWidths) {
  const ScaleCase& c = GetParam();
  // No layer name, insertion at (100, 50), rotation 0, scale taken from the case.
  AcDbBlockReference* reference = DvMkInsert(L"", AcGePoint3d(100, 50, 0), L"TARGA", c.scale, 0.0);
  ASSERT_NE(reference, nullptr);
  // Read before close. Expected positions are the definition's points taken through this
  // transform.
  const AcGeMatrix3d blockTransform = reference->blockTransform();
  const std::map<std::wstring, AttributeSeen> seen = attributesOf(*reference);
  // Closed before the first ASSERT, so a failing assertion leaves no object open.
  reference->close();

  ASSERT_EQ(seen.size(), 2u);  // the constant definition gives none
  const AttributeSeen& name = seen.at(L"NOME");
  EXPECT_EQ(name.value, L"Nome");
  EXPECT_TRUE(name.position.isEqualTo(AcGePoint3d(1, 2, 0).transformBy(blockTransform)));
  EXPECT_DOUBLE_EQ(name.height, c.nameHeight);
  EXPECT_DOUBLE_EQ(name.width, c.nameWidth);
  // NOME's definition is not mirrored, and it stays unmirrored even when X is negative in
  // UniformMirroredInX: the flags come from the definition, not the scale.
  EXPECT_FALSE(name.mirroredInX);
  EXPECT_FALSE(name.invisible);

  const AttributeSeen& code = seen.at(L"CODICE");
  EXPECT_EQ(code.value, L"C1");
  EXPECT_EQ(code.horizontal, AcDb::kTextCenter);
  EXPECT_TRUE(code.alignment.isEqualTo(AcGePoint3d(5, 4, 0).transformBy(blockTransform)));
  EXPECT_DOUBLE_EQ(code.height, c.codeHeight);
  EXPECT_DOUBLE_EQ(code.width, c.codeWidth);
  // True in every case, including those with no negative scale, because CODICE's definition is
  // mirrored.
  EXPECT_TRUE(code.mirroredInX);
  EXPECT_TRUE(code.invisible);
  EXPECT_EQ(code.fieldLength, 8);
}

// StretchedInX (2,1,1) gives NOME 2.0 and 0.8 * 2 / 1 = 1.6. StretchedInXMirroredInY gives the
// same values, because absolute values keep the width positive. UniformMirroredInX (-3,3,3) gives
// heights of 6.0 and 3.0 with widths unchanged.
INSTANTIATE_TEST_SUITE_P(Scales, DvMkInsertScaleTest,
                         ::testing::Values(ScaleCase{"Unscaled", AcGeScale3d(1, 1, 1), 2.0, 0.8, 1.0, 1.0},
                                           ScaleCase{"StretchedInX", AcGeScale3d(2, 1, 1), 2.0, 1.6, 1.0, 2.0},
                                           ScaleCase{"StretchedInXMirroredInY", AcGeScale3d(2, -1, 1), 2.0, 1.6, 1.0,
                                                     2.0},
                                           ScaleCase{"StretchedInY", AcGeScale3d(1, 2, 1), 4.0, 0.4, 2.0, 0.5},
                                           ScaleCase{"UniformMirroredInX", AcGeScale3d(-3, 3, 3), 6.0, 0.8, 3.0, 1.0}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// --- Rotations in a rotated UCS ---

struct RotationCase {
  const char* name;
  double rotation;   // relative to the UCS
  double reference;  // the reference's rotation
};

class DvMkInsertRotationTest : public DvInsertTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(DvMkInsertRotationTest, AnglesAreTakenFromTheUcsXAxis) {
  const RotationCase& c = GetParam();
  // A UCS at the world origin whose X axis is world Y and whose Y axis is world -X, i.e. a quarter
  // turn about Z.
  ASSERT_EQ(db()->setUcs(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  // The insertion point is given in UCS coordinates. UCS (10, 0) is world (0, 10), as checked
  // below.
  AcDbBlockReference* reference = DvMkInsert(L"", AcGePoint3d(10, 0, 0), L"TARGA", AcGeScale3d(1, 1, 1), c.rotation);
  ASSERT_NE(reference, nullptr);
  // The UCS's π/2 plus the rotation relative to the UCS.
  EXPECT_NEAR(reference->rotation(), c.reference, 1e-12);
  EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(0, 10, 0)));
  EXPECT_TRUE(reference->normal().isEqualTo(AcGeVector3d::kZAxis));
  const std::map<std::wstring, AttributeSeen> seen = attributesOf(*reference);
  reference->close();
  EXPECT_NEAR(seen.at(L"NOME").rotation, c.reference, 1e-12);
  // CODICE's own 0.1 from its definition is added on top of the reference's rotation.
  EXPECT_NEAR(seen.at(L"CODICE").rotation, c.reference + 0.1, 1e-12);
}

// FullTurnReduced: 1.5π + π/2 = 2π, and the reference expects 0 rather than 2π.
INSTANTIATE_TEST_SUITE_P(Rotations, DvMkInsertRotationTest,
                         ::testing::Values(RotationCase{"AlongTheUcs", 0.0, kPi / 2},
                                           RotationCase{"FullTurnReduced", 1.5 * kPi, 0.0}),
                         [](const ::testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

// --- Blocks, layers, failures ---

TEST_F(DvInsertTest, OnlyConstantDefinitionsGiveNoAttributes) {
  // FISSI's only definition is constant.
  AcDbBlockReference* reference = DvMkInsert(L"", AcGePoint3d(0, 0, 0), L"FISSI", AcGeScale3d(1, 1, 1), 0.0);
  ASSERT_NE(reference, nullptr);
  EXPECT_TRUE(attributesOf(*reference).empty());
  reference->close();
}

TEST_F(DvInsertTest, TheReferenceAndItsChainEndGoOnTheirLayers) {
  // Only the layer for the sequence end is made beforehand. ZV_BLOCCHI is not made by the test,
  // yet the reference ends up on it.
  ASSERT_EQ(DvMkLayer(L"ZV_FINE"), Acad::eOk);
  AcDbBlockReference* reference = DvMkInsert(L"ZV_BLOCCHI", AcGePoint3d(0, 0, 0), L"TARGA", AcGeScale3d(1, 1, 1), 0.0);
  ASSERT_NE(reference, nullptr);
  // The new reference is recorded as the document's last appended object, and it is returned still
  // open for write.
  EXPECT_EQ(reference->objectId(), CurDocData()->m_lastAppended);
  EXPECT_TRUE(reference->isWriteEnabled());
  // The reference has attributes and so has a sequence end. An unknown layer gives eKeyNotFound
  // and does not undo the earlier move to ZV_FINE.
  EXPECT_EQ(DvSetSeqEndLayer(reference, L"ZV_FINE"), Acad::eOk);
  EXPECT_EQ(DvSetSeqEndLayer(reference, L"MANCANTE"), Acad::eKeyNotFound);
  // layer() returns a copy that the caller frees with acutDelString.
  ACHAR* layer = reference->layer();
  EXPECT_STREQ(layer, L"ZV_BLOCCHI");
  acutDelString(layer);
  AcDbSequenceEnd* sequenceEnd = nullptr;
  ASSERT_EQ(reference->openSequenceEnd(sequenceEnd, AcDb::kForRead), Acad::eOk);
  layer = sequenceEnd->layer();
  EXPECT_STREQ(layer, L"ZV_FINE");
  acutDelString(layer);
  sequenceEnd->close();
  reference->close();
}

TEST_F(DvInsertTest, ABlockThatCannotBeHadGivesNoReference) {
  // Taken before the failing call to show that it appends nothing.
  const AcDbObjectId before = CurDocData()->m_lastAppended;
  EXPECT_EQ(DvMkInsert(L"ZV_BLOCCHI", AcGePoint3d(0, 0, 0), L"MANCANTE", AcGeScale3d(1, 1, 1), 0.0), nullptr);
  EXPECT_EQ(
      mInput.transcript(),
      L"*** loadBlockDefinition: couldn't find \"MANCANTE.dwg\"\n\n*** Non posso caricare il blocco 'MANCANTE'.\n");
  EXPECT_EQ(CurDocData()->m_lastAppended, before);
  // The failure comes before the layer is made, since ZV_BLOCCHI does not exist afterwards.
  EXPECT_FALSE(DvHasLayer(L"ZV_BLOCCHI"));
}

TEST_F(DvInsertTest, AZeroScaleGivesNoReference) {
  // A zero X scale is refused. Model space stays empty, so nothing was appended, not even partly.
  EXPECT_EQ(DvMkInsert(L"", AcGePoint3d(0, 0, 0), L"TARGA", AcGeScale3d(0, 1, 1), 0.0), nullptr);
  Opened<AcDbBlockTableRecord> space(db()->modelSpaceId(), AcDb::kForRead);
  EXPECT_TRUE(space->entityIds().empty());
}

}  // namespace
