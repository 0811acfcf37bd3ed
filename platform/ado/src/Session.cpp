/*
 * Opens and drives one SQLite connection for the ADO layer. open checks the file, opens it
 * read-write or else read-only, installs the NOCASE collation and an authorizer, probes the schema
 * and checks the password. The authorizer denies actions on the provider's security table unless
 * providerAccess_ is set, which FlagGuard sets only around the provider's own password work.
 * Statements go through prepare, which rejects anything after the first statement. Multi-statement
 * translations and password changes run inside savepoints so they apply entirely or not at all.
 * User transactions are numbered savepoints counted by transactionLevel_, and self_ lets execute
 * give a forward-only cursor shared ownership of the session.
 */
#include "Session.h"

#include <cwctype>
#include <system_error>

#include "AdoErrors.h"
#include "DatabasePassword.h"
#include "JetSql.h"
#include "UnicodeNoCase.h"
#include "duvrak/CaseFold.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

// How long a statement waits for another process's lock before it fails.
constexpr int kBusyTimeoutMs = 1000;

[[noreturn]] void fileError(const std::wstring& description) { throwProviderError(E_FAIL, description); }

// Sets a flag for the lifetime of the guard.
class FlagGuard {
 public:
  // The flag is cleared when the guard leaves scope, including by an exception, so provider access
  // does not outlive the call it wraps.
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

SqlValue textValue(std::string text) {
  SqlValue value;
  value.storage = SQLITE_TEXT;
  value.bytes = std::move(text);
  return value;
}

}  // namespace

std::shared_ptr<Session> Session::open(const std::filesystem::path& file, const std::wstring& shownPath,
                                       std::wstring_view password) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) fileError(L"Could not find file '" + shownPath + L"'.");
  if (!std::filesystem::is_regular_file(status))
    fileError(L"'" + shownPath + L"' is not a valid path. Make sure that the path name is spelled correctly.");
  // An empty file, or one whose size cannot be read, is reported as an unrecognized format before
  // SQLite sees it.
  if (std::filesystem::file_size(file, error) == 0 || error)
    fileError(L"Unrecognized database format '" + shownPath + L"'.");

  std::shared_ptr<Session> session(new Session);
  // A weak reference lets execute hand statement cursors a shared_ptr to this session without the
  // session owning itself.
  session->self_ = session;
  sqlite3* raw = nullptr;
  int result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  if (result != SQLITE_OK) {
    // sqlite3_open_v2 can return a connection even when it fails, so the failed read-write handle
    // is closed before the read-only retry.
    sqlite3_close_v2(raw);
    raw = nullptr;
    result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  }
  // db_ owns the handle before the result is checked, so a failed open is still closed when the
  // session is released.
  session->db_ = Database(raw);
  if (result != SQLITE_OK) fileError(L"Could not open '" + shownPath + L"'.");
  sqlite3* db = session->handle();
  // Extended result codes are on from here, which is why codes are masked with 0xFF below and in
  // the error mapping.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (installNoCaseCollation(db) != SQLITE_OK) throwSqliteError(db, sqlite3_errcode(db));
  sqlite3_set_authorizer(db, &Session::authorize, session.get());

  // Reading the schema tells a database from a foreign, damaged or locked file.
  sqlite3_stmt* probe = nullptr;
  result = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
  Statement probeStatement(probe);
  if (result == SQLITE_OK) result = sqlite3_step(probe);
  // A failure of either the prepare or the first step lands here; every file case throws, so no
  // case falls through to the next.
  switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW: break;
    case SQLITE_NOTADB: fileError(L"Unrecognized database format '" + shownPath + L"'.");
    case SQLITE_CORRUPT:
      fileError(L"The database '" + shownPath + L"' is damaged: it needs to be repaired or isn't a database file.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: fileError(L"Could not use '" + shownPath + L"'; file already in use.");
    default: throwSqliteError(db, result);
  }

  bool opens;
  {
    // The password check reads the security table, which the authorizer allows only while
    // providerAccess_ is set.
    FlagGuard access(session->providerAccess_);
    opens = passwordOpens(db, password);
  }
  if (!opens) throwProviderError(DB_SEC_E_AUTH_FAILED, L"Not a valid password.");
  return session;
}

