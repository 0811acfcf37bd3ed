// The curve iterator per kind of curve (points, bulges, wrap flags, final status) and its clients:
// the points and vertices of a curve and its end points.
#include "DvCurveIterator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "DrawingFixture.h"
#include "DvCurvePoints.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbpl.h"

namespace {

using ::testing::HasSubstr;

// An absolute bound, needed because the expected points and bulges are computed with trigonometry.
constexpr double kTolerance = 1e-9;

// Arc angles in radians, from degrees.
double degrees(double value) { return value * std::numbers::pi / 180.0; }

// One step of a walk as the iterator gave it.
struct Step {
  AcGePoint3d point;
  double bulge;
  // A copy of the flag that next() writes through its reference argument for this step.
  bool wrapped;
};

void expectStep(const Step& step, const AcGePoint3d& point, double bulge, bool wrapped) {
  EXPECT_NEAR(step.point.x, point.x, kTolerance);
  EXPECT_NEAR(step.point.y, point.y, kTolerance);
  EXPECT_NEAR(step.point.z, point.z, kTolerance);
  EXPECT_NEAR(step.bulge, bulge, kTolerance);
  EXPECT_EQ(step.wrapped, wrapped);
}

struct Vertex {
  AcGePoint3d point;
  // Read only for lightweight and 2D polylines; add3dPolyline ignores it.
  double bulge = 0.0;
  // Read only for 2D and 3D polylines; for the cases below, 1 marks a control vertex, 2 a fitted
  // one and 3 a curve-fit one.
  int type = 0;  // the vertex type of 2D and 3D polylines
};

// DrawingTest supplies append(), which hands an entity to the drawing, and mInput, which gathers
// the printed messages.
class CurveIteratorTest : public duvrak::test::DrawingTest {
 protected:
  // Walks the entity for at most `limit` steps; the steps that produced a vertex.
  std::vector<Step> walk(AcDbObjectId id, int limit, Acad::ErrorStatus& finalStatus) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Acad::eOk);
    DvCurveIterator iterator;
    EXPECT_TRUE(iterator.start(entity.object()));
    std::vector<Step> steps;
    // Set to true first so that the check after the loop proves the final next() clears it.
    bool wrapped = true;
    // The limit is needed because circles and closed polylines never return false.
    for (int i = 0; i < limit && iterator.next(wrapped); ++i)
      steps.push_back({iterator.point, iterator.bulge, wrapped});
    // When the walk ended on its own before the limit, the last next() must have left the flag
    // false.
    EXPECT_FALSE(wrapped && steps.size() < static_cast<std::size_t>(limit)) << "the flag is reset at the end";
    // eEndOfObject after the end of an open curve; eOk while the curve could still go on at the
    // limit.
    finalStatus = iterator.status;
    return steps;
  }

  AcDbObjectId addLwPolyline(const std::vector<Vertex>& vertices, bool closed) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (unsigned int i = 0; i < vertices.size(); ++i) {
      // Only x and y are taken, because a lightweight polyline has no per-vertex z.
      polyline->addVertexAt(i, AcGePoint2d(vertices[i].point.x, vertices[i].point.y), vertices[i].bulge);
    }
    polyline->setClosed(closed);
    return append(polyline.release());
  }

  // The result is not added to the drawing, so a test can either append it or use it loose.
  static std::unique_ptr<AcDb2dPolyline> polyline2d(const std::vector<Vertex>& vertices, bool closed) {
    auto polyline = std::make_unique<AcDb2dPolyline>();
    polyline->setClosed(closed);
    for (const Vertex& spec : vertices) {
      auto vertex = std::make_unique<AcDb2dVertex>(spec.point, spec.bulge);
      vertex->setVertexType(static_cast<AcDb::Vertex2dType>(spec.type));
      EXPECT_EQ(polyline->appendVertex(vertex.get()), Acad::eOk);
      // The vertex is released only after appendVertex has succeeded, since the polyline owns it
      // from then on.
      vertex.release();
    }
    return polyline;
  }

  AcDbObjectId add3dPolyline(const std::vector<Vertex>& vertices, bool closed) {
    auto polyline = std::make_unique<AcDb3dPolyline>();
    polyline->setClosed(closed);
    for (const Vertex& spec : vertices) {
      // Any bulge in the spec is dropped here.
      auto vertex = std::make_unique<AcDb3dPolylineVertex>(spec.point);
      vertex->setVertexType(static_cast<AcDb::Vertex3dType>(spec.type));
      EXPECT_EQ(polyline->appendVertex(vertex.get()), Acad::eOk);
      vertex.release();
    }
    return append(polyline.release());
  }
};

