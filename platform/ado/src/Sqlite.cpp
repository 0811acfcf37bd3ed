#include "Sqlite.h"

#include <string_view>

#include "AdoErrors.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

HRESULT resultFor(int code, std::string_view message) {
  switch (code & 0xFF) {
    case SQLITE_ERROR:
      if (message.starts_with("no such table")) return DB_E_NOTABLE;
      if (message.starts_with("no such column")) return DB_E_PARAMNOTOPTIONAL;
      return DB_E_ERRORSINCOMMAND;
    case SQLITE_CONSTRAINT:
      return DB_E_INTEGRITYVIOLATION;
    case SQLITE_AUTH:
      return DB_SEC_E_PERMISSIONDENIED;
    case SQLITE_NOMEM:
      return E_OUTOFMEMORY;
    default:
      return E_FAIL;
  }
}

}  // namespace

void throwSqliteError(sqlite3* db, int code, std::wstring description) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const std::string_view text = message ? message : "";
  if (description.empty()) description = fromUtf8(text);
  throwProviderError(resultFor(code, text), std::move(description));
}

}  // namespace duvrak::ado
