/*
 * Exercises getGeomExtents on single entities, texts and block references, and checks each
 * returned box against corners worked out by hand. A table of factory functions and expected
 * corners drives one parameterised test for plain geometry. Text cases only bound the box loosely,
 * since glyph widths are approximated. A fixture builds blocks in an EntityDrawing and opens each
 * appended entity by id to read its box. That path covers rotation, uneven scale, base points,
 * nesting, self-reference, attributes and MInsert grids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "CasePrinter.h"
#include "EntityTestSupport.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmtext.h"
#include "dbpl.h"
#include "imgent.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::EntityDrawing;
using duvrak::test::Opened;
using duvrak::test::sameBox;

// Quarter arc: radius 1 from 0 to π/2 has endpoints (1,0) and (0,1), so its box is (0,0)-(1,1) and
// not the full circle's ±1. Arc across zero: from 3π/2 counterclockwise to π/2 it passes angle 0,
// adding (1,0) to the endpoints (0,-1) and (0,1).
constexpr double kPi = std::numbers::pi;
// Arc over the top: centre (1,1), radius 2, from 45° to 135°. The endpoints are (1∓√2, 1+√2), and
// passing 90° lifts the top to 1+2 = 3.
const double kRoot2 = std::sqrt(2.0);

// One table row: a display name used as the gtest name, a factory run fresh for every test, and
// the expected corners of the box.
struct ExtentsCase {
  // Each name must be unique and a valid identifier, because the INSTANTIATE name generator
  // returns it unchanged.
  const char* name;
  std::function<std::unique_ptr<AcDbEntity>()> make;
  AcGePoint3d min, max;
};

class EntityExtents : public ::testing::TestWithParam<ExtentsCase> {};

// Starting from a ±100 box means any implementation that merged into the given extents instead of
// overwriting them would report ±100 and fail every row.
TEST_P(EntityExtents, BoxOfTheGeometry) {
  const std::unique_ptr<AcDbEntity> entity = GetParam().make();
  AcDbExtents extents(AcGePoint3d(-100, -100, -100), AcGePoint3d(100, 100, 100));  // replaced, not grown
  ASSERT_EQ(entity->getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(sameBox(extents, GetParam().min, GetParam().max));
}

// Thickness extrudes the line along its normal, so the default Z normal raises the top of the box
// from z 0 to z 2 while x and y stay at the endpoints.
std::unique_ptr<AcDbEntity> lineWithThickness() {
  auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  line->setThickness(2.0);
  return line;
}

// A normal along X puts the unit circle in the YZ plane, so its box is flat in x (0) and spans
// -1..1 in y and z. The flat "Circle" row works the same way: centre (1,2,3) ± radius 2 in x and y
// only.
std::unique_ptr<AcDbEntity> tiltedCircle() {
  return std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 1.0);
}

// A closed outline whose first side bulges out below: a half circle from (0,0) to (2,0).
std::unique_ptr<AcDbEntity> bulgedPolyline(double elevation) {
  // The bulge of 1 sits on vertex 0, so only the side from (0,0) to (2,0) is an arc. It reaches y
  // -1 about centre (1,0), and the square's other corners give the top at (2,2).
  auto polyline = std::make_unique<AcDbPolyline>();
  polyline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  polyline->addVertexAt(1, AcGePoint2d(2, 0));
  polyline->addVertexAt(2, AcGePoint2d(2, 2));
  polyline->addVertexAt(3, AcGePoint2d(0, 2));
  polyline->setClosed(true);
  // Elevation only shifts the whole outline along the normal, giving the same x/y box at z 5 in
  // the second row.
  polyline->setElevation(elevation);
  return polyline;
}

// The spline control vertex at (10,10) must not count. The expected box (0,0)-(2,1) comes only
// from the fit vertex, its bulged arc and the last vertex.
std::unique_ptr<AcDbEntity> splinedPolyline2d() {
  auto polyline = std::make_unique<AcDb2dPolyline>();
  polyline->setPolyType(AcDb::k2dQuadSplinePoly);
  auto* control = new AcDb2dVertex(AcGePoint3d(10, 10, 0));
  control->setVertexType(AcDb::k2dSplineCtlVertex);
  polyline->appendVertex(control);
  auto* first = new AcDb2dVertex(AcGePoint3d(0, 0, 0), -1.0);  // clockwise half circle over (1, 1)
  first->setVertexType(AcDb::k2dSplineFitVertex);
  polyline->appendVertex(first);
  polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(2, 0, 0)));
  return polyline;
}

// The loop has two vertices: the first edge is a half circle of radius 2 about (2,0) dipping to y
// -2, and the second, with bulge 0, closes back straight along y 0.
std::unique_ptr<AcDbEntity> hatchWithBulgedLoop() {
  auto hatch = std::make_unique<AcDbHatch>();
  AcGePoint2dArray vertices;
  vertices.append(AcGePoint2d(0, 0));
  vertices.append(AcGePoint2d(4, 0));
  AcGeDoubleArray bulges;
  bulges.append(1.0);  // the lower half of the circle through (2, -2)
  bulges.append(0.0);
  hatch->appendLoop(AcDbHatch::kExternal, vertices, bulges);
  // The hatch elevation puts both corners of the box at z 1.5.
  hatch->setElevation(1.5);
  return hatch;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, EntityExtents,
    ::testing::Values(
        ExtentsCase{"Line", [] { return std::make_unique<AcDbLine>(AcGePoint3d(3, 4, 0), AcGePoint3d(-1, 2, 5)); },
                    {-1, 2, 0}, {3, 4, 5}},
        ExtentsCase{"LineWithThickness", lineWithThickness, {0, 0, 0}, {3, 4, 2}},
        ExtentsCase{"QuarterArcOnlyItsQuadrant",
                    [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2); },
                    {0, 0, 0}, {1, 1, 0}},
        ExtentsCase{"ArcOverTheTop",
                    [] { return std::make_unique<AcDbArc>(AcGePoint3d(1, 1, 0), 2.0, kPi / 4, 3 * kPi / 4); },
                    {1 - kRoot2, 1 + kRoot2, 0}, {1 + kRoot2, 3, 0}},
        ExtentsCase{"ArcAcrossZeroAngle",
                    [] { return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 1.0, 3 * kPi / 2, kPi / 2); },
                    {0, -1, 0}, {1, 1, 0}},
        // About -Z the entity X axis is -X: the quarter from 0 to 90 degrees lies left and up.
        ExtentsCase{"ArcWithReversedNormal",
                    [] {
                      // With the normal reversed, the start angle 0 points along world -X, so the
                      // arc runs from (-1,0) to (0,1).
                      return std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 1.0, 0.0,
                                                       kPi / 2);
                    },
                    {-1, 0, 0}, {0, 1, 0}},
        ExtentsCase{"Circle",
                    [] { return std::make_unique<AcDbCircle>(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 2.0); },
                    {-1, 0, 3}, {3, 4, 3}},
        ExtentsCase{"CircleStandingUp", tiltedCircle, {0, -1, -1}, {0, 1, 1}},
        ExtentsCase{"Point", [] { return std::make_unique<AcDbPoint>(AcGePoint3d(1, 2, 3)); }, {1, 2, 3}, {1, 2, 3}},
        ExtentsCase{"Solid",
                    [] {
                      // The three corners (0,0), (4,0) and (1,3) give the box directly, taking the
                      // smallest and largest x and y.
                      return std::make_unique<AcDbSolid>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0),
                                                         AcGePoint3d(1, 3, 0));
                    },
                    {0, 0, 0}, {4, 3, 0}},
        ExtentsCase{"PolylineWithBulge", [] { return bulgedPolyline(0.0); }, {0, -1, 0}, {2, 2, 0}},
        ExtentsCase{"PolylineAtElevation", [] { return bulgedPolyline(5.0); }, {0, -1, 5}, {2, 2, 5}},
        ExtentsCase{"Polyline2dDrawnVerticesOnly", splinedPolyline2d, {0, 0, 0}, {2, 1, 0}},
        ExtentsCase{"Polyline3d",
                    [] {
                      // A simple 3D polyline is bounded per axis by its vertices: x from -3 to 1,
                      // y from 0 to 5, z from -2 to 4.
                      AcGePoint3dArray points;
                      points.append(AcGePoint3d(0, 0, 0));
                      points.append(AcGePoint3d(1, 5, -2));
                      points.append(AcGePoint3d(-3, 1, 4));
                      return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points);
                    },
                    {-3, 0, -2}, {1, 5, 4}},
        ExtentsCase{"RasterImage",
                    [] {
                      auto image = std::make_unique<AcDbRasterImage>();
                      // The origin is one corner and the u and v vectors span the image, so the
                      // far corner is (1,1)+(4,0)+(0,3) = (5,4).
                      image->setOrientation(AcGePoint3d(1, 1, 0), AcGeVector3d(4, 0, 0), AcGeVector3d(0, 3, 0));
                      return image;
                    },
                    {1, 1, 0}, {5, 4, 0}},
        ExtentsCase{"HatchLoopWithBulge", hatchWithBulgedLoop, {0, -2, 1.5}, {4, 0, 1.5}},
        ExtentsCase{"MTextHangsFromItsTopLeft",
                    [] {
                      // The expected widths work out to 0.85 per character at height 1: four
                      // characters give 3.4. With the default attachment the text hangs below its
                      // insertion point, from y -1 to 0.
                      auto text = std::make_unique<AcDbMText>();
                      text->setTextHeight(1.0);
                      text->setContents(L"ABCD");
                      return text;
                    },
                    {0, -1, 0}, {3.4, 0, 0}},
        ExtentsCase{"MTextTwoParagraphsBottomRight",
                    [] {
                      auto text = std::make_unique<AcDbMText>();
                      text->setTextHeight(1.0);
                      // The font and bold codes in braces add no width, and \P starts a second
                      // paragraph, so the widest line is still ABCD at 3.4. Bottom-right
                      // attachment puts the box to the left of and above the insertion point.
                      text->setContents(L"{\\fArial|b1;AB}\\PABCD");
                      text->setAttachment(AcDbMText::kBottomRight);
                      return text;
                    },
                    {-3.4, 0, 0}, {0, 1 + 5.0 / 3.0, 0}}),
    [](const ::testing::TestParamInfo<ExtentsCase>& info) { return info.param.name; });
// clang-format on

// Texts: approximate boxes that hold the insertion point and grow with the string.
double textWidthOf(const ACHAR* string) {
  // Height 2 with the default width factor; the width is read straight off the box, so
  // insertion-point offsets cancel out.
  AcDbText text(AcGePoint3d(0, 0, 0), string, AcDbObjectId::kNull, 2.0);
  AcDbExtents extents;
  EXPECT_EQ(text.getGeomExtents(extents), Acad::eOk);
  return extents.maxPoint().x - extents.minPoint().x;
}

TEST(TextExtents, GrowWithTheStringAndCountControlCodesAsShown) {
  // A factor of 1.9 rather than 2 leaves room for any fixed margin while still requiring width to
  // grow with the character count.
  EXPECT_GT(textWidthOf(L"ABCDEFGH"), textWidthOf(L"ABCD") * 1.9);
  // %%d stands for one shown symbol, so it must measure like one ordinary character; %%u only
  // toggles underline and adds no width.
  EXPECT_DOUBLE_EQ(textWidthOf(L"10%%d"), textWidthOf(L"10o"));
  EXPECT_DOUBLE_EQ(textWidthOf(L"%%uAB%%u"), textWidthOf(L"AB"));
}

TEST(TextExtents, FollowHeightWidthFactorAndRotation) {
  AcDbText text(AcGePoint3d(5, 5, 0), L"ABCD", AcDbObjectId::kNull, 1.0);
  AcDbExtents plain;
  text.getGeomExtents(plain);
  // The return codes of these calls are not checked; the test relies only on the three boxes read
  // back.
  text.setWidthFactor(2.0);
  AcDbExtents wide;
  text.getGeomExtents(wide);
  EXPECT_NEAR(wide.maxPoint().x - wide.minPoint().x, 2 * (plain.maxPoint().x - plain.minPoint().x), 1e-9);
  // Height 1 stays the vertical span even after the width factor doubles the horizontal one.
  EXPECT_NEAR(wide.maxPoint().y - wide.minPoint().y, 1.0, 1e-9);
  text.setRotation(kPi / 2);
  AcDbExtents turned;
  text.getGeomExtents(turned);
  // A quarter turn swaps the axes: the widened span now lies along y.
  EXPECT_NEAR(turned.maxPoint().y - turned.minPoint().y, wide.maxPoint().x - wide.minPoint().x, 1e-9);
  EXPECT_NEAR(turned.maxPoint().x, 5.0, 1e-9);  // the characters stand to the left of the baseline
}

TEST(TextExtents, EmptyStringHasNone) {
  AcDbText text(AcGePoint3d(0, 0, 0), L"", AcDbObjectId::kNull, 1.0);
  AcDbExtents extents;
  // An empty string yields no box at all rather than a zero-size one at the insertion point.
  EXPECT_EQ(text.getGeomExtents(extents), Acad::eInvalidExtents);
}

struct AlignmentCase {
  AcDb::TextHorzMode horizontal;
  AcDb::TextVertMode vertical;
};

class TextAlignmentExtents : public ::testing::TestWithParam<AlignmentCase> {};

// Whatever the alignment, the box holds the point the text hangs on.
TEST_P(TextAlignmentExtents, HoldTheInsertionPoint) {
  // The position (1,1) and the alignment point (30,40) are far apart, so the test notices if the
  // box is built around the wrong one of the two for a given mode.
  AcDbText text(AcGePoint3d(1, 1, 0), L"Zona A12", AcDbObjectId::kNull, 2.5);
  text.setHorizontalMode(GetParam().horizontal);
  text.setVerticalMode(GetParam().vertical);
  text.setAlignmentPoint(AcGePoint3d(30, 40, 0));
  text.setRotation(0.3);
  AcDbExtents extents;
  ASSERT_EQ(text.getGeomExtents(extents), Acad::eOk);
  // Left/base text anchors on its position; every other mode anchors on the alignment point, which
  // is the point the box must contain.
  const AcGePoint3d anchor = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
  EXPECT_LE(extents.minPoint().x, anchor.x + 1e-9);
  EXPECT_GE(extents.maxPoint().x, anchor.x - 1e-9);
  EXPECT_LE(extents.minPoint().y, anchor.y + 1e-9);
  EXPECT_GE(extents.maxPoint().y, anchor.y - 1e-9);
  // Eight characters at height 2.5 must be wider than one text height.
  EXPECT_GT(extents.maxPoint().x - extents.minPoint().x, 2.5);
  // Aligning puts the position where the text starts: still inside the box.
  text.adjustAlignment();
  const AcGePoint3d start = text.position();
  EXPECT_LE(extents.minPoint().x, start.x + 1e-9);
  EXPECT_GE(extents.maxPoint().x, start.x - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextAlignmentExtents,
                         ::testing::Values(AlignmentCase{AcDb::kTextLeft, AcDb::kTextBase},
                                           AlignmentCase{AcDb::kTextCenter, AcDb::kTextBase},
                                           AlignmentCase{AcDb::kTextRight, AcDb::kTextTop},
                                           AlignmentCase{AcDb::kTextMid, AcDb::kTextBase},
                                           AlignmentCase{AcDb::kTextLeft, AcDb::kTextVertMid},
                                           AlignmentCase{AcDb::kTextCenter, AcDb::kTextBottom},
                                           AlignmentCase{AcDb::kTextAlign, AcDb::kTextBase},
                                           AlignmentCase{AcDb::kTextFit, AcDb::kTextBase}));

// Fit stretches the string between position (0,0) and alignment point (10,0), so the width is
// exactly 10 while the height stays 1.
TEST(TextExtents, AlignedTextSpansItsTwoPoints) {
  AcDbText text(AcGePoint3d(0, 0, 0), L"ABCD", AcDbObjectId::kNull, 1.0);
  text.setHorizontalMode(AcDb::kTextFit);
  text.setAlignmentPoint(AcGePoint3d(10, 0, 0));
  AcDbExtents extents;
  ASSERT_EQ(text.getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(sameBox(extents, {0, 0, 0}, {10, 1, 0}));
}

// Block references: the block's entities through the block transform, exactly.
class BlockReferenceExtents : public ::testing::Test {
 protected:
  // The block holds a unit circle centred at (1,0); the origin argument becomes the block's base
  // point, which is mapped onto the reference position.
  AcDbObjectId circleBlock(const ACHAR* name, const AcGePoint3d& origin = AcGePoint3d::kOrigin) {
    return drawing.defineBlock(name, {new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 1.0)}, origin);
  }
  AcDbExtents extentsOf(AcDbObjectId id) {
    // The entity is opened by id, so only entities already appended to the drawing can be
    // measured.
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    AcDbExtents extents;
    EXPECT_EQ(entity->getGeomExtents(extents), Acad::eOk);
    return extents;
  }
  EntityDrawing drawing;
};

TEST_F(BlockReferenceExtents, TurnedCircleStaysExact) {
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), circleBlock(L"Tondo"));
  reference->setRotation(kPi / 4);
  // A 45° turn moves the circle centre (1,0) to (1/√2, 1/√2). An exact result stays centre ± 1;
  // rotating the block's box (0,-1)-(2,1) instead would widen it to ±√2.
  const AcGePoint3d center(1 / kRoot2, 1 / kRoot2, 0);
  EXPECT_TRUE(
      sameBox(extentsOf(drawing.append(reference)), center - AcGeVector3d(1, 1, 0), center + AcGeVector3d(1, 1, 0)));
}

TEST_F(BlockReferenceExtents, UnevenScaleMakesAnEllipse) {
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), circleBlock(L"Tondo"));
  // Scaling x by 2 makes the circle an ellipse centred at (2,0) with half-axes 2 and 1, so the box
  // is (0,-1)-(4,1).
  reference->setScaleFactors(AcGeScale3d(2, 1, 1));
  EXPECT_TRUE(sameBox(extentsOf(drawing.append(reference)), {0, -1, 0}, {4, 1, 0}));
}

TEST_F(BlockReferenceExtents, BasePointLandsOnThePosition) {
  // The base point (1,0) is the circle centre, so the centre lands on (10,10) and the box is
  // (9,9)-(11,11).
  auto* reference = new AcDbBlockReference(AcGePoint3d(10, 10, 0), circleBlock(L"Tondo", AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(sameBox(extentsOf(drawing.append(reference)), {9, 9, 0}, {11, 11, 0}));
}

TEST_F(BlockReferenceExtents, NestedReferencesAddUp) {
  const AcDbObjectId inner = circleBlock(L"Dentro");
  // The inner circle centre (1,0) moves to (6,0) in the outer block. The outer reference then
  // scales by 2 and shifts by (0,10), giving centre (12,10) with radius 2.
  const AcDbObjectId outer = drawing.defineBlock(L"Fuori", {new AcDbBlockReference(AcGePoint3d(5, 0, 0), inner)});
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 10, 0), outer);
  reference->setScaleFactors(AcGeScale3d(2));
  EXPECT_TRUE(sameBox(extentsOf(drawing.append(reference)), {10, 8, 0}, {14, 12, 0}));
}

TEST_F(BlockReferenceExtents, BlockHoldingItselfIsExpandedOnce) {
  const AcDbObjectId block = circleBlock(L"Ricorsivo");
  // The reference at (100,0) goes into the block itself, so expanding the block meets a reference
  // to itself.
  drawing.append(new AcDbBlockReference(AcGePoint3d(100, 0, 0), block), block);
  // The inner reference to the block being expanded adds nothing.
  EXPECT_TRUE(
      sameBox(extentsOf(drawing.append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block))), {0, -1, 0}, {2, 1, 0}));
}

TEST_F(BlockReferenceExtents, AttributesCountUnlessErasedOrInvisibleDefinitionsNever) {
  // The attribute definition at (50,50) lies far outside the circle, so the box shows whether
  // definitions are wrongly counted.
  const AcDbObjectId block =
      drawing.defineBlock(L"Etichetta", {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0),
                                         new AcDbAttributeDefinition(AcGePoint3d(50, 50, 0), L"?", L"TAG", L"Valore")});
  const AcDbObjectId referenceId = drawing.append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block));
  AcDbObjectId shown, hidden, erased;
  {
    Opened<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    // Each pass makes one attribute, and the id pointer picks which of the three it becomes. Only
    // the one at x 10 should widen the box.
    for (auto [id, x] : {std::pair{&shown, 10.0}, std::pair{&hidden, -20.0}, std::pair{&erased, 30.0}}) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(x, 0, 0), L"AB", L"TAG");
      attribute->setHeight(1.0);
      // Invisibility and erasure are set after appendAttribute, while the attribute is still open
      // and already has its id in the database.
      ASSERT_EQ(reference->appendAttribute(*id, attribute), Acad::eOk);
      if (id == &hidden) attribute->setInvisible(true);
      if (id == &erased) attribute->erase();
      attribute->close();
    }
  }
  // The shown attribute "AB" at height 1 is 2 × 0.85 wide from x 10. The hidden one at -20 and the
  // erased one at 30 leave the circle's -1 and 1 in place.
  EXPECT_TRUE(sameBox(extentsOf(referenceId), {-1, -1, 0}, {10 + 2 * 0.85, 1, 0}));
}

TEST_F(BlockReferenceExtents, GridOfAnMInsert) {
  // A grid of 3 columns by 2 rows, spaced 10 and 5, puts circle centres at x 1, 11 and 21 and y 0
  // and 5, hence (0,-1)-(22,6).
  auto* grid = new AcDbMInsertBlock(AcGePoint3d(0, 0, 0), circleBlock(L"Tondo"), 3, 2, 10.0, 5.0);
  EXPECT_TRUE(sameBox(extentsOf(drawing.append(grid)), {0, -1, 0}, {22, 6, 0}));
}

TEST_F(BlockReferenceExtents, EmptyBlockHasNone) {
  const AcDbObjectId block = drawing.defineBlock(L"Vuoto", {});
  Opened<AcDbEntity> reference(drawing.append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), block)), AcDb::kForRead);
  AcDbExtents extents;
  // A block with no entities gives a reference with no extents, reported by status rather than as
  // an empty box.
  EXPECT_EQ(reference->getGeomExtents(extents), Acad::eInvalidExtents);
}

}  // namespace