int Session::authorize(void* session, int action, const char* first, const char* second, const char*, const char*) {
  if (static_cast<Session*>(session)->providerAccess_) return SQLITE_OK;
  // The table an action names: first, except for these.
  const char* table = first;
  // For these three actions SQLite passes the table name as the second argument; for other actions
  // the first argument is taken as the table.
  if (action == SQLITE_CREATE_INDEX || action == SQLITE_DROP_INDEX || action == SQLITE_ALTER_TABLE) table = second;
  // Denying makes prepare fail with SQLITE_AUTH, which the error mapping turns into a permission
  // error; the name compares without ASCII case.
  if (table && sqlite3_stricmp(table, std::string(kSecurityTable).c_str()) == 0) return SQLITE_DENY;
  return SQLITE_OK;
}

Statement Session::prepare(const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int result = sqlite3_prepare_v2(handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
  // The statement is wrapped before the result is checked, so it is finalised on the throw.
  Statement statement(raw);
  if (result != SQLITE_OK) throwSqliteError(handle(), result);
  if (!statement)
    throwProviderError(DB_E_ERRORSINCOMMAND,
                       L"Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.");
  // Only whitespace and semicolons may follow the first statement; "SELECT 1; SELECT 2" fails on
  // the 'S' of the second.
  for (const char* c = tail; c && *c; ++c) {
    if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n' && *c != ';')
      throwProviderError(DB_E_ERRORSINCOMMAND, L"Characters found after end of SQL statement.");
  }
  return statement;
}

void Session::runToEnd(const std::string& sql) {
  Statement statement = prepare(sql);
  // Steps once: a statement that returns rows counts as done after its first row, and it is
  // finalised on return.
  const int result = sqlite3_step(statement.get());
  if (result != SQLITE_DONE && result != SQLITE_ROW) throwSqliteError(handle(), result);
}

void Session::runAllOrNone(const std::vector<std::string>& statements) {
  // A savepoint nests inside any open user transaction, so rolling back to it undoes only these
  // statements.
  runToEnd("SAVEPOINT jet_statement");
  try {
    for (const std::string& sql : statements) runToEnd(sql);
  } catch (...) {
    sqlite3_exec(handle(), "ROLLBACK TO jet_statement; RELEASE jet_statement", nullptr, nullptr, nullptr);
    throw;
  }
  runToEnd("RELEASE jet_statement");
}

void Session::changePassword(const PasswordChange& change) {
  FlagGuard access(providerAccess_);
  runToEnd("SAVEPOINT jet_password");
  try {
    duvrak::ado::changePassword(handle(), change.newPassword, change.oldPassword);
  } catch (...) {
    sqlite3_exec(handle(), "ROLLBACK TO jet_password; RELEASE jet_password", nullptr, nullptr, nullptr);
    throw;
  }
  runToEnd("RELEASE jet_password");
}

Session::Result Session::execute(std::wstring_view jetSql, const std::vector<VARIANT>& parameters, bool scrollable) {
  const TranslatedStatement translated = translateJetSql(jetSql);
  Result result;
  if (translated.password) {
    changePassword(*translated.password);
    return result;
  }
  if (translated.sql.size() > 1) {
    const sqlite3_int64 before = sqlite3_total_changes64(handle());
    runAllOrNone(translated.sql);
    // Counted as the growth of the connection's running total: 10 before and 13 after gives 3.
    result.recordsAffected = static_cast<long>(sqlite3_total_changes64(handle()) - before);
    return result;
  }

  Statement statement = prepare(translated.sql.front());
  const int markers = sqlite3_bind_parameter_count(statement.get());
  // Fewer values than markers fails; values beyond the marker count are ignored.
  if (static_cast<size_t>(markers) > parameters.size())
    throwProviderError(DB_E_PARAMNOTOPTIONAL, L"No value given for one or more required parameters.");
  for (int i = 0; i < markers; ++i) bindVariant(statement.get(), i + 1, parameters[static_cast<size_t>(i)]);

  const sqlite3_int64 before = sqlite3_total_changes64(handle());
  const int stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) throwSqliteError(handle(), stepped);
  if (sqlite3_column_count(statement.get()) > 0) {
    result.recordsAffected = -1;
    // A scrollable cursor copies the rows now, starting with the row already stepped. Otherwise
    // the cursor keeps the live statement and a shared_ptr to the session, which keeps the
    // connection open while the cursor lives.
    result.rows = scrollable ? materialise(statement.get(), stepped)
                             : makeStatementCursor(self_.lock(), std::move(statement), stepped);
    return result;
  }
  // sqlite3_changes64 reports the last completed INSERT, UPDATE or DELETE, so it is used only when
  // this statement moved the total; a CREATE TABLE would otherwise report an earlier statement's
  // count.
  result.recordsAffected =
      sqlite3_total_changes64(handle()) != before ? static_cast<long>(sqlite3_changes64(handle())) : 0;
  return result;
}

