// The measure of a polygonal zone whose hatch has many islands: one outer square holding a grid of
// square islands, each a polyline loop of four vertices. Build, orient, area and perimeter, as the
// zone information and the exports run them; the nesting of the rings is found by a sweep, so the
// cost grows about linearly with the islands.
#include <benchmark/benchmark.h>

#include <cmath>

#include "HatchPolygon.h"
#include "dbhatch.h"

namespace {

void appendSquare(AcDbHatch& hatch, double x, double y, double side) {
  AcGePoint2dArray vertices;
  vertices.append(AcGePoint2d(x, y));
  vertices.append(AcGePoint2d(x + side, y));
  vertices.append(AcGePoint2d(x + side, y + side));
  vertices.append(AcGePoint2d(x, y + side));
  hatch.appendLoop(AcDbHatch::kPolyline, vertices, AcGeDoubleArray());
}

void BM_HatchPolygonWithIslands(benchmark::State& state) {
  const int islands = static_cast<int>(state.range(0));
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(islands))));
  AcDbHatch hatch;
  appendSquare(hatch, 0, 0, 10.0 * perRow + 10);
  for (int island = 0; island < islands; ++island) {
    appendSquare(hatch, 10.0 * (island % perRow) + 5, 10.0 * (island / perRow) + 5, 5);
  }
  HatchPolygon polygon;
  CString errorText;
  for (auto _ : state) {
    polygon.clear();
    polygon.build(&hatch, errorText);
    polygon.orient();
    benchmark::DoNotOptimize(polygon.area());
    benchmark::DoNotOptimize(polygon.perimeter());
  }
  state.SetComplexityN(islands);
}
BENCHMARK(BM_HatchPolygonWithIslands)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

}  // namespace
