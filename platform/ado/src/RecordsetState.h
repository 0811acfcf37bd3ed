// What a recordset's Fields and Field objects share with it: the open cursor (null once closed)
// and its columns by name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "AdoObject.h"
#include "Cursor.h"

namespace duvrak::ado {

class RecordsetState {
 public:
  explicit RecordsetState(std::unique_ptr<Cursor> cursor);

  bool open() const { return cursor_ != nullptr; }
  void close() { cursor_.reset(); }
  // adErrObjectClosed once closed.
  Cursor& cursor() const;
  // The column at a position or with a name (without case); adErrItemNotFound when there is none.
  size_t column(const CollectionIndex& index) const;
  size_t columnCount() const { return columnCount_; }
  const ColumnInfo& columnInfo(size_t column) const { return cursor().columns()[column]; }

 private:
  std::unique_ptr<Cursor> cursor_;
  size_t columnCount_;
  std::unordered_map<std::wstring, size_t> byName_;
};

com::Ref<ADODB::Fields> makeFields(std::shared_ptr<RecordsetState> state);

}  // namespace duvrak::ado
