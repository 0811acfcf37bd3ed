// The cursor over rows held in memory.
#include "AdoErrors.h"
#include "Cursor.h"

namespace duvrak::ado {

namespace {

// Holds every row in memory. position_ is -1 before the first row or when there are no rows, and
// equals the row count past the last, so a three-row cursor moves through 0, 1 and 2, then reaches
// 3, where eof() holds.
class RowCursor final : public Cursor {
 public:
  RowCursor(std::vector<ColumnInfo> columns, std::vector<std::vector<SqlValue>> rows)
      : Cursor(std::move(columns)), rows_(std::move(rows)), position_(rows_.empty() ? -1 : 0) {}

  void value(size_t column, VARIANT& out) const override {
    // Reading before the first row or past the last fails with no current record.
    if (bof() || eof()) throwAdoError(ADODB::adErrNoCurrentRecord);
    toVariant(columns()[column].type, rows_[static_cast<size_t>(position_)][column], out);
  }
  bool bof() const override { return position_ < 0; }
  bool eof() const override { return rows_.empty() || position_ >= count(); }

  void moveNext() override {
    // moveNext stops at eof and movePrevious at bof, so position_ stays within -1 and the row
    // count.
    if (eof()) throwAdoError(ADODB::adErrNoCurrentRecord);
    ++position_;
  }
  void movePrevious() override {
    if (bof()) throwAdoError(ADODB::adErrNoCurrentRecord);
    --position_;
  }
  // With no rows both moves leave -1, where bof() and eof() are both true.
  void moveFirst() override { position_ = rows_.empty() ? -1 : 0; }
  void moveLast() override { position_ = rows_.empty() ? -1 : count() - 1; }
  long recordCount() const override { return count(); }

 private:
  long count() const { return static_cast<long>(rows_.size()); }

  std::vector<std::vector<SqlValue>> rows_;
  long position_;
};

}  // namespace

std::unique_ptr<Cursor> makeRowCursor(std::vector<ColumnInfo> columns, std::vector<std::vector<SqlValue>> rows) {
  return std::make_unique<RowCursor>(std::move(columns), std::move(rows));
}

std::unique_ptr<Cursor> materialise(sqlite3_stmt* statement, int stepped) {
  // The caller has already stepped once and passes that result as `stepped`, so the first row is
  // read before stepping again.
  std::vector<ColumnInfo> columns = describeColumns(statement, stepped == SQLITE_ROW);
  std::vector<std::vector<SqlValue>> rows;
  const int count = sqlite3_column_count(statement);
  while (stepped == SQLITE_ROW) {
    std::vector<SqlValue>& row = rows.emplace_back();
    row.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) row.push_back(readColumn(statement, i));
    stepped = sqlite3_step(statement);
  }
  // Any result other than SQLITE_DONE throws, dropping the rows read so far.
  if (stepped != SQLITE_DONE) throwSqliteError(sqlite3_db_handle(statement), stepped);
  return makeRowCursor(std::move(columns), std::move(rows));
}

}  // namespace duvrak::ado
