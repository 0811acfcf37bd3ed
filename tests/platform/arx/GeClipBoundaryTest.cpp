/*
 * Tests how AcGeClipBoundary2d::clipPolygon classifies polygons. A concave U shape is checked
 * against a table of candidates, and nested squares are tried in both orientations. Degenerate,
 * crossing or self-touching boundaries are refused, a convex box really clips, and a concave
 * boundary classifies but yields no clipped points. A comb of about 8000 vertices is also tested.
 * conditionOf wraps each call and fails the test unless clipPolygon returns eOk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CasePrinter.h"
#include "geclip2d.h"

namespace {

using duvrak::test::PrintTo;

// Builds the array from a braced list, keeping the order of the points.
AcGePoint2dArray ring(std::initializer_list<AcGePoint2d> points) {
  AcGePoint2dArray array;
  for (const AcGePoint2d& p : points) array.append(p);
  return array;
}

// A U shape opening upwards: the notch is the square (4,4)-(6,10).
AcGePoint2dArray uShape() { return ring({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}}); }

// The clipped points go to the caller's array when one is given, otherwise to a local array that
// is dropped. The condition starts at kInvalid.
AcGe::ClipCondition conditionOf(const AcGeClipBoundary2d& boundary, const AcGePoint2dArray& polygon,
                                AcGePoint2dArray* clipped = nullptr) {
  AcGePoint2dArray output;
  AcGe::ClipCondition condition = AcGe::kInvalid;
  EXPECT_EQ(boundary.clipPolygon(polygon.asArrayPtr(), polygon.length(), clipped ? *clipped : output, condition),
            AcGe::eOk);
  return condition;
}

struct ContainmentCase {
  const char* name;
  AcGePoint2dArray candidate;
  AcGe::ClipCondition expected;
};

class GeClipConcave : public ::testing::TestWithParam<ContainmentCase> {};

TEST_P(GeClipConcave, ClassifiesThePolygonAgainstTheUShape) {
  const AcGeClipBoundary2d boundary(uShape());
  EXPECT_EQ(conditionOf(boundary, GetParam().candidate), GetParam().expected);
}

// Candidates that only touch the U count as inside: one sharing the bottom edge, a triangle
// meeting the notch corner (4,4), and the boundary itself. The square filling the notch exactly is
// outside with zero winds. The square around the U winds once (odd), and the doubled ring winds
// twice (even).
INSTANTIATE_TEST_SUITE_P(
    Table, GeClipConcave,
    ::testing::Values(
        ContainmentCase{"InTheLeftArm", ring({{1, 1}, {3, 1}, {3, 9}, {1, 9}}), AcGe::kAllSegmentsInside},
        // All vertices inside, but the edges pass over the notch.
        ContainmentCase{"BridgingTheNotch", ring({{1, 6}, {9, 6}, {9, 8}, {1, 8}}), AcGe::kSegmentsIntersect},
        ContainmentCase{"InsideTheNotch", ring({{4.5, 5}, {5.5, 5}, {5.5, 9}, {4.5, 9}}),
                        AcGe::kAllSegmentsOutsideZeroWinds},
        ContainmentCase{"FillingTheNotchExactly", ring({{4, 4}, {6, 4}, {6, 10}, {4, 10}}),
                        AcGe::kAllSegmentsOutsideZeroWinds},
        ContainmentCase{"AlongTheBottomFromWithin", ring({{0, 0}, {10, 0}, {10, 2}, {0, 2}}), AcGe::kAllSegmentsInside},
        ContainmentCase{"TouchingTheNotchCorner", ring({{2, 2}, {4, 4}, {2, 6}}), AcGe::kAllSegmentsInside},
        ContainmentCase{"TheBoundaryItself", uShape(), AcGe::kAllSegmentsInside},
        ContainmentCase{"CrossingTheOuterEdge", ring({{8, 8}, {12, 8}, {12, 9}, {8, 9}}), AcGe::kSegmentsIntersect},
        ContainmentCase{"FarAway", ring({{20, 20}, {21, 20}, {21, 21}}), AcGe::kAllSegmentsOutsideZeroWinds},
        ContainmentCase{"AroundIt", ring({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}), AcGe::kAllSegmentsOutsideOddWinds},
        // Twice round the boundary, as a doubled ring.
        ContainmentCase{"TwiceAroundIt",
                        ring({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}, {11, -1}, {11, 11}, {-1, 11}}),
                        AcGe::kAllSegmentsOutsideEvenWinds},
        // A closing vertex equal to the first changes nothing.
        ContainmentCase{"ExplicitlyClosed", ring({{1, 1}, {3, 1}, {3, 9}, {1, 9}, {1, 1}}), AcGe::kAllSegmentsInside}),
    [](const ::testing::TestParamInfo<ContainmentCase>& info) { return info.param.name; });

TEST(GeClipBoundary2d, NestedSquaresInEitherOrientation) {
  // The outer square runs clockwise and the inner one counter-clockwise, yet each relation
  // classifies the same as for any orientation.
  const AcGePoint2dArray outer = ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}});  // clockwise
  const AcGePoint2dArray inner = ring({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  EXPECT_EQ(conditionOf(AcGeClipBoundary2d(outer), inner), AcGe::kAllSegmentsInside);
  EXPECT_EQ(conditionOf(AcGeClipBoundary2d(inner), outer), AcGe::kAllSegmentsOutsideOddWinds);
}

TEST(GeClipBoundary2d, UnusableBoundariesAreRefused) {
  // Each ring is checked the same way. set refuses it, a later clipPolygon also refuses, and the
  // preset kAllSegmentsInside is overwritten with kInvalid.
  const std::vector<AcGePoint2dArray> invalid = {
      ring({}),
      ring({{0, 0}, {1, 1}}),
      ring({{0, 0}, {1, 0}, {2, 0}}),                  // no area
      ring({{0, 0}, {2, 2}, {2, 0}, {0, 2}}),          // a bow tie
      ring({{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}),  // a vertex on another edge
      ring({{0, 0}, {4, 0}, {4, 4}, {4, 2}}),          // an edge folding back on its neighbour
  };
  for (const AcGePoint2dArray& points : invalid) {
    AcGeClipBoundary2d boundary;
    EXPECT_EQ(boundary.set(points), AcGe::eInvalidClipBoundary) << points.length() << " points";
    AcGePoint2dArray output;
    AcGe::ClipCondition condition = AcGe::kAllSegmentsInside;
    const AcGePoint2d square[] = {{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(boundary.clipPolygon(square, 3, output, condition), AcGe::eInvalidClipBoundary);
    EXPECT_EQ(condition, AcGe::kInvalid);
  }
  // A boundary never given points answers eNotInitialized instead.
  AcGeClipBoundary2d unset;
  AcGePoint2dArray output;
  AcGe::ClipCondition condition;
  const AcGePoint2d point(0, 0);
  EXPECT_EQ(unset.clipPolygon(&point, 1, output, condition), AcGe::eNotInitialized);
}

TEST(GeClipBoundary2d, ConvexBoundaryClipsThePolygon) {
  // An axis-aligned box from its two corners, (0,0) to (4,4).
  const AcGeClipBoundary2d box(AcGePoint2d(0, 0), AcGePoint2d(4, 4));
  AcGePoint2dArray clipped;
  const AcGePoint2dArray shifted = ring({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
  ASSERT_EQ(conditionOf(box, shifted, &clipped), AcGe::kSegmentsIntersect);
  // The overlap is the square (2,2)-(4,4).
  ASSERT_EQ(clipped.length(), 4);
  // Shoelace sum. Half the sum of the cross products of consecutive points is the signed area, 2
  // by 2 = 4, positive for a counter-clockwise result.
  double area = 0;
  for (int i = 0; i < clipped.length(); ++i) {
    const AcGePoint2d& p = clipped[i];
    const AcGePoint2d& q = clipped[(i + 1) % clipped.length()];
    area += p.x * q.y - q.x * p.y;
    EXPECT_TRUE(p.x >= 2 - 1e-12 && p.x <= 4 + 1e-12 && p.y >= 2 - 1e-12 && p.y <= 4 + 1e-12);
  }
  EXPECT_NEAR(area / 2, 4.0, 1e-12);
}

TEST(GeClipBoundary2d, ConcaveBoundaryStillClassifiesButGivesNoClip) {
  const AcGeClipBoundary2d boundary(uShape());
  AcGePoint2dArray clipped;
  // A sentinel point, so an empty result shows that the concave case clears the output rather than
  // leaving it untouched.
  clipped.append(AcGePoint2d(99, 99));
  EXPECT_EQ(conditionOf(boundary, ring({{1, 6}, {9, 6}, {9, 8}, {1, 8}}), &clipped), AcGe::kSegmentsIntersect);
  EXPECT_TRUE(clipped.isEmpty());
}

// A boundary of many vertices: a comb whose teeth are thin notches. A candidate that spans the teeth
// crosses them; one inside a tooth is inside. This also keeps the edge index honest on large rings.
TEST(GeClipBoundary2d, LargeCombBoundary) {
  AcGePoint2dArray comb;
  // Bottom edge from (0,0) to (8000,0), then for each t a notch from x=4t+1 to 4t+3 rising from
  // y=2 to the open top at 10, then (0,10): 2 + 4*2000 + 1 = 8003 vertices.
  const int teeth = 2000;
  comb.append(AcGePoint2d(0, 0));
  comb.append(AcGePoint2d(4.0 * teeth, 0));
  for (int t = teeth - 1; t >= 0; --t) {
    comb.append(AcGePoint2d(4.0 * t + 3, 10));
    comb.append(AcGePoint2d(4.0 * t + 3, 2));
    comb.append(AcGePoint2d(4.0 * t + 1, 2));
    comb.append(AcGePoint2d(4.0 * t + 1, 10));
  }
  comb.append(AcGePoint2d(0, 10));
  const AcGeClipBoundary2d boundary(comb);
  // The first box sits in the solid left tooth. The second box is a strip below every notch,
  // between y=1 and y=1.5. The third box crosses all the notches at y=5. The triangle lies inside
  // notch t=1000, x from 4001 to 4003.
  EXPECT_EQ(conditionOf(boundary, ring({{0.2, 3}, {0.8, 3}, {0.8, 9}, {0.2, 9}})), AcGe::kAllSegmentsInside);
  EXPECT_EQ(conditionOf(boundary, ring({{0.5, 1}, {7999, 1}, {7999, 1.5}, {0.5, 1.5}})), AcGe::kAllSegmentsInside);
  EXPECT_EQ(conditionOf(boundary, ring({{0.5, 5}, {7999, 5}, {7999, 6}, {0.5, 6}})), AcGe::kSegmentsIntersect);
  EXPECT_EQ(conditionOf(boundary, ring({{4001.5, 5}, {4002.5, 5}, {4002.5, 6}})), AcGe::kAllSegmentsOutsideZeroWinds);
}

}  // namespace
