// Saving and opening DXF files of 10,000 and 100,000 mixed entities: lines, light-weight
// polylines, hatches with an island, block references with an attribute and texts, a tenth of
// them with Xdata. The time per entity should stay flat from one size to the other. Each
// benchmark reports the process's peak memory so far (run one size per process for a clean
// figure) and the file's size. The files are left in the temporary folder
// (duvrak_bench_<count>.dxf) so other readers can be timed on the very same drawing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "acutads.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbmain.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/DxfFiles.h"
#include "duvrak/ResultBufferValue.h"
#include "duvrak/Utf.h"

namespace {

constexpr double kDensitySide = 10.0;  // drawing units of side per entity of a row
constexpr const ACHAR* kApplication = L"DUVRAK_BENCH";
constexpr const ACHAR* kSymbolName = L"TARGA";
constexpr const ACHAR* kAttributeTag = L"NUMERO";

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::filesystem::path benchFilePath(int count) {
  return std::filesystem::temp_directory_path() / ("duvrak_bench_" + std::to_string(count) + ".dxf");
}

AcGePoint2dArray squareOf(const AcGePoint2d& corner, double side) {
  AcGePoint2dArray vertices;
  vertices.append(corner);
  vertices.append(AcGePoint2d(corner.x + side, corner.y));
  vertices.append(AcGePoint2d(corner.x + side, corner.y + side));
  vertices.append(AcGePoint2d(corner.x, corner.y + side));
  return vertices;
}

// A drawing of `count` mixed entities in model space, five kinds in turn; the drawing grows in
// area with its entity count (same density).
class DxfDrawing {
 public:
  explicit DxfDrawing(int count) : mSide(kDensitySide * std::sqrt(static_cast<double>(count))) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    acdbRegApp(kApplication);
    makeSymbol();
    std::mt19937 random(7);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, mDatabase.modelSpaceId(), AcDb::kForWrite);
    for (int made = 0; made < count; ++made) {
      // One entity in ten has Xdata, on a kind that moves along from one ten to the next.
      addEntity(*space, random, made, made % 10 == (made / 10) % 10);
    }
    space->close();
  }
  ~DxfDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbDatabase& database() { return mDatabase; }

 private:
  // A block of a circle and a numbered attribute definition.
  void makeSymbol() {
    AcDbBlockTable* table = nullptr;
    mDatabase.getBlockTable(table, AcDb::kForWrite);
    auto* symbol = new AcDbBlockTableRecord();
    symbol->setName(kSymbolName);
    table->add(mSymbolId, symbol);
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    symbol->appendAcDbEntity(circle.get());
    circle.release()->close();
    auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(1.2, 0, 0), L"0", kAttributeTag,
                                                                L"Numero", AcDbObjectId::kNull);
    definition->setHeight(0.5);
    symbol->appendAcDbEntity(definition.get());
    definition.release()->close();
    symbol->close();
    table->close();
  }

  void addEntity(AcDbBlockTableRecord& space, std::mt19937& random, int made, bool withXdata) {
    std::uniform_real_distribution<double> place(0.0, mSide);
    std::uniform_real_distribution<double> size(0.5, 8.0);
    const AcGePoint3d at(place(random), place(random), 0);
    const double extent = size(random);
    std::unique_ptr<AcDbEntity> entity;
    switch (made % 5) {
      case 0:
        entity = std::make_unique<AcDbLine>(at, at + AcGeVector3d(extent, extent / 3, 0));
        break;
      case 1: {
        auto polyline = std::make_unique<AcDbPolyline>();
        polyline->addVertexAt(0, {at.x, at.y}, 0.4);
        polyline->addVertexAt(1, {at.x + extent, at.y});
        polyline->addVertexAt(2, {at.x + extent, at.y + extent});
        polyline->addVertexAt(3, {at.x, at.y + extent / 2});
        polyline->setClosed(true);
        entity = std::move(polyline);
        break;
      }
      case 2:
        entity = makeHatch({at.x, at.y}, extent);
        break;
      case 3:
        entity = std::make_unique<AcDbBlockReference>(at, mSymbolId);
        break;
      default:
        entity = std::make_unique<AcDbText>(at, (L"Testo " + std::to_wstring(made)).c_str(), AcDbObjectId::kNull,
                                            extent / 4);
    }
    if (space.appendAcDbEntity(entity.get()) != Acad::eOk) return;
    AcDbEntity* added = entity.release();
    if (auto* reference = AcDbBlockReference::cast(added)) addAttribute(*reference, made);
    if (withXdata) {
      const ads_point where = {at.x, at.y, at.z};
      const duvrak::ResbufChain xdata(acutBuildList(1001, kApplication, 1000, L"zona A", 1070, made % 100, 1071,
                                                    made, 1040, extent, 1010, where, RTNONE));
      added->setXData(xdata.get());
    }
    added->close();
  }

  // A square with a square island, hatched with a user-defined pattern.
  static std::unique_ptr<AcDbHatch> makeHatch(const AcGePoint2d& corner, double side) {
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->setPattern(AcDbHatch::kUserDefined, L"_USER");
    hatch->setPatternAngle(std::numbers::pi / 4);
    hatch->setPatternSpace(side / 8);
    const AcGeDoubleArray straight;
    hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, squareOf(corner, side), straight);
    hatch->appendLoop(AcDbHatch::kPolyline, squareOf({corner.x + side / 4, corner.y + side / 4}, side / 2), straight);
    return hatch;
  }

  void addAttribute(AcDbBlockReference& reference, int made) {
    auto attribute = std::make_unique<AcDbAttribute>(reference.position() + AcGeVector3d(1.2, 0, 0),
                                                     std::to_wstring(made).c_str(), kAttributeTag);
    attribute->setHeight(0.5);
    if (reference.appendAttribute(attribute.get()) == Acad::eOk) attribute.release()->close();
  }

  AcDbDatabase mDatabase;
  AcDbObjectId mSymbolId;
  double mSide;
};

// Writes the drawing; an empty string, or the reason it could not.
std::string saveDrawing(AcDbDatabase& database, const std::filesystem::path& path) {
  std::wstring message;
  if (duvrak::writeDxfFile(&database, path.wstring().c_str(), &message) == Acad::eOk) return {};
  return "writeDxfFile: " + duvrak::toUtf8(message);
}

// The file of each size, written once from a drawing made once; the failure reason otherwise.
const std::string& prepareFileOf(int count) {
  static std::map<int, std::string> failures;
  auto found = failures.find(count);
  if (found != failures.end()) return found->second;
  DxfDrawing drawing(count);
  return failures[count] = saveDrawing(drawing.database(), benchFilePath(count));
}

// The file's size, the peak memory so far, and the time per entity of one operation.
void reportFile(benchmark::State& state, const std::filesystem::path& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  state.counters["file_MB"] = error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["s_per_entity"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveDxf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DxfDrawing drawing(count);
  const std::filesystem::path path = benchFilePath(count);
  for (auto _ : state) {
    if (const std::string failure = saveDrawing(drawing.database(), path); !failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
  }
  reportFile(state, path);
}

void BM_OpenDxf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (const std::string& failure = prepareFileOf(count); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  const std::filesystem::path path = benchFilePath(count);
  for (auto _ : state) {
    auto database = std::make_unique<AcDbDatabase>(false);
    std::wstring message;
    if (duvrak::readDxfFile(database.get(), path.wstring().c_str(), &message) != Acad::eOk) {
      state.SkipWithError(("readDxfFile: " + duvrak::toUtf8(message)).c_str());
      return;
    }
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  reportFile(state, path);
}

BENCHMARK(BM_SaveDxf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDxf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
