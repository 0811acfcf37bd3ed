/*
 * Checks how entities respond to transformBy. A parameterized table crosses six shape factories
 * with four motions, 24 cases in all. Each case requires that an entity's geometric extents after
 * the move equal the box that addTransformedExtents computed from the same entity before it moved.
 * Separate tests pin down an arc's angles and sense, the refusal of uneven scales by a circle,
 * text height and rotation, a block reference carrying its attribute, and the zero-scale-factor
 * rule.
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

namespace {

using duvrak::test::PrintTo;
using duvrak::test::EntityDrawing;
using duvrak::test::Opened;
using duvrak::test::sameBox;

constexpr double kPi = std::numbers::pi;

// A named factory. make is called once per case, so every run transforms a freshly built entity
// rather than one already moved by an earlier case.
struct Shape {
  const char* name;
  std::function<std::unique_ptr<AcDbEntity>()> make;
};

// A named matrix. Its name and the shape's name together form the generated test name.
struct Motion {
  const char* name;
  AcGeMatrix3d transform;
};

// A closed polyline with one bulge of each sign (0.5 and -0.3) and elevation 2. Arcs curving
// either way and an offset off the XY plane all reach the extents check. The third vertex is given
// no bulge.
std::unique_ptr<AcDbEntity> bulgedOutline() {
  auto polyline = std::make_unique<AcDbPolyline>();
  polyline->addVertexAt(0, AcGePoint2d(1, 1), 0.5);
  polyline->addVertexAt(1, AcGePoint2d(4, 1), -0.3);
  polyline->addVertexAt(2, AcGePoint2d(3, 3));
  polyline->setClosed(true);
  polyline->setElevation(2.0);
  return polyline;
}

// One external loop made of a half circle and the chord closing it. The extents depend on the
// arc's top at (2,1), not only on the endpoints (1,0) and (3,0).
std::unique_ptr<AcDbEntity> arcHatch() {
  auto hatch = std::make_unique<AcDbHatch>();
  AcGeLineSeg2d chord(AcGePoint2d(1, 0), AcGePoint2d(3, 0));
  AcGeCircArc2d half(AcGePoint2d(2, 0), 1.0, 0.0, kPi);  // from (3,0) over (2,1) to (1,0)
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  // edges holds the addresses of the local arc and chord, which are still alive when appendLoop
  // reads them.
  edges.append(&half);
  types.append(AcDbHatch::kCirArc);
  edges.append(&chord);
  types.append(AcDbHatch::kLine);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
  return hatch;
}

std::unique_ptr<AcDbEntity> tiltedArc() {
  // The normal is not along Z and the angles 0.4 to 2.5 cover only part of the circle, so the arc
  // lies in a tilted plane and its box is not the full circle's box.
  return std::make_unique<AcDbArc>(AcGePoint3d(1, 2, 3), AcGeVector3d(0.3, -0.2, 1), 2.0, 0.4, 2.5);
}

std::unique_ptr<AcDbEntity> rotatedText() {
  // The text has height 1.5 and rotation 0.6. With centred horizontal mode, the alignment point
  // (4,2,0) is kept apart from the position (2,1,0), so a transform has to carry both.
  auto text = std::make_unique<AcDbText>(AcGePoint3d(2, 1, 0), L"Zona 12", AcDbObjectId::kNull, 1.5, 0.6);
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setAlignmentPoint(AcGePoint3d(4, 2, 0));
  return text;
}

// The reflection x -> -x.
AcGeMatrix3d mirrorInYAxis() {
  // Starts from the identity and flips only the x entry, so (x,y,z) maps to (-x,y,z), a reflection
  // with determinant -1.
  AcGeMatrix3d mirror;
  mirror(0, 0) = -1.0;
  return mirror;
}

class EntityTransform : public ::testing::TestWithParam<std::tuple<Shape, Motion>> {};

// What an entity becomes under a transformation has the extents its old self had through it.
TEST_P(EntityTransform, MovedEntityHasTheTransformedExtents) {
  const auto& [shape, motion] = GetParam();
  const std::unique_ptr<AcDbEntity> entity = shape.make();
  AcDbExtents expected;
  // The expected box is computed before transformBy runs, from the entity in its original place.
  ASSERT_EQ(duvrak::db::addTransformedExtents(*entity, motion.transform, expected), Acad::eOk);
  ASSERT_EQ(entity->transformBy(motion.transform), Acad::eOk);
  AcDbExtents moved;
  ASSERT_EQ(entity->getGeomExtents(moved), Acad::eOk);
  EXPECT_TRUE(sameBox(moved, expected.minPoint(), expected.maxPoint(), 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntityTransform,
    ::testing::Combine(
        ::testing::Values(
            Shape{"Line", [] { return std::make_unique<AcDbLine>(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 0, 1)); }},
            Shape{"TiltedArc", tiltedArc},
            Shape{"Circle",
                  [] { return std::make_unique<AcDbCircle>(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0); }},
            Shape{"BulgedPolyline", bulgedOutline}, Shape{"HatchWithArcEdge", arcHatch},
            Shape{"CenteredText", rotatedText}),
        ::testing::Values(Motion{"Turn", AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(5, -1, 0))},
                          Motion{"Mirror", mirrorInYAxis()},
                          Motion{"ScaleAndMove", AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)) *
                                                     AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 1, 0))},
                          Motion{"TiltOutOfPlane", AcGeMatrix3d::rotation(0.9, AcGeVector3d(1, 1, 0))})),
    [](const ::testing::TestParamInfo<EntityTransform::ParamType>& info) {
      // Joins the two names with an underscore, e.g. Circle_Mirror or
      // HatchWithArcEdge_TiltOutOfPlane.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST(EntityTransform, ArcTurnsItsAnglesAndKeepsItsSense) {
  // Centre (1,0,0), radius 1, from 0 to pi/2. A quarter turn about the origin sends the centre to
  // (0,1,0) and adds pi/2 to both angles, giving pi/2 to pi.
  AcDbArc arc(AcGePoint3d(1, 0, 0), 1.0, 0.0, kPi / 2);
  ASSERT_EQ(arc.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(0, 1, 0)));
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
  // Mirrored in the Y axis: the normal turns over so the arc stays counter-clockwise about it.
  ASSERT_EQ(arc.transformBy(mirrorInYAxis()), Acad::eOk);
  EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d(0, 0, -1)));
  AcGePoint3d start;
  arc.getStartPoint(start);
  // Before the mirror, the start is at angle pi/2 from (0,1), which is (0,2), and the end is
  // (-1,1). The mirror sends these to (0,2) and (1,1). Seen from -Z, the arc still runs
  // counter-clockwise from (0,2), so the start point does not move.
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 2, 0))) << start.x << "," << start.y;
}

TEST(EntityTransform, UnevenScalesAreRefusedByRoundShapes) {
  // Doubles x and keeps y and z.
  const AcGeMatrix3d stretch = AcGeMatrix3d::kIdentity * AcGeScale3d(2, 1, 1);
  AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  // The refusal leaves the circle as it was, radius still 1. The line accepts the same matrix, and
  // its end (1,1,0) becomes (2,1,0).
  EXPECT_EQ(circle.transformBy(stretch), Acad::eNotApplicable);
  EXPECT_EQ(circle.radius(), 1.0);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(line.transformBy(stretch), Acad::eOk);
  EXPECT_TRUE(line.endPoint().isEqualTo(AcGePoint3d(2, 1, 0)));
}

TEST(EntityTransform, TextScalesItsHeightAndTurns) {
  AcDbText text(AcGePoint3d(1, 0, 0), L"A", AcDbObjectId::kNull, 2.0, 0.0);
  // Both factors act about the origin. Position (1,0,0) turns to (0,1,0) and scales to (0,3,0),
  // height 2 becomes 6, and rotation 0 becomes pi/2.
  ASSERT_EQ(text.transformBy(AcGeMatrix3d::scaling(3.0) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)),
            Acad::eOk);
  EXPECT_NEAR(text.height(), 6.0, 1e-12);
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);
  EXPECT_TRUE(text.position().isEqualTo(AcGePoint3d(0, 3, 0)));
}

TEST(EntityTransform, BlockReferenceMovesWithItsAttributes) {
  // The drawing's database is the working one until the end of this test, and the previous one is
  // restored afterwards.
  EntityDrawing drawing;
  const AcDbObjectId block =
      drawing.defineBlock(L"Simbolo", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  const AcDbObjectId referenceId = drawing.append(new AcDbBlockReference(AcGePoint3d(2, 0, 0), block));
  AcDbObjectId attributeId;
  {
    Opened<AcDbBlockReference> reference(referenceId, AcDb::kForWrite);
    auto* attribute = new AcDbAttribute(AcGePoint3d(3, 0, 0), L"12", L"NUM");
    ASSERT_EQ(reference->appendAttribute(attributeId, attribute), Acad::eOk);
    // The attribute is closed at once, while the reference stays open for write until its holder
    // leaves the block.
    attribute->close();
    // The scaling applies first. Insertion (2,0,0) goes to (4,0,0) and then turns to (0,4,0). The
    // attribute at (3,0,0) goes to (6,0,0) and then (0,6,0), which is checked below.
    ASSERT_EQ(reference->transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) *
                                     AcGeMatrix3d::scaling(2.0)),
              Acad::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(0, 4, 0)));
    EXPECT_NEAR(reference->rotation(), kPi / 2, 1e-12);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo(AcGeScale3d(2, 2, 2)));
    // A shear is no reference's transform: refused, nothing changes.
    AcGeMatrix3d shear;
    // Identity except the (0,1) entry, so x gains half of y.
    shear(0, 1) = 0.5;
    EXPECT_EQ(reference->transformBy(shear), Acad::eInvalidInput);
    EXPECT_TRUE(reference->position().isEqualTo(AcGePoint3d(0, 4, 0)));
  }
  // Opened only after the block's end has closed the reference.
  Opened<AcDbAttribute> attribute(attributeId, AcDb::kForRead);
  EXPECT_TRUE(attribute->position().isEqualTo(AcGePoint3d(0, 6, 0)));
  EXPECT_NEAR(attribute->rotation(), kPi / 2, 1e-12);
}

TEST(EntityTransform, ZeroScaleFactorIsRefused) {
  AcDbBlockReference reference;
  // A zero component is refused and the factors stay at the default (1,1,1). A negative component,
  // as in a mirrored reference, is accepted.
  EXPECT_EQ(reference.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
  EXPECT_TRUE(reference.scaleFactors().isEqualTo(AcGeScale3d(1, 1, 1)));
  EXPECT_EQ(reference.setScaleFactors(AcGeScale3d(-1, 2, 1)), Acad::eOk);
}

}  // namespace
