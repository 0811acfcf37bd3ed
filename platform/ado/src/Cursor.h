// The rows of an open recordset and the position in them. BOF is before the first row, EOF after
// the last; an empty cursor is at both. Reading or moving past either end fails with
// adErrNoCurrentRecord.
#pragma once

#include <memory>
#include <vector>

#include "ColumnValues.h"
#include "Sqlite.h"

namespace duvrak::ado {

class Session;

class Cursor {
 public:
  virtual ~Cursor() = default;

  const std::vector<ColumnInfo>& columns() const { return columns_; }
  // The value of the current row's column, into `out` (which holds nothing).
  virtual void value(size_t column, VARIANT& out) const = 0;
  virtual bool bof() const = 0;
  virtual bool eof() const = 0;
  virtual void moveNext() = 0;
  virtual void moveFirst() = 0;
  virtual void movePrevious() = 0;
  virtual void moveLast() = 0;
  // -1 when the cursor does not know it.
  virtual long recordCount() const = 0;

 protected:
  explicit Cursor(std::vector<ColumnInfo> columns) : columns_(std::move(columns)) {}

 private:
  std::vector<ColumnInfo> columns_;
};

// Forward-only: steps the prepared statement; moving to the first row again runs it again.
// `stepped` is the result of the statement's first step.
std::unique_ptr<Cursor> makeStatementCursor(std::shared_ptr<Session> session, Statement statement, int stepped);

// Rows held in memory (keyset, static and schema cursors): moves freely.
std::unique_ptr<Cursor> makeRowCursor(std::vector<ColumnInfo> columns, std::vector<std::vector<SqlValue>> rows);

// Reads the rest of a stepped statement into a row cursor.
std::unique_ptr<Cursor> materialise(sqlite3_stmt* statement, int stepped);

}  // namespace duvrak::ado
