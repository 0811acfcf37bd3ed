/*
 * Tests the spatial index that each block keeps of its entities, and the exact
 * outline-against-window test that crossing queries rely on. A parameterised suite runs
 * outlineMeetsWindow on lines, circles, arcs and lightweight polylines whose answers follow from
 * their geometry, and a plain test shows it gives no answer for other cases. The SpatialIndexScan
 * fixture fills model space with random entities from a seeded generator. It compares each pick,
 * window and crossing query, sorted, with a scan of the block's entities and their geometric
 * extents. Further tests move, erase, restore, cancel and nest entities once the index exists, and
 * check that the queries follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "EntityTestSupport.h"
#include "dbents.h"
#include "dbpl.h"
#include "duvrak/PlanBox.h"
#include "duvrak/SpatialIndex.h"
#include "duvrak/WindowContact.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::db::PlanBox;

// Arc angles below are in radians, so kPi / 2 is a quarter turn.
constexpr double kPi = std::numbers::pi;

// ---- The exact test of a crossing selection ----

struct ContactCase {
  // Returned by the name generator of the instantiation, so it must be unique and usable as a test
  // name.
  const char* name;
  // Builds a fresh entity, not in any database, on each run; the test owns it through a
  // unique_ptr.
  std::function<AcDbEntity*()> make;
  PlanBox window;
  // Compared with the optional result, so a case also fails when the exact test gives no answer at
  // all.
  bool meets;
};

// Each pair is a vertex and the bulge of the segment that starts there. A bulge of 1.0 is a half
// circle, and a positive bulge turns counterclockwise about the normal. With (1,2) to (2,2) at
// bulge 1.0, the arc has centre (1.5,2) and radius 0.5 and dips to y = 1.5. That is below the
// window top of 1.7, so BulgeReachingIntoTheWindow meets it, while bulge -1.0 rises to 2.5 and
// misses.
AcDbPolyline* polyline(std::initializer_list<std::pair<AcGePoint2d, double>> vertices, bool closed = false,
                       const AcGeVector3d& normal = AcGeVector3d::kZAxis) {
  auto* result = new AcDbPolyline();
  // Each index equals the current vertex count, so every vertex is appended at the end.
  unsigned int index = 0;
  for (const auto& [point, bulge] : vertices) result->addVertexAt(index++, point, bulge);
  result->setClosed(closed);
  // Vertices are in the polyline's own plane. For a -Z normal its x axis runs along world -X, so
  // (0,2), (-1,2), (-2,2) lie at world (0,2), (1,2), (2,2), and the positive bulge turns upward,
  // away from the window.
  result->setNormal(normal);
  return result;
}

class WindowContact : public ::testing::TestWithParam<ContactCase> {};

// Cases whose extents already meet the window show that the answer comes from the outline and not
// the box.
TEST_P(WindowContact, ExactForCurvesInPlan) {
  const std::unique_ptr<AcDbEntity> entity(GetParam().make());
  EXPECT_EQ(duvrak::db::outlineMeetsWindow(*entity, GetParam().window), GetParam().meets);
}

// Worked cases: the line from (0.5,2) to (2,0.5) lies on x+y = 2.5, while the nearest window
// corner (1,1) has x+y = 2, so it misses although its extents overlap. A line on x+y = 2 only
// touches (1,1), and touching counts. A circle of radius 2 about (0.5,0.5) has every corner within
// 0.71 of its centre, so the window lies wholly inside and the outline never meets it.
const PlanBox kUnitWindow{0, 0, 1, 1};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowContact,
    ::testing::Values(
        ContactCase{"LineThroughWithBothEndsOutside", [] { return new AcDbLine({-1, 0.5, 0}, {2, 0.5, 0}); },
                    kUnitWindow, true},
        ContactCase{"LinePassingByACorner", [] { return new AcDbLine({0.5, 2, 0}, {2, 0.5, 0}); }, kUnitWindow,
                    false},
        ContactCase{"LineTouchingACorner", [] { return new AcDbLine({0, 2, 0}, {2, 0, 0}); }, kUnitWindow, true},
        ContactCase{"LineInside", [] { return new AcDbLine({0.2, 0.2, 0}, {0.3, 0.4, 0}); }, kUnitWindow, true},
        ContactCase{"CircleAroundTheWindow", [] { return new AcDbCircle({0.5, 0.5, 0}, AcGeVector3d::kZAxis, 2); },
                    kUnitWindow, false},
        ContactCase{"CircleInsideTheWindow",
                    [] { return new AcDbCircle({0.5, 0.5, 0}, AcGeVector3d::kZAxis, 0.2); }, kUnitWindow, true},
        ContactCase{"CircleCrossingASide", [] { return new AcDbCircle({1.5, 0.5, 0}, AcGeVector3d::kZAxis, 0.7); },
                    kUnitWindow, true},
        ContactCase{"CircleNearACornerOutside",
                    [] { return new AcDbCircle({1.5, 1.5, 0}, AcGeVector3d::kZAxis, 0.6); }, kUnitWindow, false},
        // The quarter from 0 to 90 degrees about (0, 0) radius 2 stays outside; its extents meet the window.
        ContactCase{"ArcAwayFromTheWindow", [] { return new AcDbArc({0, 0, 0}, 2, 0, kPi / 2); },
                    PlanBox{0, 0, 1.2, 1.2}, false},
        ContactCase{"ArcEnteringTheWindow", [] { return new AcDbArc({0, 0, 0}, 1.1, 0, kPi / 2); },
                    PlanBox{0, 0, 1, 1}, true},
        // The arc from 90 to 180 degrees misses a window to the right of its centre; the rest of the
        // circle would not.
        ContactCase{"ArcOnTheOtherSide", [] { return new AcDbArc({0, 0, 0}, 1, kPi / 2, kPi); },
                    PlanBox{0.5, -0.2, 1.5, 0.2}, false},
        // About -Z the same angles run the other way round: from 90 to 0 degrees seen from above.
        ContactCase{"ArcAboutMinusZ",
                    [] { return new AcDbArc({0, 0, 0}, -AcGeVector3d::kZAxis, 1, kPi / 2, kPi); },
                    PlanBox{0.5, -0.2, 1.5, 0.2}, true},
        ContactCase{"BulgeReachingIntoTheWindow",
                    [] { return polyline({{{0, 2}, 0.0}, {{1, 2}, 1.0}, {{2, 2}, 0.0}}); }, PlanBox{1.2, 1.2, 1.8, 1.7},
                    true},
        ContactCase{"BulgeTurningAway",
                    [] { return polyline({{{0, 2}, 0.0}, {{1, 2}, -1.0}, {{2, 2}, 0.0}}); }, PlanBox{1.2, 1.2, 1.8, 1.7},
                    false},
        ContactCase{"ClosingSegmentCrosses",
                    [] { return polyline({{{0, 0}, 0.0}, {{3, 0}, 0.0}, {{3, 3}, 0.0}}, true); },
                    PlanBox{0.5, 1.0, 1.5, 1.4}, true},
        ContactCase{"OpenPolylineMissesWhereClosedWouldNot",
                    [] { return polyline({{{0, 0}, 0.0}, {{3, 0}, 0.0}, {{3, 3}, 0.0}}); }, PlanBox{0.5, 1.0, 1.5, 1.4},
                    false},
        ContactCase{"BulgeAboutMinusZTurnsTheOtherWay",
                    [] { return polyline({{{0, 2}, 0.0}, {{-1, 2}, 1.0}, {{-2, 2}, 0.0}}, false, -AcGeVector3d::kZAxis); },
                    PlanBox{1.2, 1.2, 1.8, 1.7}, false}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(WindowContactClasses, OtherClassesAreLeftToTheirExtents) {
  // A point has no outline for this test, so the answer is left to the extents.
  AcDbPoint point({0.5, 0.5, 0});
  EXPECT_FALSE(duvrak::db::outlineMeetsWindow(point, kUnitWindow).has_value());
  // With normal (1,0,1) the circle is not in plan, so it also gets no answer.
  AcDbCircle tilted({0.5, 0.5, 0}, AcGeVector3d(1, 0, 1), 2);
  EXPECT_FALSE(duvrak::db::outlineMeetsWindow(tilted, kUnitWindow).has_value());
}

// ---- The index against a scan of every entity ----

class SpatialIndexScan : public ::testing::Test {
 protected:
  using Ids = std::vector<AcDbObjectId>;

  // A fixed seed draws the same drawings and queries on every run, so a failure repeats.
  SpatialIndexScan() : mRandom(20240611) {
    // The references made by randomEntity point at this block, and later tests add lines to it.
    mBlockId = mDrawing.defineBlock(L"SIMBOLO", {new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.5),
                                                 new AcDbLine({-2, 0, 0}, {2, 0, 0})});
  }

  AcDbDatabase& db() { return mDrawing.database(); }
  // The index belongs to the database; each query names the block table record to search.
  duvrak::db::SpatialIndex& index() { return db().spatialIndex(); }
  AcDbObjectId space() { return db().modelSpaceId(); }

  // Coordinates fall in a 1000-unit square and sizes run from 0.1 to 20.
  double coordinate() { return std::uniform_real_distribution<double>(0.0, 1000.0)(mRandom); }
  double size() { return std::uniform_real_distribution<double>(0.1, 20.0)(mRandom); }
  AcGePoint2d randomPoint() { return {coordinate(), coordinate()}; }

  // One entity of a random class at a random place; now and then a large one.
  AcDbEntity* randomEntity() {
    const AcGePoint3d at(coordinate(), coordinate(), 0);
    // About one draw in 51 is scaled by 20, up to 400 units, so some entities span a large part of
    // the square.
    const double extent = std::uniform_int_distribution<int>(0, 50)(mRandom) == 0 ? 20 * size() : size();
    // Six classes are drawn, 0 to 5; the default case takes 5, a block reference.
    switch (std::uniform_int_distribution<int>(0, 5)(mRandom)) {
      case 0: return new AcDbLine(at, at + AcGeVector3d(extent, extent / 2, 0));
      case 1: return new AcDbCircle(at, AcGeVector3d::kZAxis, extent);
      case 2: return new AcDbArc(at, extent, 0.3, 2.5);
      case 3:
        // A bulged polyline, closed on about half the draws, so closing segments are exercised
        // too.
        return polyline({{{at.x, at.y}, 0.5}, {{at.x + extent, at.y}, -0.8}, {{at.x + extent, at.y + extent}, 0.0}},
                        std::uniform_int_distribution<int>(0, 1)(mRandom) == 1);
      // A point gives extents of zero size.
      case 4: return new AcDbPoint(at);
      default: return new AcDbBlockReference(at, mBlockId);
    }
  }

  // mIds keeps the order of appending, which later tests use to pick every fourth or fifth entity.
  void addRandomEntities(int count) {
    for (int made = 0; made < count; ++made) mIds.push_back(mDrawing.append(randomEntity()));
  }

  // The scan: every entity of the block, its extents tested as the index promises.
  Ids scan(AcDbObjectId blockId, const std::function<bool(const AcDbEntity&, const PlanBox&)>& keep) {
    Ids found;
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    // The id list is taken and the record closed before any entity is opened.
    const std::vector<AcDbObjectId> ids = block->entityIds();
    block->close();
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;  // erased
      AcDbExtents extents;
      if (entity->getGeomExtents(extents) == Acad::eOk) {
        if (const auto box = PlanBox::of(extents); box && keep(*entity, *box)) found.push_back(id);
      }
      entity->close();
    }
    // Both sides are sorted, so only the set of ids is compared, not the index's order.
    return sorted(found);
  }

  static Ids sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Picks, windows and crossings at random places, each against the scan.
  void expectQueriesMatchTheScan(int rounds) {
    for (int round = 0; round < rounds; ++round) {
      const AcGePoint2d point = randomPoint();
      // Every fifth round, starting with round 0, uses tolerance 0, an exact point pick.
      const double tolerance = round % 5 == 0 ? 0.0 : size();
      const PlanBox probe = PlanBox::around(point, tolerance);
      ASSERT_EQ(sorted(index().entitiesNear(space(), point, tolerance)),
                scan(space(), [&](const AcDbEntity&, const PlanBox& box) { return box.meets(probe); }))
          << "pick " << round;

      const AcGePoint2d corner = randomPoint();
      // Odd rounds put the second corner to the left, so the corners come in both x orders. Each
      // size() call draws anew, so width and height differ.
      const AcGePoint2d other(corner.x + 10 * size() * (round % 2 == 0 ? 1 : -1), corner.y + 10 * size());
      const PlanBox window = PlanBox::ofCorners(corner, other);
      ASSERT_EQ(sorted(index().entitiesInside(space(), corner, other)),
                scan(space(), [&](const AcDbEntity&, const PlanBox& box) { return window.contains(box); }))
          << "window " << round;
      // The corners are passed swapped here. An entity is expected when its box lies inside, or
      // when its box meets the window and the exact test says yes or gives no answer
      // (value_or(true)).
      ASSERT_EQ(sorted(index().entitiesCrossing(space(), other, corner)),
                scan(space(),
                     [&](const AcDbEntity& entity, const PlanBox& box) {
                       return window.contains(box) ||
                              (box.meets(window) && duvrak::db::outlineMeetsWindow(entity, window).value_or(true));
                     }))
          << "crossing " << round;
    }
  }

  // The last argument opens erased entities too, which the restore step needs; the entity is
  // closed after the change.
  template <class Entity, class Change>
  void change(AcDbObjectId id, Change changeIt) {
    Entity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite, true), Acad::eOk);
    changeIt(*entity);
    entity->close();
  }

  duvrak::test::EntityDrawing mDrawing;
  std::mt19937 mRandom;
  AcDbObjectId mBlockId;
  Ids mIds;
};

// entityCount over model space is exactly the 2000 appended, not counting the entities of SIMBOLO.
TEST_F(SpatialIndexScan, MatchesTheScanOnRandomDrawings) {
  addRandomEntities(2000);
  expectQueriesMatchTheScan(150);
  EXPECT_EQ(index().entityCount(space()), 2000u);
}

TEST_F(SpatialIndexScan, FollowsAdditionsMovesErasuresAndRestorations) {
  addRandomEntities(1500);
  expectQueriesMatchTheScan(20);  // built now; from here on kept up to date

  addRandomEntities(500);
  // Every fourth entity moves by up to 500 units each way.
  for (std::size_t at = 0; at < mIds.size(); at += 4) {
    change<AcDbEntity>(mIds[at], [&](AcDbEntity& entity) {
      entity.transformBy(AcGeMatrix3d::translation(AcGeVector3d(coordinate() - 500, coordinate() - 500, 0)));
    });
  }
  // Every fifth entity, from position 1, is erased. Restores below step by 15, a multiple of 5, so
  // each restored one was erased. Position 16 is moved, erased and restored.
  for (std::size_t at = 1; at < mIds.size(); at += 5) {
    change<AcDbEntity>(mIds[at], [](AcDbEntity& entity) { entity.erase(); });
  }
  // Some erasures are taken back, as an undo restores them.
  for (std::size_t at = 1; at < mIds.size(); at += 15) {
    change<AcDbEntity>(mIds[at], [](AcDbEntity& entity) { entity.erase(false); });
  }
  expectQueriesMatchTheScan(150);
}

TEST_F(SpatialIndexScan, CancelledChangesLeaveTheEntityWhereItWas) {
  // The point (15,10) lies on this line, from (10,10) to (20,10).
  const AcDbObjectId line = mDrawing.append(new AcDbLine({10, 10, 0}, {20, 10, 0}));
  ASSERT_EQ(index().entitiesNear(space(), {15, 10}, 0.1), Ids{line});

  AcDbLine* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, line, AcDb::kForWrite), Acad::eOk);
  opened->setStartPoint({500, 500, 0});
  opened->setEndPoint({510, 500, 0});
  // While it is open, the index sees it as it is now.
  EXPECT_EQ(index().entitiesNear(space(), {505, 500}, 0.1), Ids{line});
  // Cancelling drops the open changes, so the index must go back to the old place.
  opened->cancel();

  EXPECT_EQ(index().entitiesNear(space(), {15, 10}, 0.1), Ids{line});
  EXPECT_TRUE(index().entitiesNear(space(), {505, 500}, 0.1).empty());
}

TEST_F(SpatialIndexScan, OwnedEntitiesMoveTheirOwner) {
  AcGePoint3dArray points;
  points.append({0, 0, 0});
  points.append({10, 0, 0});
  const AcDbObjectId polylineId = mDrawing.append(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  // The polyline runs along the x axis from 0 to 10, far from (10,100).
  ASSERT_TRUE(index().entitiesNear(space(), {10, 100}, 0.5).empty());

  AcDbObjectIdArray owned;
  {
    AcDb2dPolyline* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, polylineId, AcDb::kForRead), Acad::eOk);
    // The vertices are separate owned objects; owned[1] is the second vertex, at (10,0).
    opened->getOwnedObjectIds(owned);
    opened->close();
  }
  // Moving only the vertex must update the entry of the polyline that owns it.
  change<AcDb2dVertex>(owned[1], [](AcDb2dVertex& vertex) { vertex.setPosition({10, 100, 0}); });

  EXPECT_EQ(index().entitiesNear(space(), {10, 100}, 0.5), Ids{polylineId});
  // Vertices are found through their polyline, never on their own.
  EXPECT_EQ(index().entityCount(space()), 1u);
}

TEST_F(SpatialIndexScan, ReferencesFollowTheirBlockDefinition) {
  // SIMBOLO reaches 1.5 above its base point, so (100,150) and (300,150) are about 48.5 away at
  // first.
  const AcDbObjectId reference = mDrawing.append(new AcDbBlockReference({100, 100, 0}, mBlockId));
  const AcDbObjectId other = mDrawing.append(new AcDbBlockReference({300, 100, 0}, mBlockId));
  ASSERT_TRUE(index().entitiesNear(space(), {100, 150}, 0.5).empty());

  // The definition grows upward: both references reach further.
  mDrawing.append(new AcDbLine({0, 0, 0}, {0, 50, 0}), mBlockId);
  // The new line reaches y = 50, so each reference now reaches y = 150.
  EXPECT_EQ(index().entitiesNear(space(), {100, 150}, 0.5), Ids{reference});
  EXPECT_EQ(index().entitiesNear(space(), {300, 150}, 0.5), Ids{other});

  // A block nested in another moves the references to the outer one.
  const AcDbObjectId outer = mDrawing.defineBlock(L"ESTERNO", {new AcDbBlockReference({0, 0, 0}, mBlockId)});
  // SIMBOLO already reaches 50 up, so (600,650) is at the top of the outer reference.
  const AcDbObjectId outerReference = mDrawing.append(new AcDbBlockReference({600, 600, 0}, outer));
  ASSERT_EQ(index().entitiesNear(space(), {600, 650}, 0.5), Ids{outerReference});
  // Growing the inner block to 80 must reach the outer reference through two levels of nesting.
  mDrawing.append(new AcDbLine({0, 0, 0}, {0, 80, 0}), mBlockId);
  EXPECT_EQ(index().entitiesNear(space(), {600, 680}, 0.5), Ids{outerReference});
}

TEST_F(SpatialIndexScan, EachBlockHasItsOwnIndex) {
  const AcDbObjectId inModel = mDrawing.append(new AcDbPoint({5, 5, 0}));
  const AcDbObjectId inPaper = mDrawing.append(new AcDbPoint({5, 5, 0}), db().paperSpaceId());
  EXPECT_EQ(index().entitiesNear(space(), {5, 5}, 0), Ids{inModel});
  EXPECT_EQ(index().entitiesNear(db().paperSpaceId(), {5, 5}, 0), Ids{inPaper});
  // The block definition has its own index, holding the circle and the line of SIMBOLO.
  EXPECT_EQ(index().entityCount(mBlockId), 2u);
  // What is no block table record has no entities.
  EXPECT_TRUE(index().entitiesNear(inModel, {5, 5}, 1).empty());
  // A null id, like an entity id, names no block table record.
  EXPECT_TRUE(index().entitiesNear(AcDbObjectId::kNull, {5, 5}, 1).empty());
}

}  // namespace