TEST_F(CurveIteratorTest, ALineGivesItsEndsThenEnds) {
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(line, 10, status);
  ASSERT_EQ(steps.size(), 2u);
  expectStep(steps[0], {1, 2, 3}, 0.0, false);
  expectStep(steps[1], {4, 5, 6}, 0.0, false);
  EXPECT_EQ(status, Acad::eEndOfObject);
}

TEST_F(CurveIteratorTest, AnArcAcrossZeroSweepsTheShortWay) {
  // From 350° to 10° the arc passes through zero with a sweep of 20°, not 340°, so the first bulge
  // is tan(20°/4) = tan(5°).
  const AcDbObjectId arc = append(new AcDbArc(AcGePoint3d(10, 0, 0), 2.0, degrees(350.0), degrees(10.0)));
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(arc, 10, status);
  ASSERT_EQ(steps.size(), 2u);
  expectStep(steps[0], {10 + 2 * std::cos(degrees(350.0)), 2 * std::sin(degrees(350.0)), 0}, std::tan(degrees(5.0)),
             false);
  // The last point of an arc carries bulge 0, since no segment starts there.
  expectStep(steps[1], {10 + 2 * std::cos(degrees(10.0)), 2 * std::sin(degrees(10.0)), 0}, 0.0, false);
  EXPECT_EQ(status, Acad::eEndOfObject);
}

TEST_F(CurveIteratorTest, ACircleGoesRoundInTwoHalvesForEver) {
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(5, 5, 1), AcGeVector3d::kZAxis, 3.0));
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(circle, 5, status);
  // Each half-circle has bulge tan(180°/4) = 1; from the start point (8,5,1) it goes to (2,5,1)
  // and back, with wrapped true each time the start returns (steps 2 and 4).
  ASSERT_EQ(steps.size(), 5u);
  expectStep(steps[0], {8, 5, 1}, 1.0, false);
  expectStep(steps[1], {2, 5, 1}, 1.0, false);
  expectStep(steps[2], {8, 5, 1}, 1.0, true);
  expectStep(steps[3], {2, 5, 1}, 1.0, false);
  expectStep(steps[4], {8, 5, 1}, 1.0, true);
  // eOk because the circle was still going when the limit cut the walk short.
  EXPECT_EQ(status, Acad::eOk);
}

TEST_F(CurveIteratorTest, AClosedLightweightPolylineWrapsToItsFirstVertex) {
  // The bulge of 0.5 on the second vertex must reach the second step unchanged.
  const AcDbObjectId square = addLwPolyline({{{0, 0, 0}}, {{4, 0, 0}, 0.5}, {{4, 4, 0}}, {{0, 4, 0}}}, true);
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(square, 5, status);
  ASSERT_EQ(steps.size(), 5u);
  expectStep(steps[0], {0, 0, 0}, 0.0, false);
  expectStep(steps[1], {4, 0, 0}, 0.5, false);
  expectStep(steps[3], {0, 4, 0}, 0.0, false);
  // The fifth step repeats the first vertex with wrapped set, and the walk would go on from there.
  expectStep(steps[4], {0, 0, 0}, 0.0, true);
}

TEST_F(CurveIteratorTest, AnOpenLightweightPolylineEndsAfterItsLastVertex) {
  const AcDbObjectId open = addLwPolyline({{{0, 0, 0}}, {{4, 0, 0}}, {{4, 4, 0}, -1.0}}, false);
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(open, 10, status);
  ASSERT_EQ(steps.size(), 3u);
  // The last vertex of an open polyline still reports its own bulge, here -1.0.
  expectStep(steps[2], {4, 4, 0}, -1.0, false);
  EXPECT_EQ(status, Acad::eEndOfObject);
}

TEST_F(CurveIteratorTest, ASplineFitPolylineGivesItsFittedVerticesNotItsFrame) {
  // Control vertices (type 1) frame the curve; fitted (2) and curve-fit (3) vertices lie on it.
  const AcDbObjectId splined = append(polyline2d({{{0, 0, 0}, 0.0, 1},
                                                  {{1, 1, 0}, 0.0, 2},
                                                  {{5, 5, 0}, 0.0, 1},
                                                  {{5, 5, 0}, 0.0, 1},
                                                  {{2, 1, 0}, 0.25, 3},
                                                  {{9, 0, 0}, 0.0, 1}},
                                                 true)
                                          .release());
  Acad::ErrorStatus status = Acad::eOk;
  // With a limit of 3 the walk stops right after the first wrap.
  const std::vector<Step> steps = walk(splined, 3, status);
  ASSERT_EQ(steps.size(), 3u);
  expectStep(steps[0], {1, 1, 0}, 0.0, false);
  expectStep(steps[1], {2, 1, 0}, 0.25, false);
  // Past the closing control vertices back to the first fitted one.
  expectStep(steps[2], {1, 1, 0}, 0.0, true);
}

