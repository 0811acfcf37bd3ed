// Zavotrek_PolyJoin on a host in-process: the cases of the join read back from the saved drawing
// with dxflib, curves in opposite and crossing planes, a curve that closes, an old-style 2D
// polyline taking an arc, a merged curve that cannot be erased, and random sets of segments
// joined as a plain scan over every pair would join them.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DrawingToolsFixture.h"
#include "dbpl.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

struct Vertex {
  double x, y, z, bulge;
};

struct Polyline {
  bool closed;
  bool is3d;
  double elevation;
  std::vector<Vertex> vertices;
};

// What dxflib finds in a saved drawing: polylines with their vertices, lines and arcs.
class SavedShapes : public DL_CreationAdapter {
 public:
  void addPolyline(const DL_PolylineData& data) override {
    // In the DXF polyline flags, bit 1 marks a closed polyline and bit 8 a 3D polyline.
    polylines.push_back({(data.flags & 1) != 0, (data.flags & 8) != 0, data.elevation, {}});
  }
  void addVertex(const DL_VertexData& data) override {
    // Vertices are attached to the most recently read polyline; a vertex read before any polyline
    // is dropped.
    if (!polylines.empty()) polylines.back().vertices.push_back({data.x, data.y, data.z, data.bulge});
  }
  void addLine(const DL_LineData&) override { ++lines; }
  void addArc(const DL_ArcData&) override { ++arcs; }

  std::vector<Polyline> polylines;
  int lines = 0;
  int arcs = 0;
};

class PolylineJoin : public DrawingToolsFixture {
 protected:
  AcDbObjectId line(const AcGePoint3d& from, const AcGePoint3d& to) {
    return append(std::make_unique<AcDbLine>(from, to));
  }
  AcDbObjectId line(double x0, double y0, double x1, double y1) { return line({x0, y0, 0}, {x1, y1, 0}); }

  // Selects everything and answers the two prompts that follow; run fails the test if either line
  // is left unread.
  std::wstring join() { return run({L"Zavotrek_PolyJoin", L"ALL", L"", L""}); }

  // Saves through the host to its drive C and reads the same file back from the folder that stands
  // for that drive under prefix_, so each check sees what was written to disk.
  SavedShapes saved() {
    EXPECT_EQ(db().saveAs(L"C:\\Lavori\\unito.dxf"), Acad::eOk);
    SavedShapes shapes;
    DL_Dxf reader;
    EXPECT_TRUE(reader.in((prefix_.driveC() / "Lavori" / "unito.dxf").string(), &shapes));
    return shapes;
  }

  // Four lines running counterclockwise, each starting where the previous one ends, so that the
  // join can chain them in order.
  void addSquare(double size) {
    line(0, 0, size, 0);
    line(size, 0, size, size);
    line(size, size, 0, size);
    line(0, size, 0, 0);
  }
};

int occurrences(const std::wstring& text, const std::wstring& part) {
  int count = 0;
  // Searching resumes after each match, so overlapping occurrences are counted once.
  for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// The size ASSERT returns from this helper only; the test goes on with the checks that follow it.
// Only x and y are compared, within 1e-9.
void expectVertices(const Polyline& polyline, const std::vector<std::pair<double, double>>& expected) {
  ASSERT_EQ(polyline.vertices.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(polyline.vertices[k].x, expected[k].first, 1e-9) << "vertex " << k;
    EXPECT_NEAR(polyline.vertices[k].y, expected[k].second, 1e-9) << "vertex " << k;
  }
}

TEST_F(PolylineJoin, TwoLinesSharingAnEndBecomeOnePolylineAtTheFirstLinesElevation) {
  line({0, 0, 2}, {10, 0, 2});
  line({10, 0, 2}, {10, 5, 2});
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_EQ(shapes.lines, 0);
  EXPECT_FALSE(shapes.polylines[0].closed);
  // The polyline keeps the z of 2 as its elevation instead of flattening to 0.
  EXPECT_DOUBLE_EQ(shapes.polylines[0].elevation, 2.0);
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {10, 5}});
}

