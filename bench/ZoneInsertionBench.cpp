// Polygonal zones inserted by internal point on generated lot plans of 10,000 and 100,000 lots, with
// a host in-process: a thousand zones per run, each at a point inside a different lot.
//
// The plan: blocks of ten lots (five by two) between roads; every lot a closed light-weight
// polyline on layer LOTTI (neighbours share their sides), every fourth lot with an inner courtyard
// (an island), a road axis on layer STRADE and a text with the block's number beside each block.
// The boundary set is filtered to LOTTI, as the zone chooser's layer filter does.
//
// Two boundary sets: with the display filter on, the view is zoomed around each point (a few lots
// across) and the set is what the view shows, so the time per zone should hardly grow with the
// plan; with it off, the set is the whole drawing and the time per zone grows with it.
//
// BM_BoundsAndHatches runs the library's steps directly (DvMkBounds, then the zone's solid hatch
// and one pattern hatch with DvMkHatch, in one undo group); BM_PolygonalZones runs the whole
// insertion (InsertPolygonalZone with scripted answers). Counters: zone_ms, the mean time per zone
// (zone_ms_cpu, in processor time);
// made, the zones made; peak_MB, the process's peak memory so far (cases run smallest first; a
// case run alone, --benchmark_filter='BM_PolygonalZones/lots:100000/display_filter:1/', gives its
// own). The reported time is the run of a thousand zones, the plan's construction left out.
//
// BM_BoundsMissOnARoad: DvMkBounds at points on the roads, in no closed area, with the display
// filter on: a miss should cost what the view shows, not what the drawing holds.
//
// Plans that already hold zones, as a planner zoning a municipality lot by lot meets them: a plan
// of 10,500 lots holding 0, 4,000 or 10,000 zones, inserted one by one with InsertPolygonalZone
// (with the display filter on), saved and opened again; then 500 zones more are timed. The time of the next zone should
// not depend on the zones already drawn: each case should take about what the one with none takes. Each zone has a
// centroid: a block reference whose attribute the attribute editor asks for.
//   BM_ZonesIntoZonedPlan  500 zones inserted at lots still free;
//   BM_EraseZones          500 of the zones erased with EraseZona (a pick inside the lot, the
//                          question answered yes), the plan holding `held` zones besides them;
//   BM_RebuildZones        500 of the zones converted to another code (RebuildZone, the step of
//                          a replacement), the plan holding `held` zones besides them.
// The plan's making is left out of the reported time (it takes minutes for 10,000 zones);
// save_open_s_cpu is the processor time of its save and open, index_s_cpu that of the spatial
// index's making at the first query after the open (left out of the zones' time).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "PeakMemory.h"
#include "DocData.h"
#include "DvCommandLine.h"
#include "DvHatch.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "ZoneErasure.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "ZoneReplacement.h"
#include "acedads.h"
#include "cadhost/Host.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/EditorView.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/SpatialIndex.h"
#include "duvrak/UndoJournal.h"
#include "duvrak/WinFormat.h"

namespace {

constexpr int kZonesPerRun = 1000;
constexpr int kLotsAcross = 5;
constexpr int kLotsDeep = 2;
constexpr double kLotSide = 20.0;
constexpr double kRoadWidth = 12.0;
constexpr double kCourtyardHalfSide = 3.0;
constexpr double kBlockWidth = kLotsAcross * kLotSide;
constexpr double kBlockDepth = kLotsDeep * kLotSide;
// The zoomed view around a point: a few lots high.
constexpr double kZoomedViewHeight = 6.0 * kLotSide;
constexpr wchar_t kLotLayer[] = L"LOTTI";
constexpr wchar_t kRoadLayer[] = L"STRADE";

class LotPlan {
 public:
  // Draws the plan into the database's model space, outside the undo journal (as a drawing read
  // from a file is).
  LotPlan(AcDbDatabase& database, int lots) {
    database.undoJournal().setEnabled(false);
    const AcDbObjectId lotLayer = addLayer(database, kLotLayer);
    const AcDbObjectId roadLayer = addLayer(database, kRoadLayer);
    const int blocks = (lots + kLotsAcross * kLotsDeep - 1) / (kLotsAcross * kLotsDeep);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
    int lot = 0;
    for (int block = 0; block < blocks; ++block) {
      const double x0 = (block % columns) * (kBlockWidth + kRoadWidth);
      const double y0 = (block / columns) * (kBlockDepth + kRoadWidth);
      for (int across = 0; across < kLotsAcross; ++across) {
        for (int deep = 0; deep < kLotsDeep && lot < lots; ++deep, ++lot) {
          const double lotX = x0 + across * kLotSide;
          const double lotY = y0 + deep * kLotSide;
          append(*space, rectangle(lotX, lotY, lotX + kLotSide, lotY + kLotSide), lotLayer);
          const AcGePoint2d center(lotX + kLotSide / 2.0, lotY + kLotSide / 2.0);
          if (lot % 4 == 0) {
            append(*space,
                   rectangle(center.x - kCourtyardHalfSide, center.y - kCourtyardHalfSide,
                             center.x + kCourtyardHalfSide, center.y + kCourtyardHalfSide),
                   lotLayer);
          }
          // Inside the lot, clear of its courtyard.
          mInternalPoints.emplace_back(lotX + kLotSide / 5.0, lotY + kLotSide / 5.0);
        }
      }
      const double roadY = y0 - kRoadWidth / 2.0;
      mRoadPoints.emplace_back(x0 + kBlockWidth / 2.0, roadY + kRoadWidth / 4.0);
      append(*space, new AcDbLine({x0, roadY, 0}, {x0 + kBlockWidth + kRoadWidth, roadY, 0}), roadLayer);
      auto* number = new AcDbText({x0, roadY + 1.0, 0}, duvrak::formatWideV(L"%d", block + 1).c_str());
      number->setHeight(2.0);
      append(*space, number, roadLayer);
    }
    database.undoJournal().setEnabled(true);
  }