TEST_F(CurveIteratorTest, AnOpen3dPolylineSkipsItsControlVerticesAndEnds) {
  const AcDbObjectId polyline =
      add3dPolyline({{{0, 0, 0}}, {{1, 1, 1}, 0.0, 1}, {{2, 0, 5}, 0.0, 2}, {{3, 3, 3}, 0.0, 1}}, false);
  Acad::ErrorStatus status = Acad::eOk;
  const std::vector<Step> steps = walk(polyline, 10, status);
  ASSERT_EQ(steps.size(), 2u);
  expectStep(steps[0], {0, 0, 0}, 0.0, false);
  expectStep(steps[1], {2, 0, 5}, 0.0, false);
  EXPECT_EQ(status, Acad::eEndOfObject);
}

TEST_F(CurveIteratorTest, OtherKindsAreRefusedAtTheStart) {
  const AcDbObjectId text = append(new AcDbText(AcGePoint3d(0, 0, 0), L"Zona"));
  const AcDbObjectId hatch = append(new AcDbHatch());
  for (const AcDbObjectId id : {text, hatch}) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    DvCurveIterator iterator;
    EXPECT_FALSE(iterator.start(entity.object()));
    EXPECT_EQ(iterator.status, Acad::eIllegalEntityType);
    bool wrapped = true;
    // After a refused start, next() returns false and still clears the flag.
    EXPECT_FALSE(iterator.next(wrapped));
    EXPECT_FALSE(wrapped);
    AcGePoint3dArray points;
    // DvCurveToPoints hands back the start status as its own result.
    EXPECT_EQ(DvCurveToPoints(entity.object(), points), Acad::eIllegalEntityType);
  }
  EXPECT_THAT(mInput.transcript(), HasSubstr(L"*** couldn't start iterator\n"));
}

// --- The clients ---

