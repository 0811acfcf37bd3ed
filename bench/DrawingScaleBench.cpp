// The rescaling of every zone of a drawing to a new drawing scale (zavtReimpostaScala) on drawings
// of 1,000, 10,000 and 100,000 zones, with a host in-process and a zone database beside the host:
// half point zones (a block reference) and half linear zones (a polyline), their codes spread over
// twenty rows of the zone table. Counters: zone_us, the mean time per zone; rescaled, the zones
// that got their new size; peak_MB, the process's peak memory so far. The time per zone should not
// grow with the drawing: each zone is opened once and each code looked up once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchHost.h"
#include "BenchZoneDatabase.h"
#include "DrawingScaleCommand.h"
#include "PeakMemory.h"
#include "ZoneEntities.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"
#include "dbsymtb.h"
#include "duvrak/ComClasses.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"
#include "msado15.h"

namespace {

constexpr int kCodes = 20;

std::wstring pointCode(int zone) { return duvrak::formatWideV(L"N%d", zone % kCodes); }
std::wstring linearCode(int zone) { return duvrak::formatWideV(L"L%d", zone % kCodes); }

// The zone table ZNT with the codes N0.. and L0.., in the host's own folder.
void makeZoneDatabase(const BenchHost& host) {
  makeBenchZoneDatabase(
      host,
      "CREATE TABLE ZNT (Zona TEXT, Descrizione TEXT, Shape TEXT, Sistema TEXT, NomeBlocco TEXT, "
      "ScalaBlocco REAL, ScalaBloccoU REAL, ColoreBlocco TEXT, TipoLinea TEXT, TipoLineaSpessore REAL, "
      "TipoLineaScala REAL, TipoLineaColore TEXT, TipoLineaScalaU REAL, PAT1 TEXT, PAT2 TEXT, PAT3 TEXT, "
      "PAT4 TEXT, PAT5 TEXT)",
      kCodes, [](int code) {
        return "INSERT INTO ZNT (Zona, NomeBlocco, ScalaBlocco, ScalaBloccoU, TipoLineaScala) VALUES ('N" +
               std::to_string(code) + "', 'CROCE', 1.5, 2, NULL), ('L" + std::to_string(code) +
               "', NULL, NULL, NULL, 3)";
      });
}

// `zones` zones side by side, every second one a point zone.
void drawZones(AcDbDatabase& database, int zones) {
  AcDbBlockTable* table = nullptr;
  database.getBlockTable(table, AcDb::kForWrite);
  auto block = std::make_unique<AcDbBlockTableRecord>();
  block->setName(L"CROCE");
  AcDbObjectId blockId;
  if (table->add(blockId, block.get()) == Acad::eOk) block.release()->close();
  table->close();

  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
  for (int zone = 0; zone < zones; ++zone) {
    const double x = (zone % 1000) * 10.0;
    const double y = (zone / 1000) * 10.0;
    std::unique_ptr<AcDbEntity> entity;
    if (zone % 2 == 0) {
      entity = std::make_unique<AcDbBlockReference>(AcGePoint3d(x, y, 0), blockId);
      zavtAppendXD(entity.get(), L"RETI", pointCode(zone).c_str());
    } else {
      auto polyline = std::make_unique<AcDbPolyline>();
      polyline->addVertexAt(0, AcGePoint2d(x, y));
      polyline->addVertexAt(1, AcGePoint2d(x + 8.0, y));
      entity = std::move(polyline);
      zavtAppendXD(entity.get(), L"VIABILITA", linearCode(zone).c_str());
    }
    if (space->appendAcDbEntity(entity.get()) == Acad::eOk) entity.release()->close();
  }
}

// The zones whose size the rescaling set: point blocks at 1.5 x 2 x 0.5, curves at 3 x 0.5.
int rescaledZones(AcDbDatabase& database) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
  int rescaled = 0;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
      rescaled += reference->scaleFactors().sx == 1.5 ? 1 : 0;
    } else {
      rescaled += entity->linetypeScale() == 1.5 ? 1 : 0;
    }
  }
  return rescaled;
}

void BM_RescaleZones(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    makeZoneDatabase(host);
    drawZones(host.database(), zones);
    const duvrak::TranscriptCapture quiet;
    const auto start = std::chrono::steady_clock::now();
    zavtReimpostaScala(L"ZNT", 1000.0);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    state.counters["zone_us"] = elapsed * 1e6 / zones;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["rescaled"] = rescaledZones(host.database());
  }
}

BENCHMARK(BM_RescaleZones)
    ->ArgName("zones")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
