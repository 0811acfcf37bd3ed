// An open zone database: the SQLite connection of one ADO Connection, with Jet's behaviour on top
// (NOCASE text, Jet SQL, the password). Recordsets share it; it closes when the last one goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Cursor.h"
#include "Sqlite.h"

namespace duvrak::ado {

class Session {
 public:
  // Opens an existing SQLite database file (read-only when the file cannot be written) and checks
  // the password. `shownPath` names the file in error descriptions. A missing, empty, foreign,
  // damaged or locked file fails with E_FAIL and a description; a wrong password with
  // DB_SEC_E_AUTH_FAILED "Not a valid password.".
  static std::shared_ptr<Session> open(const std::filesystem::path& file, const std::wstring& shownPath,
                                       std::wstring_view password);

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  sqlite3* handle() const { return db_.get(); }

  struct Result {
    std::unique_ptr<Cursor> rows;  // null for a statement that returns no rows
    long recordsAffected = 0;      // -1 for a statement that returns rows
  };
  // Runs one Jet statement with the values of its ? markers. `scrollable` reads the rows into
  // memory (keyset and static cursors); otherwise the cursor steps the statement.
  Result execute(std::wstring_view jetSql, const std::vector<VARIANT>& parameters, bool scrollable);

  // The user tables and views (and SQLite's own tables as "SYSTEM TABLE"), by name; never the
  // provider's own table. Empty restrictions do not restrict.
  std::unique_ptr<Cursor> tables(std::wstring_view nameRestriction, std::wstring_view typeRestriction);

  // Nested transactions; returns the new level.
  long beginTransaction();
  void commitTransaction();
  void rollbackTransaction();

 private:
  Session() = default;

  static int authorize(void* session, int action, const char* first, const char* second, const char*, const char*);
  Statement prepare(const std::string& sql);
  void runToEnd(const std::string& sql);
  void runAllOrNone(const std::vector<std::string>& statements);
  void changePassword(const struct PasswordChange& change);

  Database db_;
  bool providerAccess_ = false;  // the provider's own statements may use its table
  long transactionLevel_ = 0;
  std::weak_ptr<Session> self_;
};

}  // namespace duvrak::ado
