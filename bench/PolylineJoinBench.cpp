// The polyline join (joinCurves) of 1,000, 10,000 and 100,000 line segments, with a host
// in-process: "chains" are contour pieces of ten segments each, drawn in order; "one_chain" is a
// single open chain whose segments are drawn in random order, so that the polyline grows at both
// ends. Counters: segment_us, the mean time per segment; polylines, the curves left; peak_MB, the
// process's peak memory so far. The time per segment should not grow with the drawing: the curves
// touching an end are found through an index of end points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "BenchHost.h"
#include "PeakMemory.h"
#include "PolylineJoin.h"
#include "ScriptedInput.h"
#include "acedselection.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbsymtb.h"

namespace {

constexpr int kChainLength = 10;

// Segment `index` of the drawing: chains of ten side by side, or one zigzag chain.
AcDbLine* segment(int index, bool oneChain) {
  if (oneChain) {
    const double y0 = (index % 2) * 1.0, y1 = ((index + 1) % 2) * 1.0;
    return new AcDbLine(AcGePoint3d(index, y0, 0), AcGePoint3d(index + 1, y1, 0));
  }
  const int chain = index / kChainLength, step = index % kChainLength;
  const double x = (chain % 1000) * 20.0, y = (chain / 1000) * 5.0;
  return new AcDbLine(AcGePoint3d(x + step, y + (step % 2), 0), AcGePoint3d(x + step + 1, y + ((step + 1) % 2), 0));
}

void drawSegments(AcDbDatabase& database, int count, bool oneChain) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  if (oneChain) std::shuffle(order.begin(), order.end(), std::mt19937(7));
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
  for (int index : order) {
    std::unique_ptr<AcDbLine> line(segment(index, oneChain));
    if (space->appendAcDbEntity(line.get()) == Acad::eOk) line.release()->close();
  }
}

void joinSegments(benchmark::State& state, bool oneChain) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    drawSegments(host.database(), count, oneChain);
    const duvrak::test::ScriptedInput noBreak{};
    ads_name set;
    acedSSGet(L"_X", nullptr, nullptr, nullptr, set);
    AcDbObjectIdArray remaining;
    const auto start = std::chrono::steady_clock::now();
    joinCurves(set, remaining, true);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    acedSSFree(set);
    state.SetIterationTime(elapsed);
    state.counters["segment_us"] = elapsed * 1e6 / count;
    state.counters["polylines"] = remaining.length();
    state.counters["peak_MB"] = peakMegabytes();
  }
}

void BM_JoinChains(benchmark::State& state) { joinSegments(state, false); }
void BM_JoinOneShuffledChain(benchmark::State& state) { joinSegments(state, true); }

BENCHMARK(BM_JoinChains)
    ->ArgName("segments")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinOneShuffledChain)
    ->ArgName("segments")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
