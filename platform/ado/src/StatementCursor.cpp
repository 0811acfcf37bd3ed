// The forward-only cursor over a prepared statement.
#include "AdoErrors.h"
#include "Cursor.h"
#include "Session.h"

#ifndef DB_E_CANTFETCHBACKWARDS
#define DB_E_CANTFETCHBACKWARDS ((HRESULT)0x80040E24L)
#endif

namespace duvrak::ado {

namespace {

// Forward-only: it reads the current row straight from the statement, and session_ keeps the
// session and its connection alive as long as the cursor.
class StatementCursor final : public Cursor {
 public:
  StatementCursor(std::shared_ptr<Session> session, Statement statement, int stepped)
      : Cursor(describeColumns(statement.get(), stepped == SQLITE_ROW)),
        session_(std::move(session)),
        statement_(std::move(statement)) {
    take(stepped);
    // empty_ is fixed here, so bof() is true only when the statement had no rows at all.
    empty_ = eof_;
  }

  void value(size_t column, VARIANT& out) const override {
    if (eof_) throwAdoError(ADODB::adErrNoCurrentRecord);
    toVariant(columns()[column].type, readColumn(statement_.get(), static_cast<int>(column)), out);
  }
  bool bof() const override { return empty_; }
  bool eof() const override { return eof_; }

  void moveNext() override {
    if (eof_) throwAdoError(ADODB::adErrNoCurrentRecord);
    take(sqlite3_step(statement_.get()));
    advanced_ = true;
  }

  void moveFirst() override {
    // Before any moveNext the cursor is still on the first row, so nothing is re-run.
    if (!advanced_) return;
    // Otherwise the statement is reset and run again, so the rows seen may differ if the data has
    // changed.
    sqlite3_reset(statement_.get());
    take(sqlite3_step(statement_.get()));
    advanced_ = false;
  }

  void movePrevious() override { cannotFetchBackward(); }
  void moveLast() override { cannotFetchBackward(); }
  // The count is unknown without stepping through every row.
  long recordCount() const override { return -1; }

 private:
  void take(int stepped) {
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
      // eof_ is set before the throw, so later reads fail with no current record instead of using
      // a failed statement.
      eof_ = true;
      throwSqliteError(session_->handle(), stepped);
    }
    eof_ = stepped == SQLITE_DONE;
  }

  [[noreturn]] static void cannotFetchBackward() {
    throwProviderError(DB_E_CANTFETCHBACKWARDS, L"Rowset does not support fetching backward.");
  }

  std::shared_ptr<Session> session_;
  Statement statement_;
  bool eof_ = true;
  bool empty_ = true;
  bool advanced_ = false;
};

}  // namespace

std::unique_ptr<Cursor> makeStatementCursor(std::shared_ptr<Session> session, Statement statement, int stepped) {
  return std::make_unique<StatementCursor>(std::move(session), std::move(statement), stepped);
}

}  // namespace duvrak::ado