  // The internal points of `count` lots spread over the whole plan.
  std::vector<AcGePoint2d> spreadLotPoints(int count) const { return spread(mInternalPoints, count); }
  // The internal points of every lot, in the order the lots were drawn.
  const std::vector<AcGePoint2d>& lotPoints() const { return mInternalPoints; }
  // Points on the roads (in no closed area), one beside each of `count` blocks spread over the plan.
  std::vector<AcGePoint2d> spreadRoadPoints(int count) const { return spread(mRoadPoints, count); }

 private:
  static AcDbObjectId addLayer(AcDbDatabase& database, const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    database.getLayerTable(table, AcDb::kForWrite);
    auto record = std::make_unique<AcDbLayerTableRecord>();
    record->setName(name);
    AcDbObjectId id;
    if (table->add(id, record.get()) == Acad::eOk) record.release()->close();
    table->close();
    return id;
  }

  static AcDbPolyline* rectangle(double x0, double y0, double x1, double y1) {
    auto* outline = new AcDbPolyline(4);
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned int index = 0; index < 4; ++index) outline->addVertexAt(index, corners[index]);
    outline->setClosed(true);
    return outline;
  }

  // Hands the new entity to the block.
  static void append(AcDbBlockTableRecord& space, AcDbEntity* entity, AcDbObjectId layerId) {
    std::unique_ptr<AcDbEntity> owned(entity);
    owned->setLayer(layerId);
    if (space.appendAcDbEntity(owned.get()) == Acad::eOk) owned.release()->close();
  }

 public:
  // `count` of the points, spread evenly over them.
  static std::vector<AcGePoint2d> spread(const std::vector<AcGePoint2d>& all, int count) {
    std::vector<AcGePoint2d> points;
    const std::size_t step = std::max<std::size_t>(1, all.size() / static_cast<std::size_t>(count));
    for (std::size_t index = step / 2; index < all.size() && points.size() < static_cast<std::size_t>(count);
         index += step) {
      points.push_back(all[index]);
    }
    return points;
  }

 private:
  std::vector<AcGePoint2d> mInternalPoints;
  std::vector<AcGePoint2d> mRoadPoints;
};

// Shows the plan around the point, a few lots high.
void zoomAround(const AcGePoint2d& point) {
  duvrak::EditorView view;
  view.center.set(point.x, point.y, 0.0);
  view.height = kZoomedViewHeight;
  duvrak::setCurrentView(view);
}

// Each zone has two hatches, its solid fill and one pattern; the zones made are counted by them.
constexpr int kHatchesPerZone = 2;

int zonesIn(AcDbDatabase& database) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
  int hatches = 0;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForRead);
    if (hatch.openStatus() == Acad::eOk) ++hatches;
  }
  return hatches / kHatchesPerZone;
}

// Seconds of a run: elapsed, and of the process's processor time (steadier on a busy machine).
struct RunTime {
  double elapsed = 0.0;
  double processor = 0.0;
};

