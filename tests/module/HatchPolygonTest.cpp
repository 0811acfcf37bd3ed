// The rings of a hatch's loops and their measures: edge loops and polyline loops (whose closing
// side the host does not repeat), islands drawn either way, several outer rings, an island inside
// a hole, the refused curved edges and bulges with their texts and lines, and a hatch without
// loops.
#include "HatchPolygon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "dbhatch.h"
#include "gearc2d.h"
#include "gelnsg2d.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

using Outline = std::vector<AcGePoint2d>;

// The square from (x, y) with the side, counter-clockwise, or clockwise when `clockwise`.
Outline square(double x, double y, double side, bool clockwise = false) {
  // The corners run counter-clockwise from (x, y) in a y-up plane, and the ring is left open: the
  // side from the last corner back to the first is implied.
  Outline corners{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  // Reversing all but the first corner keeps the start at (x, y) and turns the order into (x, y),
  // (x, y + side), (x + side, y + side), (x + side, y), which is the same square run clockwise.
  if (clockwise) std::reverse(corners.begin() + 1, corners.end());
  return corners;
}

// One loop of a test hatch: its outline as line edges or as a polyline loop (vertices not
// repeated, as the host keeps them); an arc replaces the edge after the first corner; a bulge
// goes to one vertex.
struct Loop {
  // The corners without a closing repeat of the first one; both loop forms are built from this one
  // list.
  Outline outline;
  // True builds the loop from edge curves; false builds it as a polyline loop of vertices and
  // bulges.
  bool edges = false;
  // When set, the edge from outline[1] to outline[2] becomes an arc instead of a line.
  bool arcEdge = false;
  // -1 means no vertex, because no index in the polyline loop ever equals it.
  int bulgedVertex = -1;
  double bulge = 0.0;
};

// The aggregate sets only `outline` and `edges`, so the arc and bulge fields keep their defaults.
Loop edgeLoop(Outline outline) { return {std::move(outline), true}; }
Loop polylineLoop(Outline outline) { return {std::move(outline), false}; }

// A failing ASSERT here only leaves this helper, so the calling test goes on with whatever loops
// were appended.
void appendLoop(AcDbHatch& hatch, const Loop& loop) {
  if (!loop.edges) {
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    for (std::size_t at = 0; at < loop.outline.size(); ++at) {
      vertices.append(loop.outline[at]);
      // Each vertex gets one bulge: zero everywhere except at `bulgedVertex`.
      bulges.append(static_cast<int>(at) == loop.bulgedVertex ? loop.bulge : 0.0);
    }
    // Every loop, islands included, is flagged external, so the holes the cases expect come from
    // the geometry alone and not from these flags.
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, vertices, bulges), Acad::eOk);
    return;
  }
  // The curves live in `owned` until this function returns, while `edges` only holds raw pointers
  // to them.
  std::vector<std::unique_ptr<AcGeCurve2d>> owned;
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  for (std::size_t at = 0; at < loop.outline.size(); ++at) {
    const AcGePoint2d& start = loop.outline[at];
    // The modulo wraps the last edge back to the first corner, so a square gets four edges, the
    // last running from corner 3 to corner 0.
    const AcGePoint2d& end = loop.outline[(at + 1) % loop.outline.size()];
    if (loop.arcEdge && at == 1) {
      // An arc between the same two corners, which build must refuse.
      owned.push_back(std::make_unique<AcGeCircArc2d>(start, end, 0.4));
      types.append(AcDbHatch::kCirArc);
    } else {
      owned.push_back(std::make_unique<AcGeLineSeg2d>(start, end));
      types.append(AcDbHatch::kLine);
    }
    edges.append(owned.back().get());
  }
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
}

struct HatchCase {
  const char* name;
  std::vector<Loop> loops;
  // The code build returns, compared with HatchPolygon::kBuilt; area, perimeter and holes are
  // checked only when the loops were built.
  int result;
  double area;
  double perimeter;
  std::vector<bool> holes;  // per ring, after orient
  // Matches the value the test seeds, so a case that leaves this default expects build not to
  // write the error text.
  const wchar_t* errorText = L"(unchanged)";
  // The exact transcript expected while build runs, empty when nothing is printed.
  const wchar_t* line = L"";
};

Loop withArc(Loop loop) {
  loop.arcEdge = true;
  return loop;
}

Loop withBulge(Loop loop, int vertex, double bulge) {
  loop.bulgedVertex = vertex;
  loop.bulge = bulge;
  return loop;
}

// Five vertices, so the bulge at index 3 sits on (10, 10), and the printed "Vertex    3" uses the
// same zero-based index.
const Outline kPentagon{{0, 0}, {10, 0}, {12, 5}, {10, 10}, {0, 10}};

