/*
 * Maps Jet type names to SQLite declarations and back through one table, kTypes, searched by
 * upper-cased name. declaredTypeForJet checks a column's arguments and builds its declaration.
 * columnTypeOfDeclared reads the leading name of a stored declaration back through the same table,
 * so a column the provider declared returns its Jet type. variantTypeOf gives the VARIANT type
 * that values of each ADO type are read as.
 */
#include "JetTypes.h"

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <initializer_list>

namespace duvrak::ado {

namespace {

using namespace ADODB;

// The family decides which arguments a type accepts and whether it is text or yes/no.
enum class Family {
  Text,
  Memo,
  Long,
  Short,
  Byte,
  BigInt,
  // Its declaration starts with INTEGER, so it reads back through the Long entry as adInteger,
  // size 4.
  Counter,
  Double,
  Single,
  YesNo,
  DateTime,
  Currency,
  Decimal,
  Binary,
  LongBinary,
  Guid
};

struct TypeEntry {
  Family family;
  std::initializer_list<std::wstring_view> names;  // Jet's names (and SQLite's common ones)
  std::wstring_view declared;                      // what the provider declares
  DataTypeEnum type;
  // This is the default defined size when the declaration gives no number.
  long size;
};

// The first name of each entry is the one the provider declares when it needs no arguments.
const TypeEntry kTypes[] = {
    // clang-format off
    {Family::Text, {L"TEXT", L"CHAR", L"VARCHAR", L"CHARACTER", L"STRING", L"ALPHANUMERIC", L"NCHAR", L"NVARCHAR"},
     L"TEXT", adVarWChar, 255},
    {Family::Memo, {L"LONGTEXT", L"MEMO", L"LONGCHAR", L"NOTE", L"NTEXT", L"CLOB"}, L"LONGTEXT", adLongVarWChar,
     536870910},
    {Family::Long, {L"INTEGER", L"LONG", L"INT", L"INTEGER4", L"MEDIUMINT"}, L"INTEGER", adInteger, 4},
    {Family::Short, {L"SMALLINT", L"SHORT", L"INTEGER2"}, L"SMALLINT", adSmallInt, 2},
    {Family::Byte, {L"TINYINT", L"BYTE", L"INTEGER1"}, L"TINYINT", adUnsignedTinyInt, 1},
    {Family::BigInt, {L"BIGINT"}, L"BIGINT", adBigInt, 8},
    {Family::Counter, {L"COUNTER", L"AUTOINCREMENT", L"IDENTITY"}, L"INTEGER PRIMARY KEY AUTOINCREMENT", adInteger, 4},
    {Family::Double, {L"DOUBLE", L"FLOAT", L"FLOAT8", L"NUMBER", L"IEEEDOUBLE", L"REAL"}, L"DOUBLE", adDouble, 8},
    {Family::Single, {L"SINGLE", L"FLOAT4", L"IEEESINGLE"}, L"SINGLE", adSingle, 4},
    {Family::YesNo, {L"YESNO", L"BIT", L"LOGICAL", L"LOGICAL1", L"BOOLEAN"}, L"YESNO", adBoolean, 2},
    {Family::DateTime, {L"DATETIME", L"DATE", L"TIME", L"TIMESTAMP"}, L"DATETIME", adDate, 8},
    {Family::Currency, {L"CURRENCY", L"MONEY"}, L"CURRENCY", adCurrency, 8},
    {Family::Decimal, {L"DECIMAL", L"NUMERIC", L"DEC"}, L"DECIMAL", adNumeric, 19},
    {Family::Binary, {L"BINARY", L"VARBINARY"}, L"BINARY", adVarBinary, 510},
    {Family::LongBinary, {L"LONGBINARY", L"OLEOBJECT", L"GENERAL", L"IMAGE", L"BLOB"}, L"LONGBINARY", adLongVarBinary,
     1073741823},
    {Family::Guid, {L"GUID", L"UNIQUEIDENTIFIER"}, L"GUID", adGUID, 16},
    // clang-format on
};

std::wstring upper(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = static_cast<wchar_t>(std::towupper(c));
  return result;
}

const TypeEntry* findType(std::wstring_view name) {
  // All names in the table are upper case, so matching is case-insensitive. A name listed in two
  // entries matches the first.
  const std::wstring wanted = upper(name);
  for (const TypeEntry& entry : kTypes)
    if (std::find(entry.names.begin(), entry.names.end(), wanted) != entry.names.end()) return &entry;
  return nullptr;
}

// The first number of "(n)" or "(p,s)"; empty when there is none.
std::optional<long> firstArgument(std::wstring_view arguments) {
  long value = 0;
  bool any = false;
  for (wchar_t c : arguments) {
    if (c == L'(' || c == L' ' || c == L'\t') continue;
    // Parsing skips "(", spaces and tabs and stops at any other character. "(10,2)" gives 10, "(
    // 50 )" gives 50, and "()" gives nothing; a value over 1000000000 also gives nothing.
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
    any = true;
    if (value > 1000000000) return std::nullopt;
  }
  return any ? std::optional<long>(value) : std::nullopt;
}

}  // namespace

std::optional<DeclaredType> declaredTypeForJet(std::wstring_view name, std::wstring_view arguments) {
  const TypeEntry* entry = findType(name);
  if (!entry) return std::nullopt;
  const bool text = entry->family == Family::Text || entry->family == Family::Memo;
  std::wstring declared(entry->declared);
  switch (entry->family) {
    case Family::Text:
    case Family::Binary: {
      const std::optional<long> size = firstArgument(arguments);
      // Text takes a size of 1 to 255 and Binary 1 to 510, and arguments with no number are
      // refused. TEXT(300) fails, TEXT becomes TEXT(255) and BINARY(16) stays BINARY(16).
      if (!arguments.empty() && (!size || *size < 1 || *size > 255 * (entry->family == Family::Binary ? 2 : 1)))
        return std::nullopt;
      declared += L"(" + std::to_wstring(size.value_or(entry->size)) + L")";
      break;
    }
    // Decimal arguments are copied as written without checks; with none, (18,0) is added.
    case Family::Decimal: declared += arguments.empty() ? L"(18,0)" : std::wstring(arguments); break;
    default:
      // Every other type takes no arguments, so INTEGER(4) is refused.
      if (!arguments.empty()) return std::nullopt;
      break;
  }
  return DeclaredType{declared, text, entry->family == Family::YesNo};
}

std::optional<ColumnType> columnTypeOfDeclared(std::string_view declared) {
  size_t end = 0;
  // Only the leading name is read: "TEXT(50)" gives TEXT, and "INTEGER PRIMARY KEY AUTOINCREMENT"
  // gives INTEGER.
  while (end < declared.size() && (std::isalnum(static_cast<unsigned char>(declared[end])) || declared[end] == '_'))
    ++end;
  if (end == 0) return std::nullopt;
  const std::wstring name(declared.begin(), declared.begin() + static_cast<std::ptrdiff_t>(end));
  const TypeEntry* entry = findType(name);
  if (!entry) return std::nullopt;
  ColumnType column{entry->type, entry->size, entry->family == Family::Text || entry->family == Family::Memo};
  if (entry->family == Family::Text || entry->family == Family::Binary) {
    const std::wstring rest(declared.begin() + static_cast<std::ptrdiff_t>(end), declared.end());
    // "TEXT(50)" reads back with a defined size of 50; Decimal keeps its table size of 19.
    if (const std::optional<long> size = firstArgument(rest)) column.definedSize = *size;
  }
  return column;
}

VARTYPE variantTypeOf(DataTypeEnum type) {
  switch (type) {
    case adSmallInt: return VT_I2;
    case adInteger: return VT_I4;
    case adBigInt: return VT_I8;
    case adUnsignedTinyInt: return VT_UI1;
    case adSingle: return VT_R4;
    case adDouble:
    case adNumeric: return VT_R8;
    case adCurrency: return VT_CY;
    case adBoolean: return VT_BOOL;
    case adDate: return VT_DATE;
    case adVarBinary:
    case adLongVarBinary: return VT_ARRAY | VT_UI1;
    // Text, memo, GUID and any type not listed read as BSTR.
    default: return VT_BSTR;
  }
}

}  // namespace duvrak::ado