// Calls visit(point) at each point, the view first zoomed around it when asked, outside the
// transcript.
template <class Visit>
RunTime timeAtPoints(const std::vector<AcGePoint2d>& points, bool zoomed, Visit visit) {
  const duvrak::TranscriptCapture quiet;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processorStart = std::clock();
  for (const AcGePoint2d& point : points) {
    if (zoomed) zoomAround(point);
    visit(point);
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC};
}

// Sets the run's time and its counters per point.
void report(benchmark::State& state, const RunTime& time, std::size_t points, const char* perPoint) {
  state.SetIterationTime(time.elapsed);
  state.counters[perPoint] = time.elapsed * 1000.0 / static_cast<double>(points);
  state.counters[std::string(perPoint) + "_cpu"] = time.processor * 1000.0 / static_cast<double>(points);
  state.counters["peak_MB"] = peakMegabytes();
}

// The case: the plan's size and the display filter.
struct ZoneRun {
  int lots;
  int displayFilter;
};

ZoneRun runOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

template <class MakeZone>
void runZones(benchmark::State& state, MakeZone makeZone) {
  const ZoneRun run = runOf(state);
  for (auto _ : state) {
    BenchHost host;
    const LotPlan plan(host.database(), run.lots);
    const RunTime time = timeAtPoints(plan.spreadLotPoints(kZonesPerRun), run.displayFilter == 1,
                                      [&](const AcGePoint2d& point) { makeZone(point, run.displayFilter); });
    report(state, time, kZonesPerRun, "zone_ms");
    state.counters["made"] = zonesIn(host.database());
  }
}

AcCmColor colorIndex(Adesk::UInt16 index) {
  AcCmColor color;
  color.setColorIndex(index);
  return color;
}

// DvMkBounds at the point, then the zone's solid hatch and a pattern hatch over its boundaries.
void makeBoundsAndHatches(const AcGePoint2d& point, int displayFilter) {
  static const AcCmColor solidColor = colorIndex(3);
  static const AcCmColor patternColor = colorIndex(1);
  DvUndoBegin();
  AcDbObjectIdArray boundaries;
  const ads_point internal = {point.x, point.y, 0.0};
  if (DvMkBounds(boundaries, internal, kLotLayer, displayFilter) == RTNORM) {
    AcDbObjectIdArray outer;
    outer.append(boundaries[0]);
    AcDbObjectIdArray inner(boundaries);
    inner.removeAt(0);
    AcDbObjectId solid;
    AcDbObjectId pattern;
    if (DvMkHatch(solid, L"ZV_A1_S_P", &solidColor, L"SOLID", 0.0, 1.0, outer, inner) == Acad::eOk) {
      DvMkHatch(pattern, L"ZV_A1_H_P", &patternColor, L"U", 0.7854, 2.0, outer, inner);
    }
  }
  DvUndoEnd();
}

void BM_BoundsAndHatches(benchmark::State& state) { runZones(state, makeBoundsAndHatches); }

// The zone record a zone table row would give: green boundaries, a solid fill and one row of
// user-defined lines at 45 degrees, no centroid block.
ZoneRecord benchZoneRecord() {
  ZoneRecord record;
  record.m_description = L"Lotto edificabile";
  record.m_theme = L"URB";
  record.m_system = L"PRG";
  record.m_lineColor = colorIndex(3);
  record.m_lineWidth = 0.2;
  record.m_lineTypeScale = 1.0;
  ZonePatternRow row;
  row.m_row = 1;
  row.m_patternName = L"U";
  row.m_color = colorIndex(1);
  row.m_angle = 0.7854;
  row.m_scale = 2.0;
  record.m_patterns.append(row);
  return record;
}

// One InsertPolygonalZone call answered with the point, then Enter to end its prompt.
void insertPolygonalZone(const AcGePoint2d& point, int displayFilter) {
  static ZoneRecord record = benchZoneRecord();
  const duvrak::test::ScriptedInput answers({duvrak::formatWideV(L"%.6f,%.6f", point.x, point.y), L""});
  InsertPolygonalZone(CurDocData(), L"A1", record, kLotLayer, displayFilter, 0);
}

void BM_PolygonalZones(benchmark::State& state) { runZones(state, insertPolygonalZone); }

// The zones of the plans that already hold zones have a centroid too: a reference of a block with
// one attribute, whose value the attribute editor asks for.
constexpr wchar_t kCentroidBlock[] = L"CENTROIDE";

