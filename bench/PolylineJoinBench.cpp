// The polyline join (joinCurves) of line segments, with a host in-process: "chains" are contour
// pieces of ten segments each, drawn in order (1,000 to 100,000 segments); "far_chains" the same
// a thousand kilometres away in millimetres, where neighbouring coordinates lie further apart than
// the tolerance; "one_chain" is a single open chain whose segments are drawn in random order, so
// that the polyline grows at both ends; "duplicates" are 25,000 to 200,000 copies of the ten
// segments of one chain drawn over one another, so that every end meets thousands of others.
// Counters: segment_us, the mean time per segment; polylines, the curves left; peak_MB, the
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
constexpr double kFarOffset = 1.0e9;

enum class Layout { Chains, FarChains, OneChain, Duplicates };

// Segment `index` of the drawing: a zigzag step of a chain of ten, of a chain among others side
// by side, of the one long chain, or of the one chain drawn again and again.
AcDbLine* segment(int index, Layout layout) {
  if (layout == Layout::OneChain) {
    const double y0 = (index % 2) * 1.0, y1 = ((index + 1) % 2) * 1.0;
    return new AcDbLine(AcGePoint3d(index, y0, 0), AcGePoint3d(index + 1, y1, 0));
  }
  const int chain = layout == Layout::Duplicates ? 0 : index / kChainLength, step = index % kChainLength;
  const double offset = layout == Layout::FarChains ? kFarOffset : 0.0;
  const double x = offset + (chain % 1000) * 20.0, y = offset + (chain / 1000) * 5.0;
  return new AcDbLine(AcGePoint3d(x + step, y + (step % 2), 0), AcGePoint3d(x + step + 1, y + ((step + 1) % 2), 0));
}

void drawSegments(AcDbDatabase& database, int count, Layout layout) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  if (layout == Layout::OneChain) std::shuffle(order.begin(), order.end(), std::mt19937(7));
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
  for (int index : order) {
    std::unique_ptr<AcDbLine> line(segment(index, layout));
    if (space->appendAcDbEntity(line.get()) == Acad::eOk) line.release()->close();
  }
}

void joinSegments(benchmark::State& state, Layout layout) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    drawSegments(host.database(), count, layout);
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

void BM_JoinChains(benchmark::State& state) { joinSegments(state, Layout::Chains); }
void BM_JoinFarChains(benchmark::State& state) { joinSegments(state, Layout::FarChains); }
void BM_JoinOneShuffledChain(benchmark::State& state) { joinSegments(state, Layout::OneChain); }
void BM_JoinDuplicates(benchmark::State& state) { joinSegments(state, Layout::Duplicates); }

// Each size is joined once, timed by the join alone.
void joinedOnce(benchmark::internal::Benchmark* run) {
  run->ArgName("segments")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_JoinChains)->Apply(joinedOnce)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_JoinFarChains)->Apply(joinedOnce)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_JoinOneShuffledChain)->Apply(joinedOnce)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_JoinDuplicates)->Apply(joinedOnce)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000);

}  // namespace
