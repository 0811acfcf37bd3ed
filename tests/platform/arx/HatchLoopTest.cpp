/*
 * Tests hatch boundary loops of two kinds: polyline loops given as vertices and bulges, and edge
 * loops given as typed 2D curve pointers. It also checks that bad input is refused with nothing
 * appended, that copies own their edges, and that loops built from drawing entities by object id
 * keep associativity and give the right extents. Each kind of loop reads back only through its own
 * getLoopAt overload. HatchFromCurves supplies an EntityDrawing and helpers to add a polyline and
 * to append ids as one external loop.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CasePrinter.h"
#include "EntityTestSupport.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbpl.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::EntityDrawing;
using duvrak::test::Opened;

constexpr double kPi = std::numbers::pi;

// Builds the AcGe array from a brace list so loop input can be written inline; numbers does the
// same for bulges.
AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list) {
  AcGePoint2dArray array;
  for (const AcGePoint2d& point : list) array.append(point);
  return array;
}

AcGeDoubleArray numbers(std::initializer_list<double> list) {
  AcGeDoubleArray array;
  for (double value : list) array.append(value);
  return array;
}

TEST(HatchLoops, PolylineLoopReadsBackOnlyAsAPolyline) {
  AcDbHatch hatch;
  // The last vertex repeats the first, and there are four bulges, one per given vertex.
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, points({{0, 0}, {4, 0}, {4, 3}, {0, 0}}), numbers({0.5, 0, 0, 0})),
            Acad::eOk);
  ASSERT_EQ(hatch.numLoops(), 1);
  // A vertex loop gets the kPolyline bit added to the flag it was given.
  EXPECT_EQ(hatch.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  ASSERT_EQ(hatch.getLoopAt(0, type, vertices, bulges), Acad::eOk);
  EXPECT_EQ(vertices.length(), 3);  // the closing vertex is not kept
  EXPECT_EQ(bulges[0], 0.5);
  AcGeVoidPointerArray edges;
  AcGeIntArray edgeTypes;
  // Asking a polyline loop for edges is refused rather than converted. Index 1 is past the only
  // loop, and loopTypeAt signals that with -1.
  EXPECT_EQ(hatch.getLoopAt(0, type, edges, edgeTypes), Acad::eInvalidInput);
  EXPECT_EQ(hatch.getLoopAt(1, type, vertices, bulges), Acad::eInvalidIndex);
  EXPECT_EQ(hatch.loopTypeAt(1), -1);
}

TEST(HatchLoops, EdgeLoopReadsBackOnlyAsEdges) {
  AcDbHatch hatch;
  // Upper half of the unit circle about (2,0), running counterclockwise from (3,0) to (1,0); the
  // chord from (1,0) back to (3,0) closes it.
  AcGeCircArc2d half(AcGePoint2d(2, 0), 1.0, 0.0, kPi);
  AcGeLineSeg2d chord(AcGePoint2d(1, 0), AcGePoint2d(3, 0));
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  edges.append(&half);
  types.append(AcDbHatch::kCirArc);
  edges.append(&chord);
  types.append(AcDbHatch::kLine);
  // The edges are passed as untyped pointers, so types must say which class each one points to.
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, edges, types), Acad::eOk);
  Adesk::Int32 type = -1;
  AcGeVoidPointerArray read;
  AcGeIntArray readTypes;
  ASSERT_EQ(hatch.getLoopAt(0, type, read, readTypes), Acad::eOk);
  // No kPolyline bit is expected, since this loop is made of edges.
  EXPECT_EQ(type, AcDbHatch::kDefault);
  ASSERT_EQ(read.length(), 2);
  EXPECT_NE(read[0], static_cast<void*>(&half));  // the hatch keeps its own copies
  EXPECT_EQ(readTypes[0], AcDbHatch::kCirArc);
  EXPECT_EQ(readTypes[1], AcDbHatch::kLine);
  EXPECT_NEAR(static_cast<AcGeCircArc2d*>(read[0])->radius(), 1.0, 1e-12);
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  EXPECT_EQ(hatch.getLoopAt(0, type, vertices, bulges), Acad::eInvalidInput);
}

// An edge loop that differs from the valid half-disc only in its second edge.
struct BadEdgeLoop {
  const char* name;
  AcGePoint2d chordStart, chordEnd;
  int chordType;
};

class HatchEdgeLoopRefusal : public ::testing::TestWithParam<BadEdgeLoop> {};

TEST_P(HatchEdgeLoopRefusal, NothingIsAppended) {
  AcDbHatch hatch;
  AcGeCircArc2d half(AcGePoint2d(2, 0), 1.0, 0.0, kPi);
  AcGeLineSeg2d chord(GetParam().chordStart, GetParam().chordEnd);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  edges.append(&half);
  types.append(AcDbHatch::kCirArc);
  edges.append(&chord);
  types.append(GetParam().chordType);
  EXPECT_EQ(hatch.appendLoop(AcDbHatch::kDefault, edges, types), Acad::eInvalidInput);
  EXPECT_EQ(hatch.numLoops(), 0);
}

// Open ends at 2.5, short of the arc's start (3,0); Reversed starts at (3,0) instead of where the
// arc ends, (1,0); the last two tag the line segment with a curve type it is not.
INSTANTIATE_TEST_SUITE_P(Table, HatchEdgeLoopRefusal,
                         ::testing::Values(BadEdgeLoop{"Open", {1, 0}, {2.5, 0}, AcDbHatch::kLine},
                                           BadEdgeLoop{"Reversed", {3, 0}, {1, 0}, AcDbHatch::kLine},
                                           BadEdgeLoop{"TypeMismatch", {1, 0}, {3, 0}, AcDbHatch::kCirArc},
                                           BadEdgeLoop{"Elliptic", {1, 0}, {3, 0}, AcDbHatch::kEllArc}),
                         [](const auto& info) { return info.param.name; });

TEST(HatchLoops, PolylineLoopInputIsChecked) {
  AcDbHatch hatch;
  // Two bulges for three vertices is refused, a single vertex is refused, and an empty bulge array
  // is accepted.
  EXPECT_EQ(hatch.appendLoop(0, points({{0, 0}, {1, 0}, {1, 1}}), numbers({0, 0})), Acad::eInvalidInput);
  EXPECT_EQ(hatch.appendLoop(0, points({{0, 0}}), numbers({})), Acad::eInvalidInput);
  EXPECT_EQ(hatch.appendLoop(0, points({{0, 0}, {1, 0}, {1, 1}}), numbers({})), Acad::eOk);
  EXPECT_EQ(hatch.removeLoopAt(1), Acad::eInvalidIndex);
  EXPECT_EQ(hatch.removeLoopAt(0), Acad::eOk);
  EXPECT_EQ(hatch.numLoops(), 0);
  // With no loops left, evaluateHatch returns eInvalidInput.
  EXPECT_EQ(hatch.evaluateHatch(), Acad::eInvalidInput);
}

TEST(HatchLoops, CopiesOwnTheirEdges) {
  AcDbHatch hatch;
  AcGeCircArc2d circle(AcGePoint2d(0, 0), 2.0);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  edges.append(&circle);
  types.append(AcDbHatch::kCirArc);
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
  // cloneData yields a separate hatch; removing the original's loop afterwards must not touch the
  // copy's circle, so the copy holds its own edge objects.
  std::unique_ptr<AcDbObject> copy = hatch.cloneData();
  hatch.removeLoopAt(0);
  auto* copied = AcDbHatch::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  Adesk::Int32 type = 0;
  AcGeVoidPointerArray read;
  AcGeIntArray readTypes;
  ASSERT_EQ(copied->getLoopAt(0, type, read, readTypes), Acad::eOk);
  EXPECT_NEAR(static_cast<AcGeCircArc2d*>(read[0])->radius(), 2.0, 1e-12);
}

// Loops made from the drawing's curves.
class HatchFromCurves : public ::testing::Test {
 protected:
  AcDbObjectId closedOutline(bool closed, double elevation = 0.0) {
    auto* polyline = new AcDbPolyline();
    // Bulge 1 on the first segment makes it a half circle about (1,0) from (0,0) to (2,0), dipping
    // to y = -1, which later sets the hatch's lower extent.
    polyline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    polyline->addVertexAt(1, AcGePoint2d(2, 0));
    polyline->addVertexAt(2, AcGePoint2d(2, 2));
    polyline->setClosed(closed);
    polyline->setElevation(elevation);
    return drawing.append(polyline);
  }
  Acad::ErrorStatus append(AcDbHatch& hatch, std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids) array.append(id);
    // All ids go into one call, so the refusal tests can check that one bad id cancels the good
    // ones before it.
    return hatch.appendLoop(AcDbHatch::kExternal, array);
  }
  EntityDrawing drawing;
};

TEST_F(HatchFromCurves, ClosedCurvesMakeOneLoopEachAndAreRemembered) {
  const AcDbObjectId circle = drawing.append(new AcDbCircle(AcGePoint3d(5, 5, 3), AcGeVector3d::kZAxis, 1.0));
  const AcDbObjectId outline = closedOutline(true, 3.0);
  AcGePoint3dArray corners;
  for (const AcGePoint3d& corner : {AcGePoint3d(10, 0, 3), AcGePoint3d(12, 0, 3), AcGePoint3d(11, 1, 3)}) {
    corners.append(corner);
  }
  // The 2D polyline sits at elevation 3, so every boundary shares the plane z = 3.
  const AcDbObjectId polyline2d = drawing.append(new AcDb2dPolyline(AcDb::k2dSimplePoly, corners, 3.0, true));
  AcDbHatch hatch;
  // Set before appending so that the boundary ids are kept with each loop.
  hatch.setAssociative(true);
  ASSERT_EQ(append(hatch, {circle, outline, polyline2d}), Acad::eOk);
  ASSERT_EQ(hatch.numLoops(), 3);
  EXPECT_EQ(hatch.elevation(), 3.0);  // the plane of the first boundary
  // The circle loop has no kPolyline bit, while both polylines read back as vertex loops.
  EXPECT_EQ(hatch.loopTypeAt(0), AcDbHatch::kExternal);
  EXPECT_EQ(hatch.loopTypeAt(1), AcDbHatch::kExternal | AcDbHatch::kPolyline);
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  ASSERT_EQ(hatch.getLoopAt(1, type, vertices, bulges), Acad::eOk);
  EXPECT_EQ(vertices.length(), 3);
  EXPECT_EQ(bulges[0], 1.0);
  ASSERT_EQ(hatch.getLoopAt(2, type, vertices, bulges), Acad::eOk);
  EXPECT_TRUE(vertices[2].isEqualTo(AcGePoint2d(11, 1)));
  AcDbObjectIdArray ids;
  ASSERT_EQ(hatch.getAssocObjIdsAt(0, ids), Acad::eOk);
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], circle);
  hatch.getAssocObjIds(ids);
  EXPECT_EQ(ids.length(), 3);
  AcDbExtents extents;
  ASSERT_EQ(hatch.getGeomExtents(extents), Acad::eOk);
  // The extents combine the circle up to (6,6), the outline from x = 0 with its bulge down to y =
  // -1, and the 2D polyline out to x = 12, all at z = 3.
  EXPECT_TRUE(duvrak::test::sameBox(extents, {0, -1, 3}, {12, 6, 3}));
}

struct RefusedBoundary {
  const char* name;
  // Builds a fresh boundary entity each time a test runs.
  std::function<AcDbEntity*()> make;
  Acad::ErrorStatus status;
};

class HatchBoundaryRefusal : public HatchFromCurves, public ::testing::WithParamInterface<RefusedBoundary> {};

// A refused boundary leaves the hatch as it was, even after good ones in the same call.
TEST_P(HatchBoundaryRefusal, AppendsNothing) {
  const AcDbObjectId good = drawing.append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  // The good circle comes first, so a refusal must also drop the loop from the earlier id in the
  // same call.
  const AcDbObjectId bad = drawing.append(GetParam().make());
  AcDbHatch hatch;
  EXPECT_EQ(append(hatch, {good, bad}), GetParam().status);
  EXPECT_EQ(hatch.numLoops(), 0);
}

// Lines, arcs and open polylines do not close and get eInvalidInput; text is not a curve and gets
// eNotThatKindOfClass; the standing circle's normal is the X axis while the good circle's is Z, so
// it gets eNotPlanar.
INSTANTIATE_TEST_SUITE_P(
    Table, HatchBoundaryRefusal,
    ::testing::Values(
        RefusedBoundary{"Line", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); },
                        Acad::eInvalidInput},
        RefusedBoundary{"Arc", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0); }, Acad::eInvalidInput},
        RefusedBoundary{"OpenPolyline",
                        [] {
                          auto* polyline = new AcDbPolyline();
                          polyline->addVertexAt(0, AcGePoint2d(0, 0));
                          polyline->addVertexAt(1, AcGePoint2d(1, 0));
                          polyline->addVertexAt(2, AcGePoint2d(1, 1));
                          return polyline;
                        },
                        Acad::eInvalidInput},
        RefusedBoundary{"Text", [] { return new AcDbText(AcGePoint3d(0, 0, 0), L"A", AcDbObjectId::kNull, 1.0); },
                        Acad::eNotThatKindOfClass},
        RefusedBoundary{"CircleStandingUp",
                        [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, 1.0); },
                        Acad::eNotPlanar}),
    [](const auto& info) { return info.param.name; });

TEST_F(HatchFromCurves, ErasedBoundaryIsRefusedWithTheOpenStatus) {
  const AcDbObjectId outline = closedOutline(true);
  {
    // Opened closes the entity when the block ends, before the hatch opens the same id.
    Opened<AcDbEntity> entity(outline, AcDb::kForWrite);
    entity->erase();
  }
  AcDbHatch hatch;
  // Erased and null ids each report their own status and leave no loop.
  EXPECT_EQ(append(hatch, {outline}), Acad::eWasErased);
  EXPECT_EQ(append(hatch, {AcDbObjectId::kNull}), Acad::eNullObjectId);
  EXPECT_EQ(hatch.numLoops(), 0);
}

}  // namespace