void defineCentroidBlock(AcDbDatabase& database) {
  AcDbBlockTable* table = nullptr;
  if (database.getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return;
  auto block = std::make_unique<AcDbBlockTableRecord>();
  block->setName(kCentroidBlock);
  AcDbObjectId blockId;
  if (table->add(blockId, block.get()) == Acad::eOk) {
    auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d::kOrigin, L"A1", L"CODICE", L"Codice");
    if (block->appendAcDbEntity(definition.get()) == Acad::eOk) definition.release()->close();
    block.release()->close();
  }
  table->close();
}

ZoneRecord& centroidZoneRecord() {
  static ZoneRecord record = [] {
    ZoneRecord made = benchZoneRecord();
    made.m_blockName = kCentroidBlock;
    return made;
  }();
  return record;
}

// InsertPolygonalZone with a centroid: the point, the attribute's value, then Enter.
void insertZoneWithCentroid(const AcGePoint2d& point, int displayFilter) {
  ZoneRecord& record = centroidZoneRecord();
  const duvrak::test::ScriptedInput answers(
      {duvrak::formatWideV(L"%.6f,%.6f", point.x, point.y), L"Lotto edificabile", L""});
  InsertPolygonalZone(CurDocData(), L"A1", record, kLotLayer, displayFilter, 1);
}

int centroidsIn(AcDbDatabase& database) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
  int references = 0;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    if (reference.openStatus() == Acad::eOk) ++references;
  }
  return references;
}

// A point on a road, where no closed area holds it, with the display filter on and the view zoomed
// around it: DvMkBounds finds nothing, and what it looks at should stay what the view shows.
void BM_BoundsMissOnARoad(benchmark::State& state) {
  constexpr int kPicks = 200;
  const int lots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    const LotPlan plan(host.database(), lots);
    int found = 0;
    const RunTime time = timeAtPoints(plan.spreadRoadPoints(kPicks), true, [&](const AcGePoint2d& point) {
      AcDbObjectIdArray boundaries;
      const ads_point internal = {point.x, point.y, 0.0};
      if (DvMkBounds(boundaries, internal, kLotLayer, 1) == RTNORM) ++found;
    });
    report(state, time, kPicks, "pick_ms");
    state.counters["found"] = found;
  }
}

BENCHMARK(BM_BoundsMissOnARoad)
    ->ArgName("lots")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void zoneCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"lots", "display_filter"});
  for (const int lots : {10000, 100000}) {
    for (const int displayFilter : {1, 0}) benchmark->Args({lots, displayFilter});
  }
  benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

// --- Plans that already hold zones ---

constexpr int kZonedPlanLots = 10500;
constexpr int kTimedZones = 500;

// A lot plan whose zones were drawn by InsertPolygonalZone in an earlier session: the plan is saved
// and opened again. `timedPoints` are lots spread over the plan for the timed zones, `heldPoints`
// the lots of the zones held besides them.
class ZonedPlan {
 public:
  // `subjectsDrawn`: the timed lots hold zones too (for erasure and rebuilding), else they are free.
  ZonedPlan(BenchHost& host, int held, bool subjectsDrawn) {
    const LotPlan plan(host.database(), kZonedPlanLots);
    defineCentroidBlock(host.database());
    std::vector<AcGePoint2d> others;
    const std::size_t stride = plan.lotPoints().size() / kTimedZones;
    for (std::size_t index = 0; index < plan.lotPoints().size(); ++index) {
      (index % stride == stride / 2 && mTimedPoints.size() < kTimedZones ? mTimedPoints : others)
          .push_back(plan.lotPoints()[index]);
    }
    std::vector<AcGePoint2d> drawn = held > 0 ? LotPlan::spread(others, held) : std::vector<AcGePoint2d>{};
    if (subjectsDrawn) drawn.insert(drawn.end(), mTimedPoints.begin(), mTimedPoints.end());
    // Made with the display filter on, whatever the case times: the plan is the same either way.
    timeAtPoints(drawn, true, [&](const AcGePoint2d& point) { insertZoneWithCentroid(point, 1); });
    mHeldZones = zonesIn(host.database());
    const std::clock_t start = std::clock();
    mReopened = host.saveAndReopen(L"C:\\Lavori\\pianta.dxf");
    mSaveAndReopenSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // The first pick or window after the open builds the spatial index of the whole plan, once a
    // session: timed apart, so that the zones' time is what each zone costs.
    const std::clock_t indexStart = std::clock();
    host.database().spatialIndex().entityCount(host.database().modelSpaceId());
    mIndexSeconds = static_cast<double>(std::clock() - indexStart) / CLOCKS_PER_SEC;
  }

