// The drawing check (the themes loaded and scanned, then every zone checked as Zavotrek_CheckShape
// checks it) on plans of 1,000 and 10,000 zones, with a host in-process and a zone database and
// block drawings beside the host: half point zones (a block reference of CROCE with an attribute)
// and half polygonal zones (a main hatch, its outline and a centroid of CENTROIDE), their codes
// spread over twenty rows of the zone table. Counters: zone_us, the mean time per zone; ok, the
// zones found OK; files_read, the block drawings read from disk, which must stay 2 whatever the
// plan's size. The time per zone should not grow with the plan.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchHost.h"
#include "BenchZoneDatabase.h"
#include "BenchZones.h"
#include "BlockDrawingCatalogue.h"
#include "DocData.h"
#include "DrawingCheck.h"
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
#include "msado15.h"

namespace {

constexpr int kCodes = 20;
constexpr const wchar_t* kHostFolder = L"C:\\Program Files\\CADHost 2012\\";

void makeZoneDatabase(const BenchHost& host) {
  makeBenchZoneDatabase(host, "CREATE TABLE ZNT (Zona TEXT, Descrizione TEXT, NomeBlocco TEXT, AttReq INTEGER)", kCodes,
                        [](int code) {
                          return "INSERT INTO ZNT VALUES ('N" + std::to_string(code) + "', 'Punto', 'CROCE', 1), ('P" +
                                 std::to_string(code) + "', 'Area', 'CENTROIDE', 1)";
                        });
}

void addAttributeDefinition(AcDbBlockTableRecord& block) {
  auto definition = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(1, 0, 0), L"-", L"CODICE", L"Codice");
  if (block.appendAcDbEntity(definition.get()) == Acad::eOk) definition.release()->close();
}

// The block in the drawing and its drawing file beside the host, both with the attribute CODICE.
AcDbObjectId addBlock(AcDbDatabase& database, const wchar_t* name) {
  AcDbBlockTable* table = nullptr;
  database.getBlockTable(table, AcDb::kForWrite);
  auto block = std::make_unique<AcDbBlockTableRecord>();
  block->setName(name);
  AcDbObjectId blockId;
  if (table->add(blockId, block.get()) == Acad::eOk) {
    addAttributeDefinition(*block);
    block.release()->close();
  }
  table->close();

  AcDbDatabase drawing(true, true);
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(drawing.modelSpaceId(), AcDb::kForWrite);
    addAttributeDefinition(*space.object());
  }
  drawing.saveAs((std::wstring(kHostFolder) + name + L".dxf").c_str());
  return blockId;
}

void drawZones(AcDbDatabase& database, int zones) {
  const AcDbObjectId cross = addBlock(database, L"CROCE");
  const AcDbObjectId centroid = addBlock(database, L"CENTROIDE");
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
  for (int zone = 0; zone < zones; ++zone) {
    const double x = (zone % 1000) * 10.0;
    const double y = (zone / 1000) * 10.0;
    const std::wstring code = duvrak::formatWideV(zone % 2 == 0 ? L"N%d" : L"P%d", zone % kCodes);
    if (zone % 2 == 0) {
      auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(x, y, 0), cross);
      zavtAppendXD(reference.get(), L"RETI", code.c_str());
      AcDbObjectId id;
      if (space->appendAcDbEntity(id, reference.get()) != Acad::eOk) continue;
      appendBenchAttribute(*reference);
      reference.release()->close();
      continue;
    }
    drawBenchPolygonalZone(*space.object(), x, y, L"USO_SUOLO", code.c_str(), centroid);
  }
}

void BM_CheckShape(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    makeZoneDatabase(host);
    drawZones(host.database(), zones);
    const duvrak::TranscriptCapture quiet;
    AcArray<ZoneError> errors;
    BlockDrawingCatalogue drawings;
    long ok = 0;
    const auto start = std::chrono::steady_clock::now();
    Tematismi themes;
    themes.load(L"ZNT");
    themes.scan(errors);
    for (const Tematismi::CPair* theme = themes.PGetFirstAssoc(); theme != nullptr;
         theme = themes.PGetNextAssoc(theme)) {
      checkPolygonZones(ok, theme->value.hatches, themes.datiZone, errors, drawings);
      checkPointZones(ok, theme->value.blockRefs, themes.datiZone, errors, drawings);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    state.counters["zone_us"] = elapsed * 1e6 / zones;
    state.counters["ok"] = static_cast<double>(ok);
    state.counters["errors"] = errors.length();
    state.counters["files_read"] = drawings.filesRead();
    state.counters["peak_MB"] = peakMegabytes();
  }
}

BENCHMARK(BM_CheckShape)
    ->ArgName("zones")
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