// clang-format off
const HatchCase kHatchCases[] = {
    {"EdgeLoopSquare", {edgeLoop(square(0, 0, 10))}, 0, 100, 40, {false}},
    {"PolylineLoopSquareWithoutRepeatedVertex", {polylineLoop(square(0, 0, 10))}, 0, 100, 40, {false}},
    {"IslandBothCounterClockwise",
     {polylineLoop(square(0, 0, 10)), polylineLoop(square(4, 4, 2))}, 0, 96, 48, {false, true}},
    {"IslandBothClockwise",
     {polylineLoop(square(0, 0, 10, true)), polylineLoop(square(4, 4, 2, true))}, 0, 96, 48, {false, true}},
    {"IslandFirstThenOutlineAsEdges",
     {edgeLoop(square(4, 4, 2)), edgeLoop(square(0, 0, 10, true))}, 0, 96, 48, {true, false}},
    {"TwoDisjointSquares", {polylineLoop(square(0, 0, 10)), polylineLoop(square(20, 0, 5))}, 0, 125, 60,
     {false, false}},
    {"IslandInsideAHoleInASquare",
     {polylineLoop(square(0, 0, 10)), polylineLoop(square(2, 2, 6)), polylineLoop(square(4, 4, 2))}, 0,
     100 - 36 + 4, 40 + 24 + 8, {false, true, false}},
    {"IslandTouchingTheOutlineAtACorner",
     {polylineLoop(square(0, 0, 10)), polylineLoop(square(0, 0, 2))}, 0, 96, 48, {false, true}},
    {"ArcEdge", {withArc(edgeLoop(square(0, 0, 10)))}, 230, 0, 0, {}, L"arco (non supportato)",
     L"Edge    1: Circular Arc (unsupported)\n"},
    {"BulgeAtVertex3", {withBulge(polylineLoop(kPentagon), 3, 0.5)}, 2, 0, 0, {},
     L"segmento curvo (non supportato)", L"Vertex    3: bulge=0.500 (unsupported)\n"},
    {"NoLoops", {}, 3, 0, 0, {}},
};
// clang-format on

class HatchPolygonBuild : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchPolygonBuild, MeasuresClosedRingsOrientedByNesting) {
  const HatchCase& c = GetParam();
  AcDbHatch hatch;
  for (const Loop& loop : c.loops) appendLoop(hatch, loop);

  // Captures everything printed while it lives, so transcript() holds only build's lines.
  ScriptedInput input{};
  HatchPolygon polygon;
  // Seeded so the test can tell whether build wrote an error text.
  CString errorText = L"(unchanged)";
  ASSERT_EQ(polygon.build(&hatch, errorText), c.result);
  EXPECT_EQ(std::wstring(errorText.GetString()), c.errorText);
  EXPECT_EQ(input.transcript(), c.line);
  if (c.result != HatchPolygon::kBuilt) {
    // Every refused case has a single loop, so a refusal must leave no ring at all.
    EXPECT_EQ(polygon.ringCount(), 0) << "a refused first loop appends nothing";
    EXPECT_EQ(polygon.area(), 0.0);
    EXPECT_EQ(polygon.perimeter(), 0.0);
    return;
  }

  // orient runs before the measures and before the direction checks below, which expect outer
  // rings clockwise and holes counter-clockwise.
  polygon.orient();
  EXPECT_NEAR(polygon.area(), c.area, 1e-9);
  EXPECT_NEAR(polygon.perimeter(), c.perimeter, 1e-9);
  ASSERT_EQ(polygon.ringCount(), static_cast<int>(c.holes.size()));
  for (int ring = 0; ring < polygon.ringCount(); ++ring) {
    // A ring spans the points from its start to ringLast inclusive, and its last point repeats the
    // first.
    const int first = polygon.ringStarts[ring];
    const int last = polygon.ringLast(ring);
    EXPECT_TRUE(polygon.points[first].isEqualTo(polygon.points[last])) << "ring " << ring << " is closed";
    // Positive for a counter-clockwise ring, as the last test of this file shows.
    const double signedArea = RingSignedArea(polygon.points, first, last);
    if (c.holes[ring]) {
      EXPECT_GT(signedArea, 0.0) << "hole " << ring << " runs counter-clockwise";
    } else {
      EXPECT_LT(signedArea, 0.0) << "outer ring " << ring << " runs clockwise";
    }
  }
}

// The name generator gives each instance its case name, so a failure reads, for example,
// Loops/HatchPolygonBuild.IslandInsideAHoleInASquare.
INSTANTIATE_TEST_SUITE_P(Loops, HatchPolygonBuild, ::testing::ValuesIn(kHatchCases),
                         [](const ::testing::TestParamInfo<HatchCase>& info) { return std::string(info.param.name); });

