// The arrangement engine of -BOUNDARY on its own: a table of figures, each with a point and the
// boundaries expected around it (vertices, bulges, signed area, islands in order).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "cadhost/boundary/Arrangement.h"
#include "cadhost/boundary/SegmentPairs.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using host::boundary::appendArcSegments;
using host::boundary::appendPolylineSegments;
using host::boundary::Arrangement;
using host::boundary::BoundaryLoop;
using host::boundary::PlanSegment;

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-6;

using Segments = std::vector<PlanSegment>;

Segments operator+(Segments a, const Segments& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Four separate lines, counter-clockwise from the lower left corner.
Segments rectangle(double x0, double y0, double x1, double y1) {
  return {PlanSegment({x0, y0}, {x1, y0}), PlanSegment({x1, y0}, {x1, y1}), PlanSegment({x1, y1}, {x0, y1}),
          PlanSegment({x0, y1}, {x0, y0})};
}

Segments circle(double x, double y, double radius) {
  Segments segments;
  appendArcSegments({x, y}, radius, 0.0, 2.0 * kPi, segments);
  return segments;
}

Segments polyline(std::vector<AcGePoint2d> points, std::vector<double> bulges, bool closed) {
  Segments segments;
  appendPolylineSegments(points, bulges, closed, segments);
  return segments;
}

Segments line(double x0, double y0, double x1, double y1) { return {PlanSegment({x0, y0}, {x1, y1})}; }

// A grid of streets: three lines each way, every one running 5 units past the last crossing.
Segments streetGrid() {
  Segments segments;
  for (double at : {0.0, 10.0, 20.0}) {
    segments.emplace_back(AcGePoint2d(-5.0, at), AcGePoint2d(25.0, at));
    segments.emplace_back(AcGePoint2d(at, -5.0), AcGePoint2d(at, 25.0));
  }
  return segments;
}

// A road (y from -2 to 2) closed at x = -20 that ends on a roundabout of radius 5 at the origin.
Segments roundabout() {
  const double reach = -std::sqrt(21.0);
  return circle(0, 0, 5) + line(-20, -2, reach, -2) + line(-20, 2, reach, 2) + line(-20, -2, -20, 2);
}

// The road's area: its rectangle less the piece of the roundabout that bulges into it.
double roadArea() {
  const double sweep = 2.0 * std::asin(2.0 / 5.0);
  return (20.0 - std::sqrt(21.0)) * 4.0 - 12.5 * (sweep - std::sin(sweep));
}

struct Outline {
  std::size_t vertices;
  double area;                      // signed: positive counter-clockwise
  std::vector<double> bulges = {};  // checked when given
};

struct FigureCase {
  const char* name;
  Segments segments;
  AcGePoint2d point;
  std::optional<Outline> outer;  // nothing: no region
  std::vector<Outline> islands = {};
};

void expectOutline(const BoundaryLoop& loop, const Outline& expected, const std::string& what) {
  EXPECT_EQ(loop.vertices.size(), expected.vertices) << what;
  EXPECT_EQ(loop.bulges.size(), loop.vertices.size()) << what;
  EXPECT_NEAR(loop.area(), expected.area, 1e-6 * std::max(1.0, std::abs(expected.area))) << what;
  if (expected.bulges.empty()) return;
  ASSERT_EQ(loop.bulges.size(), expected.bulges.size()) << what;
  for (std::size_t index = 0; index < expected.bulges.size(); ++index) {
    EXPECT_NEAR(loop.bulges[index], expected.bulges[index], 1e-9) << what << ", bulge " << index;
  }
}

class Figures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figures, GiveTheExpectedBoundariesAroundThePoint) {
  const FigureCase& figure = GetParam();
  const Arrangement arrangement(figure.segments, kTolerance);
  const auto region = arrangement.regionAround(figure.point, true);
  ASSERT_EQ(region.has_value(), figure.outer.has_value());
  if (!region) return;
  expectOutline(region->outer, *figure.outer, "outer");
  ASSERT_EQ(region->islands.size(), figure.islands.size());
  for (std::size_t index = 0; index < figure.islands.size(); ++index) {
    expectOutline(region->islands[index], figure.islands[index], "island " + std::to_string(index));
  }
}

