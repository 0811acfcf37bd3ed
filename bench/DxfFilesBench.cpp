// Saving and opening DXF files of 10,000 and 100,000 mixed entities: lines, light-weight
// polylines, hatches with an island, block references with an attribute and texts, a tenth of
// them with Xdata. The time per entity should stay flat from one size to the other. Opening
// files of 1,000, 10,000 and 100,000 layers (BM_OpenLayersDxf), and of as many block
// definitions of a circle each (BM_OpenBlocksDxf): the time per record should stay flat too.
//
// Every operation runs once per process (bench/run-dxf-bench starts one process per operation
// and size), so no size runs on memory warmed by another. Each reports, from getrusage, the
// processor time of the operation (cpu_ms), the process's peak memory before it (base_MB) and
// after it (peak_MB), and the file's size. BM_OgrinfoDxf times `ogrinfo -al -so` (GDAL) on the
// very same file as a reference reader: its processor time and peak memory as a child process.
// The files stay in the temporary folder (duvrak_bench_<count>.dxf, duvrak_bench_layers_<count>.dxf,
// duvrak_bench_blocks_<count>.dxf); an open or ogrinfo run writes the file first, from a child
// process, when it is missing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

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

double megabytesOf(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

double millisecondsOf(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Processor time, user and system, used so far by this process (or by its waited-for children).
double processorMilliseconds(const rusage& usage) {
  return millisecondsOf(usage.ru_utime) + millisecondsOf(usage.ru_stime);
}

rusage usageOfSelf() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

// What a benchmark file is made of.
enum class FileContent { kEntities, kLayers, kBlocks };

std::filesystem::path benchFilePath(int count, FileContent content = FileContent::kEntities) {
  const char* kind = content == FileContent::kLayers ? "layers_" : content == FileContent::kBlocks ? "blocks_" : "";
  return std::filesystem::temp_directory_path() /
         ("duvrak_bench_" + std::string(kind) + std::to_string(count) + ".dxf");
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
    auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(1.2, 0, 0), L"0", kAttributeTag, L"Numero",
                                                                AcDbObjectId::kNull);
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
      case 0: entity = std::make_unique<AcDbLine>(at, at + AcGeVector3d(extent, extent / 3, 0)); break;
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
      case 2: entity = makeHatch({at.x, at.y}, extent); break;
      case 3: entity = std::make_unique<AcDbBlockReference>(at, mSymbolId); break;
      default:
        entity = std::make_unique<AcDbText>(at, (L"Testo " + std::to_wstring(made)).c_str(), AcDbObjectId::kNull,
                                            extent / 4);
    }
    if (space.appendAcDbEntity(entity.get()) != Acad::eOk) return;
    AcDbEntity* added = entity.release();
    if (auto* reference = AcDbBlockReference::cast(added)) addAttribute(*reference, made);
    if (withXdata) {
      const ads_point where = {at.x, at.y, at.z};
      const duvrak::ResbufChain xdata(acutBuildList(1001, kApplication, 1000, L"zona A", 1070, made % 100, 1071, made,
                                                    1040, extent, 1010, where, RTNONE));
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

// A drawing of `count` layers, or of `count` block definitions of a circle each (one reference
// to each in model space, so that every definition is in use).
class TableDrawing {
 public:
  TableDrawing(int count, FileContent content) {
    acdbHostApplicationServices()->setWorkingDatabase(&mDatabase);
    if (content == FileContent::kLayers) {
      AcDbLayerTable* table = nullptr;
      mDatabase.getLayerTable(table, AcDb::kForWrite);
      for (int made = 0; made < count; ++made) {
        auto layer = std::make_unique<AcDbLayerTableRecord>();
        layer->setName((L"ZV_Z" + std::to_wstring(made) + L"_B_P").c_str());
        if (table->add(layer.get()) == Acad::eOk) layer.release()->close();
      }
      table->close();
      return;
    }
    AcDbBlockTable* table = nullptr;
    mDatabase.getBlockTable(table, AcDb::kForWrite);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, mDatabase.modelSpaceId(), AcDb::kForWrite);
    for (int made = 0; made < count; ++made) {
      auto block = std::make_unique<AcDbBlockTableRecord>();
      block->setName((L"SIMBOLO_" + std::to_wstring(made)).c_str());
      AcDbObjectId blockId;
      if (table->add(blockId, block.get()) != Acad::eOk) continue;
      auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
      if (block->appendAcDbEntity(circle.get()) == Acad::eOk) circle.release()->close();
      block.release()->close();
      auto reference =
          std::make_unique<AcDbBlockReference>(AcGePoint3d(made % 1000 * 3.0, made / 1000 * 3.0, 0), blockId);
      if (space->appendAcDbEntity(reference.get()) == Acad::eOk) reference.release()->close();
    }
    space->close();
    table->close();
  }
  ~TableDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbDatabase& database() { return mDatabase; }

 private:
  AcDbDatabase mDatabase;
};

// Writes the drawing; an empty string, or the reason it could not.
std::string saveDrawing(AcDbDatabase& database, const std::filesystem::path& path) {
  std::wstring message;
  if (duvrak::writeDxfFile(&database, path.wstring().c_str(), &message) == Acad::eOk) return {};
  return "writeDxfFile: " + duvrak::toUtf8(message);
}

// The exit status of a waited-for child, or the reason it failed; its resource usage in `usage`.
std::string waitForChild(pid_t child, const std::string& what, rusage& usage) {
  int status = 0;
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return what + ": wait4: " + std::strerror(errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return what + " failed (status " + std::to_string(status) + ")";
}

// Makes the file of `count` entities (or layers, or block definitions) when it is missing. The
// drawing is made and written in a child process, so its memory never shows in this process's
// peak. The failure reason otherwise.
std::string prepareFileOf(int count, FileContent content = FileContent::kEntities) {
  const std::filesystem::path path = benchFilePath(count, content);
  if (std::filesystem::exists(path)) return {};
  const pid_t child = fork();
  if (child < 0) return std::string("fork: ") + std::strerror(errno);
  if (child == 0) {
    if (content == FileContent::kEntities) {
      DxfDrawing drawing(count);
      _exit(saveDrawing(drawing.database(), path).empty() ? 0 : 1);
    }
    TableDrawing drawing(count, content);
    _exit(saveDrawing(drawing.database(), path).empty() ? 0 : 1);
  }
  rusage usage{};
  return waitForChild(child, "writing " + path.string(), usage);
}

// One measured operation: processor time and the peak memory before and after it.
struct Measure {
  double milliseconds = 0;
  double baseMegabytes = 0;
  double peakMegabytes = 0;
};

void report(benchmark::State& state, const Measure& measure, const std::filesystem::path& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  state.counters["file_MB"] = error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["cpu_ms"] = measure.milliseconds;
  state.counters["base_MB"] = measure.baseMegabytes;
  state.counters["peak_MB"] = measure.peakMegabytes;
  state.counters["us_per_entity"] = measure.milliseconds * 1e3 / static_cast<double>(state.range(0));
}

// Runs `operation` once inside the benchmark's loop and measures it with getrusage; the failure
// reason of the operation, if any, skips the benchmark.
template <typename Operation>
void measureOnce(benchmark::State& state, const std::filesystem::path& path, Operation&& operation) {
  Measure measure;
  for (auto _ : state) {
    const rusage before = usageOfSelf();
    const std::string failure = operation();
    const rusage after = usageOfSelf();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    measure = {processorMilliseconds(after) - processorMilliseconds(before), megabytesOf(before.ru_maxrss),
               megabytesOf(after.ru_maxrss)};
  }
  report(state, measure, path);
}

void BM_SaveDxf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DxfDrawing drawing(count);
  const std::filesystem::path path = benchFilePath(count);
  measureOnce(state, path, [&] { return saveDrawing(drawing.database(), path); });
}

// Opens the file of `count` entities, layers or block definitions.
void openFile(benchmark::State& state, FileContent content) {
  const int count = static_cast<int>(state.range(0));
  if (const std::string failure = prepareFileOf(count, content); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  const std::filesystem::path path = benchFilePath(count, content);
  // The database lives on after the measure: its freeing is not part of the open.
  std::unique_ptr<AcDbDatabase> database;
  measureOnce(state, path, [&]() -> std::string {
    database = std::make_unique<AcDbDatabase>(false);
    std::wstring message;
    if (duvrak::readDxfFile(database.get(), path.wstring().c_str(), &message) == Acad::eOk) return {};
    return "readDxfFile: " + duvrak::toUtf8(message);
  });
}

void BM_OpenDxf(benchmark::State& state) { openFile(state, FileContent::kEntities); }
void BM_OpenLayersDxf(benchmark::State& state) { openFile(state, FileContent::kLayers); }
void BM_OpenBlocksDxf(benchmark::State& state) { openFile(state, FileContent::kBlocks); }

// `ogrinfo -al -so <file>` as a child process, its output thrown away: its own processor time
// and peak memory, from wait4. Skipped with a note when ogrinfo is not installed.
void BM_OgrinfoDxf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (const std::string failure = prepareFileOf(count); !failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  const std::filesystem::path path = benchFilePath(count);
  std::string program = "ogrinfo", all = "-al", summary = "-so", file = path.string();
  std::vector<char*> arguments = {program.data(), all.data(), summary.data(), file.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Measure measure;
  std::string failure;
  for (auto _ : state) {
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
        error != 0) {
      failure = error == ENOENT ? "ogrinfo not installed (Debian package gdal-bin): column skipped"
                                : std::string("posix_spawnp ogrinfo: ") + std::strerror(error);
      break;
    }
    rusage usage{};
    failure = waitForChild(child, "ogrinfo", usage);
    if (!failure.empty()) break;
    measure = {processorMilliseconds(usage), 0.0, megabytesOf(usage.ru_maxrss)};
  }
  posix_spawn_file_actions_destroy(&actions);
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  report(state, measure, path);
}

// One iteration each: a first run in a fresh process is what a user's open or save is.
BENCHMARK(BM_SaveDxf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDxf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrinfoDxf)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLayersDxf)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBlocksDxf)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