TEST_F(PolylineJoin, AQuarterArcAfterALineKeepsItsCurvatureAsABulge) {
  line(0, 0, 10, 0);
  // Centre (10,5), radius 5, from -pi/2 to 0: the arc starts at (10,0), where the line ends, and
  // ends at (15,5).
  append(std::make_unique<AcDbArc>(AcGePoint3d(10, 5, 0), 5.0, -M_PI / 2, 0.0));
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_EQ(shapes.arcs, 0);
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {15, 5}});
  // A counterclockwise quarter arc has bulge tan(90°/4) = tan(pi/8), about 0.414, stored on the
  // vertex where the arc segment starts.
  EXPECT_NEAR(shapes.polylines[0].vertices[1].bulge, std::tan(M_PI / 8), 1e-9);
  EXPECT_NEAR(shapes.polylines[0].vertices[0].bulge, 0.0, 1e-12);
}

TEST_F(PolylineJoin, FourLinesOfASquareCloseIntoFourVertices) {
  addSquare(10);
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_TRUE(shapes.polylines[0].closed);
  // The fourth line ends back at (0,0), so the closing point is not repeated: four vertices and
  // the closed flag.
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

TEST_F(PolylineJoin, ALineTouchingTheCornerOfAClosedSquareStaysALine) {
  addSquare(10);
  line(0, 0, -5, -5);
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_TRUE(shapes.polylines[0].closed);
  EXPECT_EQ(shapes.polylines[0].vertices.size(), 4u);
  // Once closed, the square takes nothing more at its corner, so the extra line stays a line.
  EXPECT_EQ(shapes.lines, 1);
}

TEST_F(PolylineJoin, ALinePointingAtTheCommonEndIsReversed) {
  line(0, 0, 10, 0);
  // This line runs from 20 to 10, so its end meets the first line's end; it has to be reversed
  // before it can continue the polyline.
  line(20, 0, 10, 0);
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {20, 0}});
}

// The sloped line forces a 3D polyline, which the flat line at z 5 joins; the arc starts at
// (0,0,0) on the sloped line's start, but arcs cannot join a 3D curve.
TEST_F(PolylineJoin, ASlopedLineTakesAFlatOneAsA3dPolylineAndAnArcStaysApart) {
  line({0, 0, 0}, {10, 0, 5});
  line({10, 0, 5}, {20, 0, 5});
  append(std::make_unique<AcDbArc>(AcGePoint3d(-5, 0, 0), 5.0, 0.0, M_PI / 2));
  const std::wstring shown = join();
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curva con archi a curva 3D.\n"));
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curva 3D a curva 2D.\n"));
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_TRUE(shapes.polylines[0].is3d);
  ASSERT_EQ(shapes.polylines[0].vertices.size(), 3u);
  EXPECT_DOUBLE_EQ(shapes.polylines[0].vertices[2].x, 20.0);
  EXPECT_DOUBLE_EQ(shapes.polylines[0].vertices[2].z, 5.0);
  EXPECT_EQ(shapes.arcs, 1);
}

TEST_F(PolylineJoin, AFlatLineBeforeA3dPolylineIsTakenInByThePolyline) {
  line(10, 0, 20, 0);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 3));
  points.append(AcGePoint3d(5, 0, 1));
  points.append(AcGePoint3d(10, 0, 0));
  // The 3D polyline ends at (10,0,0), where the line starts, and takes the line in as a fourth
  // vertex.
  append(std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points));
  const std::wstring shown = join();
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curva 3D a curva 2D.\n"));
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_TRUE(shapes.polylines[0].is3d);
  EXPECT_EQ(shapes.polylines[0].vertices.size(), 4u);
  EXPECT_EQ(shapes.lines, 0);
}

