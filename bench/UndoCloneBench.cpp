// Deep clone of 10,000 and 100,000 lines, and undo of a group of as many changes; the time per
// entity should stay flat from one size to the other. Each benchmark reports the process's peak
// memory so far.
#include <benchmark/benchmark.h>

#include <memory>

#include "PeakMemory.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbidmap.h"
#include "dbsymtb.h"
#include "duvrak/UndoJournal.h"

namespace {

// A drawing of `count` lines in model space, made outside the journal.
class LineDrawing {
 public:
  // Draws count vertical unit lines, line i from (i, 0) to (i, 1), with the journal off so that
  // making them records no undo steps.
  explicit LineDrawing(int count) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    mDatabase.undoJournal().setEnabled(false);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, mDatabase.modelSpaceId(), AcDb::kForWrite);
    for (int index = 0; index < count; ++index) {
      auto line = std::make_unique<AcDbLine>(AcGePoint3d(index, 0, 0), AcGePoint3d(index, 1, 0));
      AcDbObjectId id;
      space->appendAcDbEntity(id, line.get());
      // The database owns the line once appended, so the pointer is released before closing it.
      line.release()->close();
      mIds.append(id);
    }
    space->close();
    // Turned back on so that the benchmarks' own changes are journaled.
    mDatabase.undoJournal().setEnabled(true);
  }
  ~LineDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbDatabase& database() { return mDatabase; }
  const AcDbObjectIdArray& ids() const { return mIds; }

 private:
  AcDbDatabase mDatabase;
  AcDbObjectIdArray mIds;
};

void BM_DeepClone(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Building and destroying the drawing are paused, so only the deep clone of its lines is
    // timed.
    state.PauseTiming();
    auto drawing = std::make_unique<LineDrawing>(count);
    state.ResumeTiming();
    AcDbIdMapping map;
    // The lines are cloned into the same model space, and the mapping gets one pair per cloned
    // object.
    drawing->database().deepCloneObjects(drawing->ids(), drawing->database().modelSpaceId(), map);
    benchmark::DoNotOptimize(map.size());
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_DeepClone)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_UndoGroup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The drawing and the group of count end-point edits are made untimed; only undoing that one
    // group is measured.
    state.PauseTiming();
    auto drawing = std::make_unique<LineDrawing>(count);
    duvrak::db::UndoJournal& journal = drawing->database().undoJournal();
    journal.beginGroup(L"MOVE");
    for (const AcDbObjectId& id : drawing->ids()) {
      AcDbLine* line = nullptr;
      acdbOpenObject(line, id, AcDb::kForWrite);
      line->setEndPoint(AcGePoint3d(0, 2, 0));
      line->close();
    }
    journal.endGroup();
    state.ResumeTiming();
    journal.undoSteps(1);
    state.PauseTiming();
    drawing.reset();
    state.ResumeTiming();
  }
  // Items per iteration equal the lines, so the reported rate is per entity and comparable across
  // both sizes.
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_UndoGroup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
