// Picks and window selections over drawings of 10,000 and 100,000 mixed entities. The drawing
// grows in area with its entity count (same density), as maps do; each benchmark reports the
// process's peak memory so far.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "PeakMemory.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/SpatialIndex.h"

namespace {

// Each entity gets a square of this side on average: the drawing's side is 10 × √count, so 10,000
// entities fill 1,000 × 1,000 units and 100,000 about 3,162 × 3,162, 100 square units per entity
// either way.
constexpr double kDensitySide = 10.0;  // drawing units of side per entity of a row

// Builds a drawing of `count` entities from a fixed seed, so each size yields the same drawing on
// every run, and keeps it as the working database while it lives.
class MixedDrawing {
 public:
  explicit MixedDrawing(int count) : mSide(kDensitySide * std::sqrt(static_cast<double>(count))) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    AcDbBlockTable* table = nullptr;
    mDatabase.getBlockTable(table, AcDb::kForWrite);
    // The symbol block must exist before the entities, because the block references made below
    // point at mSymbolId, which table->add fills in.
    auto* symbol = new AcDbBlockTableRecord();
    symbol->setName(L"SIMBOLO");
    table->add(mSymbolId, symbol);
    symbol->appendAcDbEntity(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1.0));
    symbol->close();
    table->close();

    std::mt19937 random(7);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, mDatabase.modelSpaceId(), AcDb::kForWrite);
    for (int made = 0; made < count; ++made) {
      // made % 6 cycles the six kinds, so 10,000 entities give 1,667 each of kinds 0 to 3 and
      // 1,666 each of points and block references.
      AcDbEntity* entity = makeEntity(random, made % 6);
      space->appendAcDbEntity(entity);
      entity->close();
    }
    space->close();
  }
  ~MixedDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbDatabase& database() { return mDatabase; }
  double side() const { return mSide; }

 private:
  // Draws an anchor anywhere in the side × side square and an extent in [0.5, 8), three draws for
  // every entity whatever its kind, then shapes the entity around them.
  AcDbEntity* makeEntity(std::mt19937& random, int kind) {
    std::uniform_real_distribution<double> place(0.0, mSide);
    std::uniform_real_distribution<double> size(0.5, 8.0);
    const AcGePoint3d at(place(random), place(random), 0);
    const double extent = size(random);
    switch (kind) {
      case 0: return new AcDbLine(at, at + AcGeVector3d(extent, extent / 3, 0));
      case 1: return new AcDbCircle(at, AcGeVector3d::kZAxis, extent / 2);
      case 2: return new AcDbArc(at, extent / 2, 0.5, 2.0);
      // A closed triangle whose first segment has a bulge of 0.4, so its outline holds an arc.
      case 3: {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, {at.x, at.y}, 0.4);
        polyline->addVertexAt(1, {at.x + extent, at.y});
        polyline->addVertexAt(2, {at.x + extent, at.y + extent});
        polyline->setClosed(true);
        return polyline;
      }
      case 4: return new AcDbPoint(at);
      // Kind 5: a reference to the block holding the unit circle, placed at the anchor.
      default: return new AcDbBlockReference(at, mSymbolId);
    }
  }

  AcDbDatabase mDatabase;
  AcDbObjectId mSymbolId;
  double mSide;
};

// One drawing per size, made once and shared by the query benchmarks.
MixedDrawing& drawingOf(int count) {
  // The static map keeps each size's drawing alive for the whole process, so only the first
  // benchmark asking for a size pays for building it, and outside its timed loop.
  static std::map<int, std::unique_ptr<MixedDrawing>> drawings;
  std::unique_ptr<MixedDrawing>& drawing = drawings[count];
  if (drawing == nullptr) drawing = std::make_unique<MixedDrawing>(count);
  // Set again on every call, because building another size or destroying a drawing in
  // BM_CreateEntities changes the working database.
  acdbHostApplicationServices()->setWorkingDatabase(&drawing->database());
  return *drawing;
}