TEST_F(PolylineJoin, AClosedPolylineIsLeftAsItIs) {
  auto closed = std::make_unique<AcDbPolyline>();
  closed->addVertexAt(0, AcGePoint2d(0, 0));
  closed->addVertexAt(1, AcGePoint2d(10, 0));
  closed->addVertexAt(2, AcGePoint2d(10, 10));
  closed->setClosed(true);
  append(std::move(closed));
  // The line touches the closed polyline's vertex at (10,10), but a closed curve takes nothing
  // more.
  line(10, 10, 20, 20);
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  EXPECT_TRUE(shapes.polylines[0].closed);
  EXPECT_EQ(shapes.polylines[0].vertices.size(), 3u);
  EXPECT_EQ(shapes.lines, 1);
}

TEST_F(PolylineJoin, APolylineWithArcsAndA3dPolylineStayApart) {
  auto curved = std::make_unique<AcDbPolyline>();
  // A bulge of 0.5 makes the first segment an arc, so this polyline cannot join the 3D polyline
  // that starts at its end.
  curved->addVertexAt(0, AcGePoint2d(-10, 0), 0.5);
  curved->addVertexAt(1, AcGePoint2d(0, 0));
  append(std::move(curved));
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(10, 0, 4));
  append(std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points));
  const std::wstring shown = join();
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curva 3D a curva 2D.\n"));
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curva con archi a curva 3D.\n"));
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 2u);
}

TEST_F(PolylineJoin, AnArcSeenFromBelowKeepsItsMidpoint) {
  line(0, 0, 10, 0);
  // Seen from -Z, object x runs along world -x: the arc from object angle 0 to pi/2 about (15,0)
  // starts at world (10,0) and turns clockwise as seen from above.
  auto arc = std::make_unique<AcDbArc>(AcGePoint3d(15, 0, 0), AcGeVector3d(0, 0, -1), 5.0, 0.0, M_PI / 2);
  AcGePoint3d arcStart, arcMiddle;
  arc->getStartPoint(arcStart);
  double startParam = 0, endParam = 0;
  arc->getStartParam(startParam);
  arc->getEndParam(endParam);
  arc->getPointAtParam((startParam + endParam) / 2, arcMiddle);
  // Checks the premise: with this normal the arc really starts at the line's end.
  ASSERT_TRUE(arcStart.isEqualTo(AcGePoint3d(10, 0, 0))) << arcStart.x << "," << arcStart.y;
  append(std::move(arc));
  join();

  const std::vector<AcDbObjectId> remaining = liveEntities();
  ASSERT_EQ(remaining.size(), 1u);
  AcDbObjectPointer<AcDbPolyline> joined(remaining[0], AcDb::kForRead);
  ASSERT_EQ(joined.openStatus(), Acad::eOk);
  ASSERT_EQ(joined->numVerts(), 3u);
  AcGePoint3d middle;
  // Parameter 1.5 of a lightweight polyline is halfway along its second segment, the one made from
  // the arc, so the bulge must reproduce the clockwise turn.
  ASSERT_EQ(joined->getPointAtParam(1.5, middle), Acad::eOk);
  EXPECT_TRUE(middle.isEqualTo(arcMiddle, AcGeTol()))
      << middle.x << "," << middle.y << " instead of " << arcMiddle.x << "," << arcMiddle.y;
}

TEST_F(PolylineJoin, CurvesInCrossingPlanesAreNotJoined) {
  line(0, 0, 10, 0);
  // An arc standing in the plane x = 10 across the line, starting at the line's end.
  append(std::make_unique<AcDbArc>(AcGePoint3d(10, 5, 0), AcGeVector3d(1, 0, 0), 5.0, M_PI, 3 * M_PI / 2));
  const std::wstring shown = join();
  EXPECT_THAT(shown, HasSubstr(L"Impossibile unire curve su piani diversi.\n"));
  const SavedShapes shapes = saved();
  // Neither curve changes: no polyline is made and the line and the arc stay as they were.
  EXPECT_EQ(shapes.polylines.size(), 0u);
  EXPECT_EQ(shapes.lines, 1);
  EXPECT_EQ(shapes.arcs, 1);
}

