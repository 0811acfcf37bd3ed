// Jet's column types: the type names of Jet's SQL, the SQLite declared type the provider writes
// for each (one whose SQLite affinity holds the values right and that names the Jet type again),
// and the ADO type and size a declared type reads back as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "msado15.h"

namespace duvrak::ado {

struct ColumnType {
  ADODB::DataTypeEnum type = ADODB::adVarWChar;
  long definedSize = 0;
  bool text = false;
};

// The declared type for a column definition's Jet type (a name and its optional "(n)" or "(p,s)"
// arguments, as written); empty for a name Jet does not know.
struct DeclaredType {
  std::wstring declared;  // as it goes into the SQLite statement
  bool text;              // the column takes the NOCASE collation
  bool yesNo;             // a yes/no column is No (0) unless given a value, as in Jet
};
std::optional<DeclaredType> declaredTypeForJet(std::wstring_view name, std::wstring_view arguments);

// The ADO type of a column from its SQLite declared type; empty when the declaration names no type
// the provider knows (an expression column, a table made without types).
std::optional<ColumnType> columnTypeOfDeclared(std::string_view declared);

// The variant type a value of the ADO type reads as.
VARTYPE variantTypeOf(ADODB::DataTypeEnum type);

}  // namespace duvrak::ado
