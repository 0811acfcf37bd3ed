/*
 * Tests the 2D circular-arc and line-segment geometry classes against hand-computed values. Arcs
 * are built from a bulge, from three points, and from centre, radius and angles, then checked for
 * their bounding boxes, closest points and copies; line segments are checked for intersection and
 * projection. Table-driven cases are structs fed to gtest value-parameterized fixtures, and each
 * instantiation names its cases by the struct's name field. near2d is the shared point comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "CasePrinter.h"
#include "gearc2d.h"
#include "gelnsg2d.h"

namespace {

using duvrak::test::PrintTo;

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult near2d(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-12) {
  // Compares by distance rather than per coordinate, so the tolerance bounds the Euclidean error;
  // the failure message prints both points so a broken table row shows its values.
  if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", "
                                       << expected.y << ")";
}

// One arc given as start, end and bulge, with every property the arc should derive from them;
// sweep is the positive angle covered and clockWise carries the direction.
struct BulgeCase {
  const char* name;
  AcGePoint2d start, end;
  double bulge;
  AcGePoint2d center;
  double radius, sweep;
  bool clockWise;
  AcGePoint2d pointOnArc;  // a point the arc passes between its ends
};

class GeArcFromBulge : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(GeArcFromBulge, CentreRadiusSweepAndDirection) {
  const BulgeCase& c = GetParam();
  // Starts as a failure value so that the assertion below proves set actually wrote kOk.
  AcGe::ErrorCondition error = AcGe::kDegenerateGeometry;
  AcGeCircArc2d arc;
  arc.set(c.start, c.end, c.bulge, true, error);
  ASSERT_EQ(error, AcGe::kOk);
  EXPECT_TRUE(near2d(arc.center(), c.center));
  EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
  // Even for the clockwise cases the table gives a positive sweep, so endAng is expected to exceed
  // startAng whichever way the arc runs.
  EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12);
  EXPECT_EQ(arc.isClockWise(), c.clockWise);
  EXPECT_TRUE(near2d(arc.startPoint(), c.start));
  EXPECT_TRUE(near2d(arc.endPoint(), c.end));
  // Arc length is radius times sweep, for example 1 * pi/2 for the unit quarter arc.
  EXPECT_NEAR(arc.length(), c.radius * c.sweep, 1e-12);
  // Reading the bulge back must give the input, including its negative sign for the clockwise
  // cases.
  EXPECT_NEAR(arc.bulge(), c.bulge, 1e-12);
  EXPECT_TRUE(arc.isOn(c.pointOnArc));
  // The point opposite on the circle is not on the arc (none of the cases is a full circle).
  EXPECT_FALSE(arc.isOn(c.center + (c.center - c.pointOnArc)));
}

// A bulge is the tangent of a quarter of the sweep: a quarter turn of pi/2 gives tan(pi/8), about
// 0.414, a half turn gives tan(pi/4) = 1, and the three-quarter case uses tan(3pi/8).
const double kQuarterBulge = std::tan(kPi / 8);
const double kRoot2 = std::sqrt(2.0);

// In HalfCcw the arc runs counterclockwise about (1,0) from angle pi to 0, so it passes below the
// chord through (1,-1); the negative bulge of HalfCw puts it above, through (1,1).
INSTANTIATE_TEST_SUITE_P(
    Table, GeArcFromBulge,
    ::testing::Values(
        BulgeCase{"QuarterCcw", {1, 0}, {0, 1}, kQuarterBulge, {0, 0}, 1, kPi / 2, false, {1 / kRoot2, 1 / kRoot2}},
        BulgeCase{"QuarterCw", {0, 1}, {1, 0}, -kQuarterBulge, {0, 0}, 1, kPi / 2, true, {1 / kRoot2, 1 / kRoot2}},
        BulgeCase{"HalfCcw", {0, 0}, {2, 0}, 1.0, {1, 0}, 1, kPi, false, {1, -1}},
        BulgeCase{"HalfCw", {0, 0}, {2, 0}, -1.0, {1, 0}, 1, kPi, true, {1, 1}},
        // Three quarters of a circle: the centre lies on the other side of the chord.
        BulgeCase{"ThreeQuarters",
                  {1, 0},
                  {0, -1},
                  std::tan(3 * kPi / 8),
                  {0, 0},
                  1,
                  3 * kPi / 2,
                  false,
                  {-1 / kRoot2, 1 / kRoot2}}),
    [](const ::testing::TestParamInfo<BulgeCase>& info) { return info.param.name; });

TEST(GeCircArc2d, DegenerateBulgeInputLeavesTheArcAndReports) {
  AcGeCircArc2d arc(AcGePoint2d(5, 5), 2.0);
  // Starts as kOk so each expectation proves set wrote the failure; the same variable is reused
  // for the second call.
  AcGe::ErrorCondition error = AcGe::kOk;
  // A zero bulge describes a straight chord, for which no circle exists.
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(1, 0), 0.0, true, error);
  EXPECT_EQ(error, AcGe::kDegenerateGeometry);
  arc.set(AcGePoint2d(1, 1), AcGePoint2d(1, 1), 0.5, true, error);
  EXPECT_EQ(error, AcGe::kEqualArg1Arg2);
  // After both refused calls the arc still has the centre and radius it was constructed with.
  EXPECT_TRUE(near2d(arc.center(), {5, 5}));
  EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
}

TEST(GeCircArc2d, ThroughThreePointsTakesTheirOrder) {
  // Going (1,0), (0,1), (-1,0) turns counterclockwise about the origin, giving the upper half
  // circle of length pi.
  const AcGeCircArc2d ccw(AcGePoint2d(1, 0), AcGePoint2d(0, 1), AcGePoint2d(-1, 0));
  EXPECT_TRUE(near2d(ccw.center(), {0, 0}));
  EXPECT_FALSE(ccw.isClockWise());
  EXPECT_NEAR(ccw.length(), kPi, 1e-12);
  EXPECT_TRUE(ccw.isOn(AcGePoint2d(0, 1)));
  EXPECT_FALSE(ccw.isOn(AcGePoint2d(0, -1)));

  // Same ends with the middle point below, so the arc runs clockwise through (0,-1) yet keeps
  // (1,0) as its start point.
  const AcGeCircArc2d cw(AcGePoint2d(1, 0), AcGePoint2d(0, -1), AcGePoint2d(-1, 0));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_TRUE(near2d(cw.startPoint(), {1, 0}));
  EXPECT_TRUE(near2d(cw.endPoint(), {-1, 0}));
  EXPECT_TRUE(cw.isOn(AcGePoint2d(0, -1)));

  AcGeCircArc2d arc;
  AcGe::ErrorCondition error = AcGe::kOk;
  // Three collinear points fit no circle.
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(1, 1), AcGePoint2d(2, 2), error);
  EXPECT_EQ(error, AcGe::kLinearlyDependentArg1Arg2Arg3);
}

TEST(GeCircArc2d, AnglesWrapPastTheXAxis) {
  const double deg = kPi / 180;
  // The end angle is smaller than the start, so the arc wraps through 0: from 350 to 10 degrees is
  // a sweep of 20 degrees, not 340, covering (1,0) but not (0,1), and its bulge is tan(20/4)
  // degrees.
  const AcGeCircArc2d arc(AcGePoint2d(0, 0), 1.0, 350 * deg, 10 * deg);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 20 * deg, 1e-12);
  EXPECT_TRUE(arc.isOn(AcGePoint2d(1, 0)));
  EXPECT_FALSE(arc.isOn(AcGePoint2d(0, 1)));
  EXPECT_NEAR(arc.bulge(), std::tan(5 * deg), 1e-12);
}

// One arc with the corners of the box it should be bounded by.
struct ExtentsCase {
  const char* name;
  AcGeCircArc2d arc;
  AcGePoint2d min, max;
};

class GeArcExtents : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(GeArcExtents, TakeTheQuadrantPointsTheArcPasses) {
  const ExtentsCase& c = GetParam();
  AcGePoint2d min, max;
  c.arc.boundBlock().getMinMaxPoints(min, max);
  EXPECT_TRUE(near2d(min, c.min));
  EXPECT_TRUE(near2d(max, c.max));
}

const double kDeg = kPi / 180;
// Ends of the 10-to-80-degree and 350-to-10-degree arcs, precomputed for the table below.
const double kCos10 = std::cos(10 * kDeg), kSin10 = std::sin(10 * kDeg);

// FirstQuadrant passes no axis point, so its box is spanned by its ends alone. In
// ClockwiseAcrossNinety the angles are measured from the reference vector (1,1), so the arc starts
// at 45 degrees and runs clockwise through 0 and -90 to -135 degrees, giving max x 1 and min y -1,
// with the ends supplying the rest. The bulge-built halves run counterclockwise, so from (1,0) to
// (-1,0) goes over the top and the reverse goes under.
INSTANTIATE_TEST_SUITE_P(Table, GeArcExtents,
                         ::testing::Values(
                             // Crossing 0 degrees: the maximum X is exactly centre + radius.
                             ExtentsCase{"AcrossZero",
                                         AcGeCircArc2d({10, 20}, 2, 350 * kDeg, 10 * kDeg),
                                         {10 + 2 * kCos10, 20 - 2 * kSin10},
                                         {12, 20 + 2 * kSin10}},
                             ExtentsCase{"FirstQuadrant",
                                         AcGeCircArc2d({0, 0}, 1, 10 * kDeg, 80 * kDeg),
                                         {std::cos(80 * kDeg), kSin10},
                                         {kCos10, std::sin(80 * kDeg)}},
                             ExtentsCase{"UpperHalfFromBulge", AcGeCircArc2d({1, 0}, {-1, 0}, 1.0), {-1, 0}, {1, 1}},
                             ExtentsCase{"LowerHalfFromBulge", AcGeCircArc2d({-1, 0}, {1, 0}, 1.0), {-1, -1}, {1, 0}},
                             ExtentsCase{"ClockwiseAcrossNinety",
                                         AcGeCircArc2d({0, 0}, 1, 0, kPi, AcGeVector2d(1, 1), true),
                                         {-1 / std::sqrt(2.0), -1},
                                         {1, 1 / std::sqrt(2.0)}},
                             ExtentsCase{"FullCircle", AcGeCircArc2d({3, 4}, 5), {-2, -1}, {8, 9}}),
                         [](const ::testing::TestParamInfo<ExtentsCase>& info) { return info.param.name; });

TEST(GeCircArc2d, ClosestPointIsOnTheArcOrAnEnd) {
  // Quarter arc of radius 2 from (2,0) to (0,2).
  const AcGeCircArc2d arc(AcGePoint2d(0, 0), 2.0, 0, kPi / 2);
  // (3,3) lies at 45 degrees, inside the sweep, so it projects radially to (sqrt2, sqrt2). (5,-1)
  // and (-3,0.5) fall outside the sweep and go to the nearer end: (2,0) at about 3.16 rather than
  // 5.83, and (0,2) at about 3.35 rather than 5.02.
  EXPECT_TRUE(near2d(arc.closestPointTo(AcGePoint2d(3, 3)), {std::sqrt(2.0), std::sqrt(2.0)}));
  EXPECT_TRUE(near2d(arc.closestPointTo(AcGePoint2d(5, -1)), {2, 0}));
  EXPECT_TRUE(near2d(arc.closestPointTo(AcGePoint2d(-3, 0.5)), {0, 2}));
}

TEST(GeCircArc2d, CopyKeepsTheKind) {
  const AcGeCircArc2d arc(AcGePoint2d(1, 1), 3.0);
  // copy returns a new base-class object, which the unique_ptr owns and frees.
  const std::unique_ptr<AcGeEntity2d> copy(arc.copy());
  // The copy must report the arc type and pass isKindOf for the curve kind but not for the sibling
  // segment kind; the static_cast below relies on this.
  EXPECT_EQ(copy->type(), AcGe::kCircArc2d);
  EXPECT_TRUE(copy->isKindOf(AcGe::kCurve2d));
  EXPECT_FALSE(copy->isKindOf(AcGe::kLineSeg2d));
  EXPECT_DOUBLE_EQ(static_cast<AcGeCircArc2d&>(*copy).radius(), 3.0);
}

// Two segments and whether they share exactly one point, with that point when they do.
struct IntersectCase {
  const char* name;
  AcGeLineSeg2d a, b;
  bool meets;
  AcGePoint2d at;
};

class GeLineSegIntersect : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(GeLineSegIntersect, FindsTheSingleCommonPoint) {
  const IntersectCase& c = GetParam();
  AcGePoint2d at;
  // at is checked only when a point is expected; swapping the operands must give the same answer.
  EXPECT_EQ(c.a.intersectWith(c.b, at), c.meets);
  if (c.meets) {
    EXPECT_TRUE(near2d(at, c.at));
  }
  EXPECT_EQ(c.b.intersectWith(c.a, at), c.meets);
}

// Overlapping collinear segments share infinitely many points, so the single-point query reports
// false for them, just as for parallel lines or lines that would meet only if extended.
INSTANTIATE_TEST_SUITE_P(
    Table, GeLineSegIntersect,
    ::testing::Values(IntersectCase{"Crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, {1, 1}},
                      IntersectCase{"TouchingAtAnEnd", {{0, 0}, {2, 0}}, {{2, 0}, {2, 5}}, true, {2, 0}},
                      IntersectCase{"EndOnTheOtherInterior", {{0, 0}, {4, 0}}, {{1, 0}, {1, 3}}, true, {1, 0}},
                      IntersectCase{"LinesWouldMeetPastTheEnd", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, {}},
                      IntersectCase{"Parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, {}},
                      IntersectCase{"CollinearOverlap", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false, {}}),
    [](const ::testing::TestParamInfo<IntersectCase>& info) { return info.param.name; });

TEST(GeLineSeg2d, LengthIsOnAndClosestPoint) {
  const AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(3, 4));
  EXPECT_DOUBLE_EQ(seg.length(), 5.0);
  EXPECT_TRUE(seg.isOn(AcGePoint2d(1.5, 2)));
  EXPECT_FALSE(seg.isOn(AcGePoint2d(6, 8)));  // on the line, past the end
  // A point 0.001 off the line is outside the default tolerance.
  EXPECT_FALSE(seg.isOn(AcGePoint2d(1.5, 2.001)));
  EXPECT_TRUE(near2d(seg.closestPointTo(AcGePoint2d(-2, -2)), {0, 0}));
  // The projection parameter is ((4,3)·(3,4))/25 = 24/25 = 0.96, giving (2.88, 3.84); (-2,-2)
  // projects before the start and clamps to (0,0).
  EXPECT_TRUE(near2d(seg.closestPointTo(AcGePoint2d(4, 3)), {2.88, 3.84}));
}

}  // namespace
