// The zone database of a benchmark's host: the ADO classes registered, and Zavotrek.mdb in the
// host's folder made with the zone table `createTable` and, for each of `codes` codes, the rows
// `insertRows(code)` adds.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

#include "BenchHost.h"
#include "duvrak/ComClasses.h"
#include "msado15.h"

inline void makeBenchZoneDatabase(const BenchHost& host, const char* createTable, int codes,
                                  const std::function<std::string(int code)>& insertRows) {
  duvrak::com::registerProgId(L"ADODB.Connection", __uuidof(Connection));
  duvrak::com::registerProgId(L"ADODB.Recordset", __uuidof(Recordset));
  const auto file = host.prefix().driveC() / "Program Files" / "CADHost 2012" / "Zavotrek.mdb";
  sqlite3* handle = nullptr;
  sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(handle, createTable, nullptr, nullptr, nullptr);
  for (int code = 0; code < codes; ++code) {
    sqlite3_exec(handle, insertRows(code).c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(handle);
}