// Times a whole drawing's construction and destruction per iteration, which is why it is limited
// to three iterations below.
void BM_CreateEntities(benchmark::State& state) {
  for (auto _ : state) {
    MixedDrawing drawing(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(&drawing);
  }
  state.counters["peak_MB"] = peakMegabytes();
}

// Each iteration builds a fresh index of the shared drawing, so the time covers indexing every
// entity from scratch.
void BM_BuildIndex(benchmark::State& state) {
  MixedDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    duvrak::db::SpatialIndex index(drawing.database());
    benchmark::DoNotOptimize(index.entityCount(drawing.database().modelSpaceId()));
  }
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_Pick10000Points(benchmark::State& state) {
  MixedDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  duvrak::db::SpatialIndex& index = drawing.database().spatialIndex();
  const AcDbObjectId space = drawing.database().modelSpaceId();
  // Called before the timed loop, so whatever this first query does to the database's index is not
  // counted in the picks.
  index.entityCount(space);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0.0, drawing.side());
  std::size_t found = 0;
  for (auto _ : state) {
    for (int pick = 0; pick < 10000; ++pick) {
      found += index.entitiesNear(space, {place(random), place(random)}, 0.5).size();
    }
  }
  // The mean over all iterations: two iterations finding 6,000 entities in total give 6,000 /
  // 20,000 = 0.3 per pick.
  state.counters["found_per_pick"] = static_cast<double>(found) / (10000.0 * static_cast<double>(state.iterations()));
  state.counters["peak_MB"] = peakMegabytes();
}

void selectWindows(benchmark::State& state, bool crossing) {
  MixedDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  duvrak::db::SpatialIndex& index = drawing.database().spatialIndex();
  const AcDbObjectId space = drawing.database().modelSpaceId();
  index.entityCount(space);
  std::mt19937 random(13);
  std::uniform_real_distribution<double> place(0.0, drawing.side());
  // Windows 10 to 100 units a side with their corner anywhere in the square, so they may reach up
  // to 100 units past the drawing's edge.
  std::uniform_real_distribution<double> size(10.0, 100.0);
  std::size_t found = 0;
  for (auto _ : state) {
    for (int window = 0; window < 1000; ++window) {
      const AcGePoint2d corner(place(random), place(random));
      const AcGePoint2d other(corner.x + size(random), corner.y + size(random));
      found +=
          (crossing ? index.entitiesCrossing(space, corner, other) : index.entitiesInside(space, corner, other)).size();
    }
  }
  state.counters["found_per_window"] = static_cast<double>(found) / (1000.0 * static_cast<double>(state.iterations()));
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_Select1000Windows(benchmark::State& state) { selectWindows(state, false); }
void BM_Select1000Crossings(benchmark::State& state) { selectWindows(state, true); }

// Moving 1,000 entities and picking once: the index follows the edits incrementally.
void BM_Move1000EntitiesThenPick(benchmark::State& state) {
  MixedDrawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  AcDbDatabase& database = drawing.database();
  duvrak::db::SpatialIndex& index = database.spatialIndex();
  const AcDbObjectId space = database.modelSpaceId();
  index.entityCount(space);
  AcDbBlockTableRecord* block = nullptr;
  acdbOpenObject(block, space, AcDb::kForRead);
  // The model-space ids are gathered once; each move picks one uniformly, so an entity may be
  // moved several times.
  const std::vector<AcDbObjectId> ids = block->entityIds();
  block->close();
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> which(0, ids.size() - 1);
  for (auto _ : state) {
    for (int moved = 0; moved < 1000; ++moved) {
      AcDbEntity* entity = nullptr;
      // An entity that fails to open for write is skipped, and that move is not made.
      if (acdbOpenAcDbEntity(entity, ids[which(random)], AcDb::kForWrite) != Acad::eOk) continue;
      // The moves stay in the shared drawing, so across iterations entities drift further by (1,
      // −1) each time.
      entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1.0, -1.0, 0.0)));
      entity->close();
    }
    // One pick at the centre after the edits, so its cost includes bringing the index up to date
    // with them.
    benchmark::DoNotOptimize(index.entitiesNear(space, {drawing.side() / 2, drawing.side() / 2}, 0.5));
  }
}

BENCHMARK(BM_CreateEntities)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildIndex)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick10000Points)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select1000Windows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select1000Crossings)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move1000EntitiesThenPick)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
