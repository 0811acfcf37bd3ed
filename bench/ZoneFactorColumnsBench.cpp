// The look for the user-factor columns that the save of a zone's scale factors and their reset make
// before they write (addMissingUserFactorColumns: seven columns, all present, so no table change),
// on zone tables of 45, 10,000 and 100,000 rows. Counters: check_ms, the time of the seven looks;
// rows, the table's rows. The time should not grow with the table: only its columns are read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchHost.h"
#include "BenchZoneDatabase.h"
#include "ZoneFactorSave.h"
#include "msado15.h"

namespace {

// ZNT with every user-factor column and `rows` zones.
void makeZoneTable(const BenchHost& host, int rows) {
  makeBenchZoneDatabase(
      host,
      "CREATE TABLE ZNT (Zona TEXT, Descrizione TEXT, Shape TEXT, NomeBlocco TEXT, ScalaBlocco REAL, "
      "ScalaBloccoU REAL, TipoLineaScala REAL, TipoLineaScalaU REAL, PAT1 TEXT, DFS1 REAL, DFS1U REAL, PAT2 TEXT, "
      "DFS2 REAL, DFS2U REAL, PAT3 TEXT, DFS3 REAL, DFS3U REAL, PAT4 TEXT, DFS4 REAL, DFS4U REAL, PAT5 TEXT, "
      "DFS5 REAL, DFS5U REAL)",
      1, [rows](int) {
        return "INSERT INTO ZNT (Zona, Descrizione, Shape, ScalaBlocco, PAT1, DFS1) "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               std::to_string(rows) + ") SELECT 'Z' || i, 'Zona di prova numero ' || i, 'P', 1.5, 'ANSI31', 2.0 FROM n";
      });
}

void BM_UserFactorColumns(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchHost host;
    makeZoneTable(host, rows);
    _ConnectionPtr connection;
    connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL);
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = L"C:\\Program Files\\CADHost 2012\\Zavotrek.mdb";
    connection->Open(L"", L"", L"", adConnectUnspecified);
    const auto start = std::chrono::steady_clock::now();
    addMissingUserFactorColumns(connection, L"ZNT", true, true);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    connection->Close();
    state.SetIterationTime(elapsed);
    state.counters["check_ms"] = elapsed * 1e3;
    state.counters["rows"] = rows;
  }
}

BENCHMARK(BM_UserFactorColumns)
    ->ArgName("rows")
    ->Arg(45)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
