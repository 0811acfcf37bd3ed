// A database file in a temporary prefix (C:\Dati\Zavotrek.mdb) and short helpers over an ADO
// connection opened on it, as the module opens the zone database.
#pragma once

#include <gtest/gtest.h>
#include <msado15.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempPrefix.h"
#include "duvrak/ComClasses.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::test {

inline constexpr const wchar_t* kDatabasePath = L"C:\\Dati\\Zavotrek.mdb";

// The HRESULT, description and source of the _com_error that `work` raises (S_OK when none).
struct RaisedError {
  HRESULT hr = S_OK;
  std::wstring description;
  std::wstring source;
};

template <class Work>
RaisedError raisedBy(Work&& work) {
  try {
    work();
  } catch (const _com_error& error) {
    const _bstr_t description = error.Description();
    const _bstr_t source = error.Source();
    const wchar_t* d = description;
    const wchar_t* s = source;
    return {error.Error(), d ? d : L"", s ? s : L""};
  }
  return {};
}

inline std::wstring textOf(const _bstr_t& text) {
  const wchar_t* characters = text;
  return characters ? characters : L"";
}

class ZoneDatabaseTest : public testing::Test {
 protected:
  ZoneDatabaseTest() {
    resetRegistryCache();
    file_ = prefix_.makeFolder("drive_c/Dati") / "Zavotrek.mdb";
    createEmptyDatabase(file_);
  }
  ~ZoneDatabaseTest() override { resetRegistryCache(); }

  // A new SQLite database file with nothing in it.
  static void createEmptyDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

  // A connection set up as the module sets it up, not yet open.
  _ConnectionPtr newConnection(const wchar_t* password = L"", const wchar_t* path = kDatabasePath) {
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance(__uuidof(Connection)), S_OK);
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = path;
    connection->Properties->Item[L"Persist Security Info"]->Value = _variant_t(false);
    connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = password;
    return connection;
  }

  _ConnectionPtr open(const wchar_t* password = L"") {
    _ConnectionPtr connection = newConnection(password);
    connection->Open(L"", L"", L"", adConnectUnspecified);
    return connection;
  }

  // Runs statements on a connection of their own.
  void run(std::initializer_list<const wchar_t*> statements, const wchar_t* password = L"") {
    _ConnectionPtr connection = open(password);
    for (const wchar_t* statement : statements) connection->Execute(statement, nullptr, adCmdText | adExecuteNoRecords);
    connection->Close();
  }

  // Every row of a query, each value as text ("NULL" for a null), values joined by "|".
  static std::vector<std::wstring> rowsOf(_RecordsetPtr recordset) {
    std::vector<std::wstring> rows;
    const long count = recordset->Fields->Count;
    while (!recordset->adoEOF) {
      std::wstring row;
      for (long i = 0; i < count; ++i) {
        if (i > 0) row += L"|";
        const _variant_t value = recordset->Fields->Item[i]->Value;
        if (value.vt == VT_NULL) {
          row += L"NULL";
        } else {
          row += textOf(_bstr_t(value));
        }
      }
      rows.push_back(row);
      recordset->MoveNext();
    }
    return rows;
  }

  static std::vector<std::wstring> query(_ConnectionPtr connection, const wchar_t* sql) {
    return rowsOf(connection->Execute(sql, nullptr, adCmdText));
  }

  TempPrefix prefix_;
  std::filesystem::path file_;
};

}  // namespace duvrak::test