TEST_F(CurveIteratorTest, CurveToPointsTakesStraightSegmentsUpToTheWrap) {
  const AcDbObjectId square = addLwPolyline({{{0, 0, 0}}, {{4, 0, 0}}, {{4, 4, 0}}, {{0, 4, 0}}}, true);
  AcDbObjectPointer<AcDbEntity> entity(square, AcDb::kForRead);
  AcGePoint3dArray points;
  // A stale point is placed first to show that DvCurveToPoints empties the array before filling
  // it.
  points.append(AcGePoint3d(99, 99, 99));
  ASSERT_EQ(DvCurveToPoints(entity.object(), points), Acad::eOk);
  // Four points, not five: the walk stops at the wrap, so the first vertex is not repeated.
  ASSERT_EQ(points.length(), 4);
  EXPECT_EQ(points[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(points[3], AcGePoint3d(0, 4, 0));
}

TEST_F(CurveIteratorTest, CurveToPointsStopsAtTheFirstCurvedSegment) {
  const AcDbObjectId open = addLwPolyline({{{0, 0, 0}}, {{4, 0, 0}}, {{4, 4, 0}, 0.3}}, false);
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  AcGePoint3dArray points;
  AcDbObjectPointer<AcDbEntity> polyline(open, AcDb::kForRead);
  // The first two points are appended, and the third is refused before it is added because of its
  // bulge, even though no segment of the open polyline follows it.
  EXPECT_EQ(DvCurveToPoints(polyline.object(), points), Acad::eInvalidInput) << "a bulge at the last vertex counts";
  EXPECT_EQ(points.length(), 2);
  AcDbObjectPointer<AcDbEntity> round(circle, AcDb::kForRead);
  EXPECT_EQ(DvCurveToPoints(round.object(), points), Acad::eInvalidInput);
  // The same array is reused: it is emptied, then the circle's first step already has bulge 1, so
  // nothing is added.
  EXPECT_EQ(points.length(), 0);
}

TEST_F(CurveIteratorTest, CurveToVerticesKeepsTheBulges) {
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0));
  AcDbObjectPointer<AcDbEntity> entity(circle, AcDb::kForRead);
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  // Vertices with bulges stop at the wrap just like the points do, so the circle gives its two
  // half-circle starts.
  ASSERT_EQ(DvCurveToVertices(entity.object(), points, bulges), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  ASSERT_EQ(bulges.length(), 2);
  EXPECT_EQ(points[0], AcGePoint3d(2, 0, 0));
  EXPECT_EQ(points[1], AcGePoint3d(-2, 0, 0));
  EXPECT_DOUBLE_EQ(bulges[0], 1.0);
  EXPECT_DOUBLE_EQ(bulges[1], 1.0);
}

TEST_F(CurveIteratorTest, APolylineOutsideTheDrawingHandsOutItsOwnVertices) {
  // Never appended to the drawing, yet the walk still yields all three vertices and the first
  // vertex's bulge.
  const std::unique_ptr<AcDb2dPolyline> loose = polyline2d({{{0, 0, 0}, 0.5}, {{3, 0, 0}}, {{3, 3, 0}}}, false);
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  ASSERT_EQ(DvCurveToVertices(loose.get(), points, bulges), Acad::eOk);
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(points[2], AcGePoint3d(3, 3, 0));
  EXPECT_DOUBLE_EQ(bulges[0], 0.5);
}

TEST_F(CurveIteratorTest, AVertexThatCannotBeReadEndsTheWalkWithItsStatus) {
  const AcDbObjectId polyline = append(polyline2d({{{0, 0, 0}}, {{3, 0, 0}}, {{3, 3, 0}}}, false).release());
  AcDbObjectPointer<AcDb2dPolyline> opened(polyline, AcDb::kForRead);
  // The iterator returned by vertexIterator belongs to the caller, so a unique_ptr deletes it.
  const std::unique_ptr<AcDbObjectIterator> vertices(opened->vertexIterator());
  vertices->step();
  // Someone holds the second vertex open for write.
  AcDbObjectPointer<AcDb2dVertex> busy(vertices->objectId(), AcDb::kForWrite);
  ASSERT_EQ(busy.openStatus(), Acad::eOk);
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  // Only the first vertex is read; opening the second fails, and that status is returned as the
  // walk's result.
  EXPECT_EQ(DvCurveToPoints(opened.object(), points), Acad::eWasOpenForWrite);
  EXPECT_EQ(points.length(), 1);
  EXPECT_EQ(DvCurveToVertices(opened.object(), points, bulges), Acad::eWasOpenForWrite);
  EXPECT_EQ(points.length(), 1);
  EXPECT_THAT(mInput.transcript(),
              HasSubstr(L"*** ERROR: DvCurveIterator::next() couldn't get AcDb2dVertex (es=eWasOpenForWrite)"));
}

TEST_F(CurveIteratorTest, EndPointsComeFromTheCurveOrFromThe3dPolylinesVertices) {
  AcGePoint3d start;
  AcGePoint3d end;
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)));
  {
    AcDbObjectPointer<AcDbCurve> curve(line, AcDb::kForRead);
    ASSERT_EQ(DvCurveEndPoints(curve.object(), start, end), Acad::eOk);
    EXPECT_EQ(start, AcGePoint3d(1, 0, 0));
    EXPECT_EQ(end, AcGePoint3d(2, 0, 0));
  }
  // Nothing but control vertices: the curve's own queries fail.
  const std::vector<Vertex> frame = {{{7, 0, 0}, 0.0, 1}, {{8, 1, 0}, 0.0, 1}, {{9, 0, 2}, 0.0, 1}};
  for (const bool closed : {true, false}) {
    // Labels any failure inside the loop with the case that produced it.
    SCOPED_TRACE(closed ? "closed" : "open");
    // A frame made only of control vertices, tried both closed and open.
    AcDbObjectPointer<AcDbCurve> curve(add3dPolyline(frame, closed), AcDb::kForRead);
    ASSERT_EQ(DvCurveEndPoints(curve.object(), start, end), Acad::eOk);
    EXPECT_EQ(start, AcGePoint3d(7, 0, 0));
    // A closed frame ends where it starts; an open one ends at its last vertex.
    EXPECT_EQ(end, closed ? AcGePoint3d(7, 0, 0) : AcGePoint3d(9, 0, 2));
  }
  AcDbObjectPointer<AcDbCurve> empty(addLwPolyline({}, false), AcDb::kForRead);
  // An empty lightweight polyline has no end points, so any status other than eOk passes, and the
  // message below is printed.
  EXPECT_NE(DvCurveEndPoints(empty.object(), start, end), Acad::eOk);
  EXPECT_THAT(mInput.transcript(), HasSubstr(L"*** Unhandled entity!\n"));
}

}  // namespace