TEST(HatchPolygon, ASquareOfEdgesIsOneRingOfFivePoints) {
  AcDbHatch hatch;
  appendLoop(hatch, edgeLoop(square(0, 0, 10)));
  HatchPolygon polygon;
  CString errorText;
  ASSERT_EQ(polygon.build(&hatch, errorText), HatchPolygon::kBuilt);
  // Four corners plus the closing repeat of (0, 0) make five points; the edge loop's last segment
  // ends where the first began.
  ASSERT_EQ(polygon.points.length(), 5);
  EXPECT_TRUE(polygon.points[0].isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_TRUE(polygon.points[4].isEqualTo(AcGePoint2d(0, 0)));
}

TEST(HatchPolygon, ARefusedLoopKeepsTheRingsBeforeItAndClearEmptiesThePolygon) {
  AcDbHatch hatch;
  appendLoop(hatch, polylineLoop(square(0, 0, 10)));
  // The second loop is refused for its arc, after the first loop's ring was already appended.
  appendLoop(hatch, withArc(edgeLoop(square(20, 0, 5))));
  ScriptedInput input{};
  HatchPolygon polygon;
  CString errorText;
  EXPECT_EQ(polygon.build(&hatch, errorText), HatchPolygon::kCurvedEdge);
  EXPECT_EQ(polygon.ringCount(), 1);
  // The first square's ring survives the refusal with all five of its points.
  EXPECT_EQ(polygon.points.length(), 5);
  polygon.clear();
  EXPECT_EQ(polygon.ringCount(), 0);
  EXPECT_EQ(polygon.points.length(), 0);
}

TEST(HatchPolygon, ABuildAfterClearMeasuresOnlyTheNewHatch) {
  AcDbHatch first, second;
  appendLoop(first, polylineLoop(square(0, 0, 10)));
  appendLoop(second, polylineLoop(square(0, 0, 3)));
  HatchPolygon polygon;
  CString errorText;
  ASSERT_EQ(polygon.build(&first, errorText), HatchPolygon::kBuilt);
  polygon.clear();
  ASSERT_EQ(polygon.build(&second, errorText), HatchPolygon::kBuilt);
  polygon.orient();
  // 9 and 12 are the side-3 square alone, so clear left nothing of the side-10 square behind.
  EXPECT_NEAR(polygon.area(), 9, 1e-9);
  EXPECT_NEAR(polygon.perimeter(), 12, 1e-9);
}

TEST(HatchPolygon, AGridOfIslandsAndAnIslandInsideOneOfThemEachCountOnce) {
  AcDbHatch hatch;
  // A clockwise outline with 100 islands, all counter-clockwise, so the islands disagree with the
  // outline's direction.
  appendLoop(hatch, polylineLoop(square(0, 0, 110, true)));
  for (int island = 0; island < 100; ++island) {
    // Island (i % 10, i / 10) has side 5 and starts at 10 × column + 5 and 10 × row + 5, so
    // islands run from 5 to 100 on each axis and neither touch each other nor the outline.
    appendLoop(hatch, polylineLoop(square(10.0 * (island % 10) + 5, 10.0 * (island / 10) + 5, 5)));
  }
  // This square lies inside the island from (5, 5) to (10, 10), so it is filled again.
  appendLoop(hatch, polylineLoop(square(6, 6, 1)));  // inside the first island
  HatchPolygon polygon;
  CString errorText;
  ASSERT_EQ(polygon.build(&hatch, errorText), HatchPolygon::kBuilt);
  polygon.orient();
  // 12100 minus 100 holes of 25, plus the inner island's 1, gives 9601; each ring must be counted
  // exactly once with the right sign.
  EXPECT_NEAR(polygon.area(), 110.0 * 110 - 100 * 25 + 1, 1e-6);
  // 440 for the outline, 100 × 20 for the holes and 4 for the inner island give 2444.
  EXPECT_NEAR(polygon.perimeter(), 440.0 + 100 * 20 + 4, 1e-6);
}

TEST(HatchPolygon, RingSignedAreaIsPositiveCounterClockwiseAndReverseRingFlipsIt) {
  AcGePoint2dArray points;
  for (const AcGePoint2d& corner : square(0, 0, 2)) points.append(corner);
  points.append(AcGePoint2d(0, 0));
  points.append(AcGePoint2d(99, 99));  // another ring's point, untouched
  // The closed side-2 square spans indices 0 to 4 and runs counter-clockwise, giving +4.
  EXPECT_DOUBLE_EQ(RingSignedArea(points, 0, 4), 4.0);
  // A range of one point encloses nothing.
  EXPECT_DOUBLE_EQ(RingSignedArea(points, 3, 3), 0.0);
  reverseRing(points, 0, 4);
  EXPECT_DOUBLE_EQ(RingSignedArea(points, 0, 4), -4.0);
  // reverseRing touched only indices 0 to 4, so the point at index 5 is unchanged.
  EXPECT_TRUE(points[5].isEqualTo(AcGePoint2d(99, 99)));
}

}  // namespace
