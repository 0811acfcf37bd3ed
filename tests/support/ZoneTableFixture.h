// A zone database C:\Supporto\Zavotrek.mdb in a temporary prefix, on the support path of a host
// stand-in of the test's own, with ADO's classes registered under their ProgIDs and the module's
// resources attached (for the captions of its boxes). The password variable is cleared while a
// test runs.
#pragma once

#include <DvModuleResources.h>
#include <gtest/gtest.h>
#include <msado15.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "FakeHostServices.h"
#include "TempPrefix.h"
#include "duvrak/ComClasses.h"
#include "duvrak/RegistryHooks.h"

namespace duvrak::test {

inline constexpr const wchar_t* kZoneDatabasePath = L"C:\\Supporto\\Zavotrek.mdb";
inline constexpr const wchar_t* kPasswordVariable = L"ZAVOTREK_DB_PASSWORD";

// The HRESULT and description of the _com_error that `work` raises (S_OK when none).
struct RaisedComError {
  HRESULT hr = S_OK;
  std::wstring description;
};

template <class Work>
RaisedComError raisedBy(Work&& work) {
  try {
    work();
  } catch (const _com_error& error) {
    const _bstr_t description = error.Description();
    const wchar_t* text = description;
    return {error.Error(), text ? text : L""};
  }
  return {};
}

class ZoneTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  ZoneTableTest() {
    resetRegistryCache();
    EXPECT_EQ(com::registerProgId(L"ADODB.Connection", __uuidof(Connection)), ERROR_SUCCESS);
    EXPECT_EQ(com::registerProgId(L"ADODB.Recordset", __uuidof(Recordset)), ERROR_SUCCESS);
    prefix_.makeFolder("drive_c/Supporto");
    wchar_t value[256];
    const DWORD length = GetEnvironmentVariableW(kPasswordVariable, value, 256);
    if (length > 0 && length < 256) previousPassword_ = std::wstring(value, length);
    SetEnvironmentVariableW(kPasswordVariable, nullptr);
  }
  ~ZoneTableTest() override {
    SetEnvironmentVariableW(kPasswordVariable, previousPassword_ ? previousPassword_->c_str() : nullptr);
    resetRegistryCache();
  }

  // The zone database made with these statements and, when given, this password.
  void createDatabase(std::initializer_list<const wchar_t*> statements, const wchar_t* password = nullptr) {
    const auto file = prefix_.dir() / "drive_c" / "Supporto" / "Zavotrek.mdb";
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _ConnectionPtr connection = openDirectly();
    for (const wchar_t* statement : statements) connection->Execute(statement, nullptr, adCmdText | adExecuteNoRecords);
    if (password) {
      const std::wstring change = std::wstring(L"ALTER DATABASE PASSWORD [") + password + L"] NULL";
      connection->Execute(change.c_str(), nullptr, adCmdText | adExecuteNoRecords);
    }
    connection->Close();
  }

  // A connection on the database opened here, not through the module.
  _ConnectionPtr openDirectly(const wchar_t* password = L"") {
    _ConnectionPtr connection = newConnection();
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = kZoneDatabasePath;
    connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = password;
    connection->Open(L"", L"", L"", adConnectUnspecified);
    return connection;
  }

  // A new connection object, as a command makes it.
  static _ConnectionPtr newConnection() {
    _ConnectionPtr connection;
    EXPECT_EQ(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL), S_OK);
    return connection;
  }

  // The recordset of a query, positioned on its first row.
  static _RecordsetPtr query(const _ConnectionPtr& connection, const wchar_t* sql) {
    return connection->Execute(sql, nullptr, adCmdText);
  }

  void writeKeyFile(const std::string& content, mode_t mode = 0600) {
    const auto file = prefix_.writeFile("drive_c/Supporto/Zavotrek.key", content);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  }

  TempPrefix prefix_;
  // The host as far as the file search needs it: its support path is C:\Supporto.
  FakeHostServices host_{L"C:\\CADHost", {L"C:\\Supporto"}};
  InstalledHost installed_{host_};
  std::optional<std::wstring> previousPassword_;
};

}  // namespace duvrak::test