std::unique_ptr<Cursor> Session::tables(std::wstring_view nameRestriction, std::wstring_view typeRestriction) {
  Statement statement =
      prepare("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name COLLATE NOCASE");
  std::vector<std::vector<SqlValue>> rows;
  int stepped;
  while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* rawName = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const std::string name = rawName ? rawName : "";
    if (sqlite3_stricmp(name.c_str(), std::string(kSecurityTable).c_str()) == 0) continue;
    const bool view =
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1))) == "view";
    // Names starting with "sqlite_", in any ASCII case, are SQLite's own tables.
    const char* type = view ? "VIEW" : (sqlite3_strnicmp(name.c_str(), "sqlite_", 7) == 0 ? "SYSTEM TABLE" : "TABLE");
    // Restrictions compare without case against the name and the reported type, so "table" matches
    // "TABLE" but not "SYSTEM TABLE".
    if (!nameRestriction.empty() && !duvrak::equalNoCase(fromUtf8(name), nameRestriction)) continue;
    if (!typeRestriction.empty() && !duvrak::equalNoCase(fromUtf8(type), typeRestriction)) continue;
    std::vector<SqlValue> row(9);
    row[2] = textValue(name);
    row[3] = textValue(type);
    rows.push_back(std::move(row));
  }
  if (stepped != SQLITE_DONE) throwSqliteError(handle(), stepped);
  std::vector<ColumnInfo> columns;
  for (const wchar_t* name : {L"TABLE_CATALOG", L"TABLE_SCHEMA", L"TABLE_NAME", L"TABLE_TYPE", L"TABLE_GUID",
                              L"DESCRIPTION", L"TABLE_PROPID", L"DATE_CREATED", L"DATE_MODIFIED"})
    columns.push_back({name, {ADODB::adVarWChar, 255, true}});
  columns[4].type = {ADODB::adGUID, 16, false};
  columns[6].type = {ADODB::adInteger, 4, false};
  columns[7].type = columns[8].type = {ADODB::adDate, 8, false};
  return makeRowCursor(std::move(columns), std::move(rows));
}

long Session::beginTransaction() {
  // The savepoint is named for the new level before the counter moves, so a failed SAVEPOINT
  // leaves the level unchanged.
  runToEnd("SAVEPOINT jet_transaction_" + std::to_string(transactionLevel_ + 1));
  return ++transactionLevel_;
}

void Session::commitTransaction() {
  if (transactionLevel_ == 0) throwProviderError(E_FAIL, L"No transaction is active.");
  runToEnd("RELEASE jet_transaction_" + std::to_string(transactionLevel_));
  --transactionLevel_;
}

void Session::rollbackTransaction() {
  if (transactionLevel_ == 0) throwProviderError(E_FAIL, L"No transaction is active.");
  const std::string name = "jet_transaction_" + std::to_string(transactionLevel_);
  runToEnd("ROLLBACK TO " + name);
  // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE is needed to leave the
  // level.
  runToEnd("RELEASE " + name);
  --transactionLevel_;
}

}  // namespace duvrak::ado