TEST_F(PolylineJoin, AnArcAppendedToA2dPolylineLeavesNoZeroLengthSegment) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(10, 0, 0));
  append(std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points));
  append(std::make_unique<AcDbArc>(AcGePoint3d(10, 5, 0), 5.0, -M_PI / 2, 0.0));
  join();
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  // Three vertices: the arc's start coincides with the polyline's last vertex and is not added a
  // second time.
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {15, 5}});
  EXPECT_NEAR(shapes.polylines[0].vertices[1].bulge, std::tan(M_PI / 8), 1e-9);
}

TEST_F(PolylineJoin, AMergedCurveThatCannotBeErasedIsNotMergedAgain) {
  line(0, 0, 10, 0);
  const AcDbObjectId held = line(10, 0, 20, 0);
  std::wstring shown;
  {
    // The open reader stays alive for the whole join, so the command cannot upgrade the second
    // line to write and erase it.
    AcDbObjectPointer<AcDbLine> reader(held, AcDb::kForRead);  // a second reader: no write open
    shown = join();
  }
  EXPECT_THAT(shown, HasSubstr(L"JoinCurve::lose -- upgradeOpen() failed"));
  const SavedShapes shapes = saved();
  ASSERT_EQ(shapes.polylines.size(), 1u);
  expectVertices(shapes.polylines[0], {{0, 0}, {10, 0}, {20, 0}});
  // The polyline still covers both lines, but the held line remains in the drawing as a line.
  EXPECT_EQ(shapes.lines, 1);
}

TEST_F(PolylineJoin, TheMeterIsFullWhenTheJoinEnds) {
  for (int k = 0; k < 7; ++k) line(10.0 * k, 0, 10.0 * (k + 1), 0);
  // Seven lines that chain end to end; the meter has to read 100% when the work is done.
  EXPECT_THAT(join(), HasSubstr(L"Elaborazione...: 100%\n"));
}

TEST_F(PolylineJoin, EscStopsTheJoinAndKeepsTheCurvesAsTheyAre) {
  line(0, 0, 10, 0);
  line(10, 0, 20, 0);
  const std::wstring shown = run({L"Zavotrek_PolyJoin", L"ALL", L"", L"@break"});
  // "@break" at the last prompt stops the command, and the transcript shows the cancel line twice;
  // both lines are saved unchanged.
  EXPECT_EQ(occurrences(shown, L"*Annullato*"), 2);
  EXPECT_EQ(saved().lines, 2);
}

// --- Random sets against a plain scan ---

// The join of segments by the plain scan: every record against every other from the first, again
// from the first after each join; a polyline whose ends meet closes and leaves the scan.
struct PlainRecord {
  std::vector<AcGePoint2d> points;
  // False once the record has been merged into another.
  bool alive = true;
  // Set when the record's ends meet; a closed record neither grows nor is taken by another.
  bool closed = false;
  AcGePoint2d start() const { return points.front(); }
  AcGePoint2d end() const { return points.back(); }
};