  const std::vector<AcGePoint2d>& timedPoints() const { return mTimedPoints; }
  int heldZones() const { return mHeldZones; }
  bool reopened() const { return mReopened; }
  // Processor time of the save and the open.
  double saveAndReopenSeconds() const { return mSaveAndReopenSeconds; }
  // Processor time of the spatial index's making after the open.
  double indexSeconds() const { return mIndexSeconds; }

 private:
  std::vector<AcGePoint2d> mTimedPoints;
  int mHeldZones = 0;
  bool mReopened = false;
  double mSaveAndReopenSeconds = 0.0;
  double mIndexSeconds = 0.0;
};

// The case: the zones held besides the timed ones, and the display filter.
template <class Visit>
void runOnZonedPlan(benchmark::State& state, bool subjectsDrawn, Visit visit) {
  const int held = static_cast<int>(state.range(0));
  const int displayFilter = static_cast<int>(state.range(1));
  for (auto _ : state) {
    BenchHost host;
    const ZonedPlan plan(host, held, subjectsDrawn);
    if (!plan.reopened()) {
      state.SkipWithError("the zoned plan could not be saved and opened again");
      return;
    }
    const int before = zonesIn(host.database());
    const RunTime time = timeAtPoints(plan.timedPoints(), displayFilter == 1,
                                      [&](const AcGePoint2d& point) { visit(host.database(), point, displayFilter); });
    report(state, time, plan.timedPoints().size(), "zone_ms");
    state.counters["held"] = plan.heldZones();
    state.counters["save_open_s_cpu"] = plan.saveAndReopenSeconds();
    state.counters["index_s_cpu"] = plan.indexSeconds();
    state.counters["zones_after"] = zonesIn(host.database());
    state.counters["zones_before"] = before;
    state.counters["centroids_after"] = centroidsIn(host.database());
  }
}

void BM_ZonesIntoZonedPlan(benchmark::State& state) {
  runOnZonedPlan(state, false, [](AcDbDatabase&, const AcGePoint2d& point, int displayFilter) {
    insertZoneWithCentroid(point, displayFilter);
  });
}

// EraseZona once per zone: the pick inside the lot, the question answered yes, then Enter.
void BM_EraseZones(benchmark::State& state) {
  runOnZonedPlan(state, true, [](AcDbDatabase&, const AcGePoint2d& point, int) {
    const duvrak::test::ScriptedInput answers(
        {duvrak::formatWideV(L"%.6f,%.6f", point.x, point.y), L"@answer yes", L""});
    EraseZona();
  });
}

// The main hatch of the zone drawn around the point: its solid fill.
AcDbObjectId mainHatchAt(AcDbDatabase& database, const AcGePoint2d& point) {
  for (const AcDbObjectId& id : database.spatialIndex().entitiesNear(database.modelSpaceId(), point, 0.0)) {
    AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForRead);
    if (hatch.openStatus() == Acad::eOk && wcscmp(hatch->patternName(), L"SOLID") == 0) return id;
  }
  return {};
}

// RebuildZone on the zone around the point, to the code A2 of the same record.
void BM_RebuildZones(benchmark::State& state) {
  runOnZonedPlan(state, true, [](AcDbDatabase& database, const AcGePoint2d& point, int) {
    const AcDbObjectId main = mainHatchAt(database, point);
    if (!main.isNull()) RebuildZone(CurDocData(), main, L"A2", centroidZoneRecord());
  });
}

// Insertion with the display filter on (the boundary set is what the view shows) and off (the
// boundary set is every lot of the drawing, selected over the whole drawing); erasure and
// rebuilding use no boundary set.
void zonedPlanCases(benchmark::internal::Benchmark* benchmark, std::initializer_list<int> displayFilters) {
  benchmark->ArgNames({"held", "display_filter"});
  for (const int displayFilter : displayFilters) {
    for (const int held : {0, 4000, 10000}) benchmark->Args({held, displayFilter});
  }
  benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

BENCHMARK(BM_ZonesIntoZonedPlan)->Apply([](benchmark::internal::Benchmark* benchmark) {
  zonedPlanCases(benchmark, {1, 0});
});
BENCHMARK(BM_EraseZones)->Apply([](benchmark::internal::Benchmark* benchmark) { zonedPlanCases(benchmark, {1}); });
BENCHMARK(BM_RebuildZones)->Apply([](benchmark::internal::Benchmark* benchmark) { zonedPlanCases(benchmark, {1}); });

BENCHMARK(BM_BoundsAndHatches)->Apply(zoneCases);
BENCHMARK(BM_PolygonalZones)->Apply(zoneCases);

}  // namespace
