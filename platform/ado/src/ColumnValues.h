// Values between SQLite and VARIANT: a column's value read as its Jet type (yes/no as VT_BOOL,
// dates as VT_DATE, ...) and a VARIANT bound as a statement parameter.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "JetTypes.h"

namespace duvrak::ado {

struct ColumnInfo {
  std::wstring name;
  ColumnType type;
};

// A value as SQLite holds it.
struct SqlValue {
  int storage = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  long long integer = 0;
  double real = 0;
  std::string bytes;  // text (UTF-8) or blob
};

SqlValue readColumn(sqlite3_stmt* statement, int column);

// The statement's columns: their declared types, or for an expression the storage of the current
// row's value (when the statement has one).
std::vector<ColumnInfo> describeColumns(sqlite3_stmt* statement, bool onRow);

// The value as the column's type reads it, into `out` (which holds nothing); VT_NULL for NULL. A
// stored value that does not fit the column's type reads as it is stored.
void toVariant(const ColumnType& type, const SqlValue& value, VARIANT& out);

// Binds the value (VT_BYREF followed) to the statement's parameter `index` (from 1); a type that
// has no SQL value fails with adErrDataConversion.
void bindVariant(sqlite3_stmt* statement, int index, const VARIANT& value);

}  // namespace duvrak::ado
