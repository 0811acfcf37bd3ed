// -BOUNDARY's region search at an internal point over generated plans of 1,000, 10,000 and
// 100,000 lots: blocks of ten lots (five by two) between roads, block outlines with rounded
// corners (light-weight polylines with bulges in one block, lines and arcs in the next), lots
// divided by lines, and some lots holding a building (a closed polyline) or a well (a circle) as
// islands. The whole plan is in view, as after a zoom to its extents. Each call searches from a
// fresh start, as each run of the command does; the process's peak memory is reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "PeakMemory.h"
#include "cadhost/boundary/BoundarySearch.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"
#include "duvrak/SpatialIndex.h"

namespace {

using duvrak::host::boundary::BoundarySearch;

// Each block holds ten lots, five across and two deep, so a block measures 100 by 40 units, and
// neighbouring blocks are kept 12 units apart by a road.
constexpr int kLotsAcross = 5;
constexpr int kLotsDeep = 2;
constexpr double kLotSide = 20.0;
constexpr double kRoadWidth = 12.0;
constexpr double kCornerRadius = 3.0;
constexpr double kBlockWidth = kLotsAcross * kLotSide;
constexpr double kBlockDepth = kLotsDeep * kLotSide;

class LotPlan {
 public:
  explicit LotPlan(int lots) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    // Ceiling division gives enough ten-lot blocks to hold `lots`: 1,000 lots make 100 blocks, and
    // 1,001 would make 101.
    const int blocks = (lots + kLotsAcross * kLotsDeep - 1) / (kLotsAcross * kLotsDeep);
    // Columns are the ceiling of the square root, so the grid is close to square: 100 blocks make
    // 10 columns, and 10,000 blocks make 100.
    mColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
    AcDbBlockTableRecord* space = nullptr;
    // Model space stays open for write until the close at the end; each entity is closed as soon
    // as it is appended.
    acdbOpenObject(space, mDatabase.modelSpaceId(), AcDb::kForWrite);
    int lot = 0;
    for (int block = 0; block < blocks; ++block) {
      // Block positions step by block size plus road width. With 10 columns, block 11 starts at x0
      // = 1 × 112 = 112 and y0 = 1 × 52 = 52.
      const double x0 = (block % mColumns) * (kBlockWidth + kRoadWidth);
      const double y0 = (block / mColumns) * (kBlockDepth + kRoadWidth);
      // Blocks alternate: even blocks get a bulged polyline outline, odd blocks get lines and
      // arcs.
      addBlockOutline(*space, x0, y0, block % 2 == 0);
      addLotDividers(*space, x0, y0);
      for (int across = 0; across < kLotsAcross; ++across) {
        for (int deep = 0; deep < kLotsDeep; ++deep, ++lot) {
          const AcGePoint2d center(x0 + (across + 0.5) * kLotSide, y0 + (deep + 0.5) * kLotSide);
          mLotCenters.push_back(center);
          // Every seventh lot gets a building and every thirteenth gets a well. The well sits at
          // (+6, +6) from the centre with radius 1.5, so it reaches 7.5 from the centre and stays
          // inside the lot's half side of 10.
          if (lot % 7 == 0) addBuilding(*space, center);
          if (lot % 13 == 0)
            append(*space, new AcDbCircle({center.x + 6.0, center.y + 6.0, 0}, AcGeVector3d::kZAxis, 1.5));
        }
      }
    }
    space->close();
    // Rows are the blocks divided by columns, rounded up, so a partly filled last row still counts
    // in the view's extents.
    mRows = (blocks + mColumns - 1) / mColumns;
  }
  // The destructor clears the working database so that it is not left pointing at this database
  // once it is destroyed.
  ~LotPlan() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbDatabase& database() { return mDatabase; }
  const std::vector<AcGePoint2d>& lotCenters() const { return mLotCenters; }

  // The whole plan in view.
  duvrak::EditorView extentsView() const {
    duvrak::EditorView view;
    const double width = mColumns * (kBlockWidth + kRoadWidth);
    const double height = mRows * (kBlockDepth + kRoadWidth);
    view.center.set(width / 2.0, height / 2.0, 0.0);
    // The view height covers whichever is larger: the plan's height, or its width converted
    // through the screen's aspect ratio. The extra 5% keeps the outer blocks off the view's
    // border.
    view.height = std::max(height, width * view.screenSize.y / view.screenSize.x) * 1.05;
    return view;
  }

 private:
  static void append(AcDbBlockTableRecord& space, AcDbEntity* entity) {
    space.appendAcDbEntity(entity);
    entity->close();
  }

