// dvdb register
//   Registers the ProgIDs ADODB.Connection, ADODB.Recordset and ADODB.Command in the prefix's
//   registry (HKEY_LOCAL_MACHINE\SOFTWARE\Classes).
// dvdb create DATABASE SQLFILE
//   Builds DATABASE (a native path) from the statements of SQLFILE (Jet SQL, UTF-8, each ended by
//   ";") through the provider, so that Jet's types and collation apply. When ZAVOTREK_DB_PASSWORD
//   is set, the database gets that password. The file is written beside its final name and moved
//   there only when every statement ran; an existing DATABASE is replaced.
// Exit status: 0 done, 1 failed (one line on standard error), 2 wrong arguments.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "duvrak/ComClasses.h"
#include "duvrak/PathMapping.h"
#include "duvrak/Utf.h"
#include "msado15.h"

namespace {

namespace fs = std::filesystem;

int usage() {
  std::fputs("usage: dvdb register\n       dvdb create DATABASE SQLFILE\n", stderr);
  return 2;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "dvdb: %s\n", message.c_str());
  return 1;
}

std::string describe(const _com_error& error) {
  const _bstr_t description = error.Description();
  const wchar_t* text = description;
  return duvrak::toUtf8(text ? text : error.ErrorMessage());
}

int registerClasses() {
  const std::pair<const wchar_t*, CLSID> classes[] = {
      {L"ADODB.Connection", ADODB::CLSID_Connection},
      {L"ADODB.Recordset", ADODB::CLSID_Recordset},
      {L"ADODB.Command", ADODB::CLSID_Command},
  };
  for (const auto& [progId, clsid] : classes) {
    if (const LONG status = duvrak::com::registerProgId(progId, clsid); status != ERROR_SUCCESS)
      return fail("cannot register " + duvrak::toUtf8(progId) + " (error " + std::to_string(status) + ")");
  }
  return 0;
}

// The statements of the text, each complete as SQLite reads quotes, brackets and comments.
std::vector<std::string> statementsOf(const std::string& text) {
  std::vector<std::string> statements;
  std::string current;
  for (char c : text) {
    current += c;
    if (c == ';' && sqlite3_complete(current.c_str())) {
      statements.push_back(current);
      current.clear();
    }
  }
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) statements.push_back(current);
  return statements;
}

int create(const fs::path& database, const fs::path& sqlFile) {
  std::ifstream in(sqlFile, std::ios::binary);
  if (!in) return fail("cannot read " + sqlFile.string());
  const std::string sql((std::istreambuf_iterator<char>(in)), {});

  const fs::path partial = database.parent_path() / (database.filename().string() + ".partial");
  std::error_code ignored;
  fs::remove(partial, ignored);
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  const int written =
      opened == SQLITE_OK ? sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) : opened;
  sqlite3_close(db);
  if (written != SQLITE_OK) return fail("cannot create " + partial.string());

  try {
    _ConnectionPtr connection;
    if (FAILED(connection.CreateInstance(__uuidof(ADODB::Connection)))) return fail("no ADO connection class");
    connection->Provider = L"Microsoft.Jet.OLEDB.4.0";
    connection->Properties->Item[L"Data Source"]->Value = duvrak::toWindowsPath(fs::absolute(partial)).c_str();
    connection->Open(L"", L"", L"", ADODB::adConnectUnspecified);
    size_t number = 0;
    for (const std::string& statement : statementsOf(sql)) {
      ++number;
      try {
        connection->Execute(duvrak::fromUtf8(statement).c_str(), nullptr, ADODB::adCmdText | ADODB::adExecuteNoRecords);
      } catch (const _com_error& error) {
        connection->Close();
        fs::remove(partial, ignored);
        return fail(sqlFile.string() + ": statement " + std::to_string(number) + ": " + describe(error));
      }
    }
    if (const char* password = std::getenv("ZAVOTREK_DB_PASSWORD"); password && *password) {
      if (std::string_view(password).find(']') != std::string_view::npos) {
        connection->Close();
        fs::remove(partial, ignored);
        return fail("the password in ZAVOTREK_DB_PASSWORD cannot hold ']'");
      }
      std::wstring change = L"ALTER DATABASE PASSWORD [" + duvrak::fromUtf8(password) + L"] NULL";
      connection->Execute(change.c_str(), nullptr, ADODB::adCmdText | ADODB::adExecuteNoRecords);
    }
    connection->Close();
  } catch (const _com_error& error) {
    fs::remove(partial, ignored);
    return fail(describe(error));
  }
  std::error_code moved;
  fs::rename(partial, database, moved);
  if (moved) return fail("cannot move the database to " + database.string());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && arguments[0] == "register") return registerClasses();
  if (arguments.size() == 3 && arguments[0] == "create") return create(arguments[1], arguments[2]);
  return usage();
}
