// The shapefile export on zoned plans of 1,000, 10,000 and 100,000 polygonal zones (a main hatch of
// one square loop, its outline and a centroid block with an attribute, codes spread over twenty
// rows of the zone table), with a host in-process: what WS does once the folder is chosen (the
// themes loaded and scanned, the set written in the run's private folder, put in place). Beside it, in
// the same run, GDAL's ogr2ogr turns the hatches of the very same plan, saved as DXF, into a
// shapefile, as a child process. Counters: ws_ms and ogr2ogr_ms (wall-clock) and their ratio,
// ws_cpu_ms and ogr2ogr_cpu_ms (processor time, steadier on a busy machine) and theirs, the
// export's time per zone (zone_us, which should not grow with the plan), peak_MB of this process
// (before the export: base_MB), and ogr2ogr_peak_MB of the child and the polygons it wrote
// (ogr2ogr_features, which must equal the zones). Run each size in a process of its own for the
// memory figures: --benchmark_filter='BM_WriteShape/zones:10000/'.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <shapefil.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchZoneDatabase.h"
#include "BenchZones.h"
#include "DocData.h"
#include "DvDictionaries.h"
#include "PeakMemory.h"
#include "Tematismi.h"
#include "ZoneEntities.h"
#include "dbents.h"
#include "dbhatch.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/ComClasses.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"
#include "export/ShapeExport.h"
#include "export/ShapeSetPlacement.h"
#include "msado15.h"

namespace {

constexpr int kCodes = 20;

void makeZoneDatabase(const BenchHost& host) {
  makeBenchZoneDatabase(host, "CREATE TABLE ZNT (Zona TEXT, Descrizione TEXT, NomeBlocco TEXT, AttReq INTEGER)", kCodes,
                        [](int code) {
                          return "INSERT INTO ZNT VALUES ('P" + std::to_string(code) + "', 'Area', 'CENTROIDE', 1)";
                        });
}

AcDbObjectId addCentroidBlock(AcDbDatabase& database) {
  AcDbBlockTable* table = nullptr;
  database.getBlockTable(table, AcDb::kForWrite);
  auto block = std::make_unique<AcDbBlockTableRecord>();
  block->setName(L"CENTROIDE");
  AcDbObjectId blockId;
  if (table->add(blockId, block.get()) == Acad::eOk) {
    auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(1, 0, 0), L"-", L"CODICE", L"Codice");
    if (block->appendAcDbEntity(definition.get()) == Acad::eOk) definition.release()->close();
    block.release()->close();
  }
  table->close();
  return blockId;
}

void drawZones(AcDbDatabase& database, int zones) {
  const AcDbObjectId centroid = addCentroidBlock(database);
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
  for (int zone = 0; zone < zones; ++zone) {
    const double x = (zone % 1000) * 10.0;
    const double y = (zone / 1000) * 10.0;
    const std::wstring code = duvrak::formatWideV(L"P%d", zone % kCodes);
    drawBenchPolygonalZone(*space.object(), x, y, L"USO_SUOLO", code.c_str(), centroid);
  }
}

// The processor time of a resource usage (user and system), in seconds.
double processorSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double processorSecondsOfSelf() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return processorSeconds(usage);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What WS does after the folder chooser. The number of zones written, or -1 on an error.
int exportZones(LPCTSTR folder) {
  AcArray<ZoneError> errors;
  Tematismi themes;
  if (!themes.load(L"ZNT") || !themes.scan(errors)) return -1;
  ShapeSetPlacement placement;
  CString failed;
  if (placement.begin(folder, 0, failed) != ERROR_SUCCESS) return -1;
  CStringArray written;
  int zones = 0;
  for (const Tematismi::CPair* theme = themes.PGetFirstAssoc(); theme != nullptr; theme = themes.PGetNextAssoc(theme)) {
    writeThemeShape(placement, folder, theme->key, SHPT_POLYGON, theme->value.hatches, themes.datiZone, written,
                    errors);
    zones += theme->value.hatches.length();
  }
  if (!errors.isEmpty() || placement.place(written, failed) != ERROR_SUCCESS) return -1;
  return zones;
}

struct ChildRun {
  bool ran = false;
  double seconds = 0;
  double processorSeconds = 0;
  double peakMegabytes = 0;
  int features = 0;  // in the shapefile it wrote
};

// ogr2ogr turning the hatches of the DXF file into a shapefile in the folder.
ChildRun runOgr2ogr(const std::filesystem::path& dxf, const std::filesystem::path& folder) {
  std::vector<std::string> words = {"ogr2ogr",
                                    "-f",
                                    "ESRI Shapefile",
                                    (folder / "hatches.shp").string(),
                                    dxf.string(),
                                    "-where",
                                    "SubClasses LIKE '%Hatch%'",
                                    "-nlt",
                                    "POLYGON"};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "ogr2ogr", &actions, nullptr, arguments.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      run.ran = true;
      run.seconds = secondsSince(start);
      run.processorSeconds = processorSeconds(usage);
      run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
  }
  if (SHPHandle written = SHPOpen((folder / "hatches.shp").c_str(), "rb")) {
    SHPGetInfo(written, &run.features, nullptr, nullptr, nullptr);
    SHPClose(written);
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void BM_WriteShape(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    makeZoneDatabase(host);
    drawZones(host.database(), zones);
    host.prefix().makeFolder("drive_c/Shape");
    host.prefix().makeFolder("drive_c/Ogr");
    const duvrak::TranscriptCapture quiet;
    const double baseMegabytes = peakMegabytes();

    const auto start = std::chrono::steady_clock::now();
    const double processorAtStart = processorSecondsOfSelf();
    const int written = exportZones(L"C:\\Shape");
    const double exportSeconds = secondsSince(start);
    const double exportProcessorSeconds = processorSecondsOfSelf() - processorAtStart;
    const double exportPeak = peakMegabytes();
    if (written != zones) {
      state.SkipWithError("the export failed");
      return;
    }
    state.SetIterationTime(exportSeconds);

    host.database().saveAs(L"C:\\Lavori\\plan.dxf");
    const ChildRun ogr = runOgr2ogr(host.prefix().driveC() / "Lavori" / "plan.dxf", host.prefix().driveC() / "Ogr");
    state.counters["ws_ms"] = exportSeconds * 1e3;
    state.counters["ws_cpu_ms"] = exportProcessorSeconds * 1e3;
    state.counters["zone_us"] = exportSeconds * 1e6 / zones;
    state.counters["base_MB"] = baseMegabytes;
    state.counters["peak_MB"] = exportPeak;
    if (ogr.ran) {
      state.counters["ogr2ogr_ms"] = ogr.seconds * 1e3;
      state.counters["ogr2ogr_cpu_ms"] = ogr.processorSeconds * 1e3;
      state.counters["cpu_ws_per_ogr2ogr"] = exportProcessorSeconds / ogr.processorSeconds;
      state.counters["ogr2ogr_peak_MB"] = ogr.peakMegabytes;
      state.counters["ogr2ogr_features"] = ogr.features;
      state.counters["ws_per_ogr2ogr"] = exportSeconds / ogr.seconds;
    }
  }
}

BENCHMARK(BM_WriteShape)
    ->ArgName("zones")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