  // The block's outline with rounded corners: a polyline with bulges, or lines and arcs.
  static void addBlockOutline(AcDbBlockTableRecord& space, double x0, double y0, bool asPolyline) {
    const double x1 = x0 + kBlockWidth;
    const double y1 = y0 + kBlockDepth;
    const double r = kCornerRadius;
    if (asPolyline) {
      // A bulge is tan(angle / 4), so a 90° corner needs tan(π/8), about 0.414. Each odd vertex
      // starts a corner arc, and since the vertices run counter-clockwise, that positive bulge
      // makes each corner bow outward.
      const double quarter = std::tan(std::numbers::pi / 8.0);
      auto* outline = new AcDbPolyline();
      const AcGePoint2d corners[] = {{x0 + r, y0}, {x1 - r, y0}, {x1, y0 + r}, {x1, y1 - r},
                                     {x1 - r, y1}, {x0 + r, y1}, {x0, y1 - r}, {x0, y0 + r}};
      for (unsigned int index = 0; index < 8; ++index) {
        outline->addVertexAt(index, corners[index], index % 2 == 1 ? quarter : 0.0);
      }
      outline->setClosed(true);
      append(space, outline);
      return;
    }
    append(space, new AcDbLine({x0 + r, y0, 0}, {x1 - r, y0, 0}));
    append(space, new AcDbLine({x1, y0 + r, 0}, {x1, y1 - r, 0}));
    append(space, new AcDbLine({x1 - r, y1, 0}, {x0 + r, y1, 0}));
    append(space, new AcDbLine({x0, y1 - r, 0}, {x0, y0 + r, 0}));
    const double half = std::numbers::pi / 2.0;
    // The arcs run counter-clockwise from start angle to end angle around centres set r inside
    // each corner; for example, the bottom-right arc goes from -90° to 0°.
    append(space, new AcDbArc({x1 - r, y0 + r, 0}, r, -half, 0.0));
    append(space, new AcDbArc({x1 - r, y1 - r, 0}, r, 0.0, half));
    append(space, new AcDbArc({x0 + r, y1 - r, 0}, r, half, 2.0 * half));
    append(space, new AcDbArc({x0 + r, y0 + r, 0}, r, 2.0 * half, 3.0 * half));
  }

  static void addLotDividers(AcDbBlockTableRecord& space, double x0, double y0) {
    // Four vertical lines, at 20, 40, 60 and 80 units from the block's left edge, and one
    // horizontal line at 20 units up split the block into its ten lots.
    for (int across = 1; across < kLotsAcross; ++across) {
      const double x = x0 + across * kLotSide;
      append(space, new AcDbLine({x, y0, 0}, {x, y0 + kBlockDepth, 0}));
    }
    append(space, new AcDbLine({x0, y0 + kLotSide, 0}, {x0 + kBlockWidth, y0 + kLotSide, 0}));
  }

  static void addBuilding(AcDbBlockTableRecord& space, const AcGePoint2d& center) {
    auto* building = new AcDbPolyline();
    const AcGePoint2d corners[] = {{center.x - 4, center.y - 3},
                                   {center.x + 2, center.y - 3},
                                   {center.x + 2, center.y + 3},
                                   {center.x - 4, center.y + 3}};
    for (unsigned int index = 0; index < 4; ++index) building->addVertexAt(index, corners[index]);
    building->setClosed(true);
    append(space, building);
  }

  AcDbDatabase mDatabase;
  std::vector<AcGePoint2d> mLotCenters;
  int mColumns = 1;
  int mRows = 1;
};

// Plans are built once per lot count and kept until the process exits. The working database is set
// again on every call because another plan may have been made current in between.
LotPlan& planOf(int lots) {
  static std::map<int, std::unique_ptr<LotPlan>> plans;
  std::unique_ptr<LotPlan>& plan = plans[lots];
  if (plan == nullptr) plan = std::make_unique<LotPlan>(lots);
  acdbHostApplicationServices()->setWorkingDatabase(&plan->database());
  return *plan;
}

void BM_BoundaryAtAnInternalPoint(benchmark::State& state) {
  LotPlan& plan = planOf(static_cast<int>(state.range(0)));
  duvrak::setCurrentView(plan.extentsView());
  AcDbDatabase& database = plan.database();
  database.spatialIndex().entityCount(database.modelSpaceId());  // built before timing
  // The fixed seed makes every run search the same sequence of lots.
  std::mt19937 random(19);
  std::uniform_int_distribution<std::size_t> which(0, plan.lotCenters().size() - 1);
  std::size_t found = 0;
  std::size_t islands = 0;
  for (auto _ : state) {
    // Off the lot's centre, so that a building never holds the point.
    const AcGePoint2d center = plan.lotCenters()[which(random)];
    // A new search object is made on each iteration, so no state carries over from one search to
    // the next.
    BoundarySearch search(database, std::nullopt);
    // The point is 5 units right of the centre, beyond the building's right side at +2, and 6
    // units below it, away from the well at +6 up. It still lies inside the lot, whose half side
    // is 10.
    const auto region = search.regionAround({center.x + 5.0, center.y - 6.0}, true);
    if (region) {
      ++found;
      islands += region->islands.size();
    }
  }
  // The default view is restored so that later benchmarks do not inherit this plan's view.
  duvrak::setCurrentView(duvrak::EditorView{});
  // Both counters are averages per search: `found` is the share of searches that returned a
  // region, and `islands` is the mean number of islands per search.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["islands"] = static_cast<double>(islands) / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = peakMegabytes();
}

BENCHMARK(BM_BoundaryAtAnInternalPoint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
