/*
 * Turns an SQLite result code into a provider error. resultFor picks the HRESULT, and
 * systemErrorFor picks the Windows error whose text describes failures of the file or machine.
 * Both switch on the primary code in the low byte, so extended codes map like their base code.
 */
#include "Sqlite.h"

#include <optional>
#include <string_view>

#include "AdoErrors.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "winerror.h"

namespace duvrak::ado {

namespace {

HRESULT resultFor(int code, std::string_view message) {
  switch (code & 0xFF) {
    case SQLITE_ERROR:
      // SQLITE_ERROR covers many faults, so the message prefix separates them: "no such table: t"
      // gives DB_E_NOTABLE.
      if (message.starts_with("no such table")) return DB_E_NOTABLE;
      if (message.starts_with("no such column")) return DB_E_PARAMNOTOPTIONAL;
      return DB_E_ERRORSINCOMMAND;
    case SQLITE_CONSTRAINT: return DB_E_INTEGRITYVIOLATION;
    case SQLITE_AUTH: return DB_SEC_E_PERMISSIONDENIED;
    case SQLITE_NOMEM: return E_OUTOFMEMORY;
    default: return E_FAIL;
  }
}

// Failures of the file or the machine, as the Win32 errors Windows reports for them; the others
// (statements, constraints) are described by SQLite's own text.
std::optional<DWORD> systemErrorFor(int code) {
  switch (code & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_READONLY: return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY: return ERROR_SHARING_VIOLATION;
    case SQLITE_LOCKED: return ERROR_LOCK_VIOLATION;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_IOERR: return ERROR_IO_DEVICE;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ERROR_FILE_CORRUPT;
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_CANTOPEN: return ERROR_OPEN_FAILED;
    default: return std::nullopt;
  }
}

}  // namespace

void throwSqliteError(sqlite3* db, int code, std::wstring description) {
  // Without a connection, the generic text for the code is used.
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const std::string_view text = message ? message : "";
  if (description.empty()) {
    const std::optional<DWORD> systemError = systemErrorFor(code);
    // A given description wins; otherwise file and machine failures get the Windows text, and
    // anything else SQLite's message.
    description = systemError ? systemErrorText(*systemError) : fromUtf8(text);
  }
  throwProviderError(resultFor(code, text), std::move(description));
}

}  // namespace duvrak::ado