// Record i grows by scanning every other live, open record from index 0. The first of four end
// matches wins: end to start is appended as is, end to end reversed and appended, start to start
// reversed and prepended, start to end prepended. For example, (0,0)-(1,0) and (1,1)-(1,0) give
// end to end, so (1,1) is appended: [(0,0),(1,0),(1,1)].
std::vector<PlainRecord> plainJoin(const std::vector<std::pair<AcGePoint2d, AcGePoint2d>>& segments) {
  std::vector<PlainRecord> records;
  for (const auto& [from, to] : segments) records.push_back({{from, to}});
  for (size_t i = 0; i < records.size(); ++i) {
    PlainRecord& grown = records[i];
    if (!grown.alive || grown.closed) continue;
    for (size_t j = 0; j < records.size() && !grown.closed; ++j) {
      PlainRecord& other = records[j];
      if (j == i || !other.alive || other.closed) continue;
      std::vector<AcGePoint2d> taken = other.points;
      bool atStart = false;
      if (grown.end() == other.start()) {
      } else if (grown.end() == other.end()) {
        std::reverse(taken.begin(), taken.end());
      } else if (grown.start() == other.start()) {
        atStart = true;
        std::reverse(taken.begin(), taken.end());
      } else if (grown.start() == other.end()) {
        atStart = true;
      } else {
        continue;
      }
      if (atStart) {
        // Leaves out taken's last point, which equals grown's start; the append below leaves out
        // taken's first point for the same reason.
        grown.points.insert(grown.points.begin(), taken.begin(), taken.end() - 1);
      } else {
        grown.points.insert(grown.points.end(), taken.begin() + 1, taken.end());
      }
      other.alive = false;
      // When the ends meet, the repeated last point is dropped and the record closes, matching the
      // closed DXF polylines that have no repeated vertex.
      if (grown.points.size() > 2 && grown.start() == grown.end()) {
        grown.points.pop_back();
        grown.closed = true;
      }
      // Wraps to the largest size_t, so the loop's ++j brings the scan back to index 0 after every
      // join.
      j = static_cast<size_t>(-1);  // from the first again
    }
  }
  return records;
}

// Seed of the draw, number of segments, and the largest coordinate on the integer grid.
struct RandomCase {
  unsigned int seed;
  int segments;
  int gridSize;
};

std::string randomCaseName(const ::testing::TestParamInfo<RandomCase>& info) {
  return "Seed" + std::to_string(info.param.seed) + "Segments" + std::to_string(info.param.segments) + "Grid" +
         std::to_string(info.param.gridSize);
}

class RandomJoin : public PolylineJoin, public ::testing::WithParamInterface<RandomCase> {};

using Shape = std::pair<bool, std::vector<std::pair<double, double>>>;

TEST_P(RandomJoin, GivesThePolylinesOfThePlainScan) {
  std::mt19937 random(GetParam().seed);
  // Integer coordinates from 0 to gridSize inclusive; a small grid makes many segments share ends.
  std::uniform_int_distribution<int> coordinate(0, GetParam().gridSize);
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> segments;
  while (static_cast<int>(segments.size()) < GetParam().segments) {
    const AcGePoint2d from(coordinate(random), coordinate(random));
    const AcGePoint2d to(coordinate(random), coordinate(random));
    // Zero-length segments are drawn again, so the drawing holds exactly the requested count.
    if (from == to) continue;
    segments.push_back({from, to});
    line(from.x, from.y, to.x, to.y);
  }
  join();

  std::vector<Shape> expected;
  for (const PlainRecord& record : plainJoin(segments)) {
    // Records with two points are segments that joined nothing and stay lines in the drawing;
    // merged records live on inside another record.
    if (!record.alive || record.points.size() < 3) continue;
    Shape shape{record.closed, {}};
    for (const AcGePoint2d& point : record.points) shape.second.push_back({point.x, point.y});
    expected.push_back(shape);
  }
  std::vector<Shape> found;
  for (const Polyline& polyline : saved().polylines) {
    Shape shape{polyline.closed, {}};
    for (const Vertex& vertex : polyline.vertices) shape.second.push_back({vertex.x, vertex.y});
    found.push_back(shape);
  }
  // Both sides are sorted, so the order of creation does not matter, but each polyline's vertex
  // order and start point must match the plain scan's.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

// Five draws; 40 segments on a 4-wide grid give the densest sharing of ends.
INSTANTIATE_TEST_SUITE_P(Segments, RandomJoin,
                         ::testing::Values(RandomCase{1, 30, 6}, RandomCase{2, 60, 8}, RandomCase{3, 120, 10},
                                           RandomCase{4, 200, 12}, RandomCase{5, 40, 4}),
                         randomCaseName);

}  // namespace
}  // namespace duvrak::test