const double kHalfTurnBulge = 1.0;
const double kRoadArcBulge = -std::tan(std::asin(2.0 / 5.0) / 2.0);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boundary, Figures,
    ::testing::Values(
        FigureCase{"Square", rectangle(0, 0, 10, 10), {5, 5}, Outline{4, 100, {0, 0, 0, 0}}},
        FigureCase{"NestedSquaresBetween", rectangle(0, 0, 10, 10) + rectangle(2, 2, 8, 8), {1, 1},
                   Outline{4, 100}, {Outline{4, -36}}},
        FigureCase{"NestedSquaresInner", rectangle(0, 0, 10, 10) + rectangle(2, 2, 8, 8), {5, 5}, Outline{4, 36}},
        // Two islands, the first with an island of its own: all three, in the order drawn.
        FigureCase{"TwoIslandsAndAnIslandInAnIsland",
                   rectangle(0, 0, 20, 10) + rectangle(2, 2, 8, 8) + rectangle(4, 4, 6, 6) + rectangle(12, 2, 18, 8),
                   {1, 1}, Outline{4, 200}, {Outline{4, -36}, Outline{4, -4}, Outline{4, -36}}},
        FigureCase{"PointOnAnIsland",
                   rectangle(0, 0, 20, 10) + rectangle(2, 2, 8, 8) + rectangle(4, 4, 6, 6) + rectangle(12, 2, 18, 8),
                   {3, 3}, Outline{4, 36}, {Outline{4, -4}}},
        FigureCase{"IslandInAnIsland",
                   rectangle(0, 0, 20, 10) + rectangle(2, 2, 8, 8) + rectangle(4, 4, 6, 6) + rectangle(12, 2, 18, 8),
                   {5, 5}, Outline{4, 4}},
        FigureCase{"StreetGridBlock", streetGrid(), {15, 5}, Outline{4, 100, {0, 0, 0, 0}}},
        FigureCase{"StreetGridOverhang", streetGrid(), {-2, 5}, std::nullopt},
        FigureCase{"StreetGridOutside", streetGrid(), {30, 30}, std::nullopt},
        // A square crossed by a line that overhangs both sides: two halves, corners only.
        FigureCase{"CrossingLine", rectangle(0, 0, 10, 10) + line(5, -3, 5, 13), {2, 5}, Outline{4, 50}},
        FigureCase{"RoundaboutRoad", roundabout(), {-10, 0}, Outline{4, roadArea(), {0, kRoadArcBulge, 0, 0}}},
        FigureCase{"RoundaboutItself", roundabout(), {0, 0},
                   Outline{2, 25 * kPi, {kHalfTurnBulge, kHalfTurnBulge}}},
        FigureCase{"SquareAroundACircle", rectangle(-10, -10, 10, 10) + circle(0, 0, 5), {7, 7}, Outline{4, 400},
                   {Outline{2, -25 * kPi, {-kHalfTurnBulge, -kHalfTurnBulge}}}},
        FigureCase{"BulgedPolyline", polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 0, 0}, true), {5, 5},
                   Outline{4, 100 + 12.5 * kPi, {0, 1, 0, 0}}},
        // The ray from the centre runs along the chords of the two half circles.
        FigureCase{"CircleCentre", circle(0, 0, 5), {0, 0}, Outline{2, 25 * kPi, {1, 1}}},
        FigureCase{"TangentCircles", circle(0, 0, 5) + circle(10, 0, 5), {0, 1}, Outline{2, 25 * kPi}},
        FigureCase{"BetweenTangentCircles", circle(0, 0, 5) + circle(10, 0, 5), {5, 4.9}, std::nullopt},
        // A circle touching the inside of another: one piece, the ring between them one face.
        FigureCase{"CircleTouchingInside", circle(0, 0, 5) + circle(3, 0, 2), {-2, 0}, Outline{4, 21 * kPi}},
        FigureCase{"CornerMissingByLessThanTheTolerance",
                   line(0, 0, 10, 0) + line(10, 0, 10, 10) + line(10, 10, 0, 10) + line(0, 10, 0, 5e-7), {5, 5},
                   Outline{4, 100}},
        FigureCase{"CornerMissingByMoreThanTheTolerance",
                   line(0, 0, 10, 0) + line(10, 0, 10, 10) + line(10, 10, 0, 10) + line(0, 10, 0, 1e-4), {5, 5},
                   std::nullopt},
        FigureCase{"TeeMissingByLessThanTheTolerance", rectangle(0, 0, 10, 10) + line(5, 0, 5, 10 - 5e-7), {2, 5},
                   Outline{4, 50}},
        FigureCase{"TeeMissingByMoreThanTheTolerance", rectangle(0, 0, 10, 10) + line(5, 0, 5, 10 - 1e-4), {2, 5},
                   Outline{4, 100}},
        FigureCase{"DuplicateAndOverlappingSegments",
                   rectangle(0, 0, 10, 10) + rectangle(0, 0, 10, 10) + line(2, 0, 15, 0) + line(0, 3, 0, 7), {5, 5},
                   Outline{4, 100, {0, 0, 0, 0}}},
        FigureCase{"PointOnACurve", rectangle(0, 0, 10, 10), {10, 5}, std::nullopt},
        FigureCase{"SegmentsThatAreNoNumbersAreLeftOut",
                   rectangle(0, 0, 10, 10) + line(std::nan(""), 0, 5, 5) + line(0, 0, HUGE_VAL, 5), {5, 5},
                   Outline{4, 100}},
        FigureCase{"NothingClosed", line(0, 0, 10, 0) + line(10, 0, 10, 10), {5, 5}, std::nullopt}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(BoundaryArrangement, AnArcOfMoreThanHalfATurnIsCutInTwo) {
  // Three quarters of a circle of radius 5 closed by its chord.
  const double radius = 5.0;
  const Segments segments = polyline({{0, 0}, {5, 5}}, {std::tan(1.5 * kPi / 4), 0}, true);
  ASSERT_EQ(segments.size(), 3u);
  const Arrangement arrangement(segments, kTolerance);
  const auto region = arrangement.regionAround({2.5, 2.4}, true);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->outer.vertices.size(), 3u);
  const double expected = radius * radius / 2.0 * (1.5 * kPi - std::sin(1.5 * kPi));
  EXPECT_NEAR(std::abs(region->outer.area()), expected, 1e-9);
  for (double bulge : region->outer.bulges) EXPECT_LE(std::abs(bulge), 1.0 + 1e-12);
}

TEST(BoundaryArrangement, IslandDetectionOffGivesTheOuterBoundaryAlone) {
  const Arrangement arrangement(rectangle(0, 0, 10, 10) + rectangle(2, 2, 8, 8), kTolerance);
  const auto region = arrangement.regionAround({1, 1}, false);
  ASSERT_TRUE(region.has_value());
  EXPECT_TRUE(region->islands.empty());
  EXPECT_NEAR(region->outer.area(), 100.0, 1e-9);
}

TEST(BoundaryArrangement, NearbyPairsComeFromTheGridNotFromEveryPair) {
  // A row of 1,000 separate unit squares: only the sides of one square meet.
  Segments segments;
  for (int square = 0; square < 1000; ++square) {
    const Segments sides = rectangle(square * 3.0, 0, square * 3.0 + 1, 1);
    segments.insert(segments.end(), sides.begin(), sides.end());
  }
  const auto pairs = host::boundary::nearbySegmentPairs(segments, kTolerance);
  EXPECT_EQ(pairs.size(), 1000u * 4u);  // each side with its two neighbours and nothing else
  for (const auto& [a, b] : pairs) EXPECT_EQ(a / 4, b / 4);
}

}  // namespace
}  // namespace duvrak::test
