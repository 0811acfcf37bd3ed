/*
 * Converts single values between SQLite storage and VARIANT. readColumn copies one column of the
 * current row into an SqlValue, and describeColumns gives each column a ColumnType from its
 * declared type or else from the row's storage. toVariant reads an SqlValue as that type and falls
 * back to storedValue, the value's own storage, whenever the two do not fit. bindVariant goes the
 * other way, binding a VARIANT to a statement parameter.
 */
#include "ColumnValues.h"

#include <climits>
#include <cstring>
#include <new>
#include <cmath>

#include "AdoErrors.h"
#include "Sqlite.h"
#include "duvrak/Utf.h"

namespace duvrak::ado {

namespace {

using namespace ADODB;

void setText(VARIANT& out, std::wstring_view text) {
  out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!out.bstrVal) throw std::bad_alloc();
  out.vt = VT_BSTR;
}

// The value by its storage alone.
void storedValue(const SqlValue& value, VARIANT& out) {
  switch (value.storage) {
    case SQLITE_INTEGER:
      // An integer that fits 32 bits reads as VT_I4 and a wider one as VT_I8: 7 gives VT_I4 7, and
      // 5000000000 gives VT_I8.
      if (value.integer >= INT32_MIN && value.integer <= INT32_MAX) {
        out.vt = VT_I4;
        out.lVal = static_cast<LONG>(value.integer);
      } else {
        out.vt = VT_I8;
        out.llVal = value.integer;
      }
      break;
    case SQLITE_FLOAT:
      out.vt = VT_R8;
      out.dblVal = value.real;
      break;
    case SQLITE_TEXT: setText(out, fromUtf8(value.bytes)); break;
    case SQLITE_BLOB: {
      // A blob becomes a one-dimensional byte SAFEARRAY indexed from 0; an empty blob gives a
      // zero-length array and skips the copy.
      SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(value.bytes.size()));
      if (!array) throw std::bad_alloc();
      if (!value.bytes.empty()) std::memcpy(array->pvData, value.bytes.data(), value.bytes.size());
      out.vt = VT_ARRAY | VT_UI1;
      out.parray = array;
      break;
    }
    default: out.vt = VT_NULL; break;
  }
}

bool isNumber(const SqlValue& value) { return value.storage == SQLITE_INTEGER || value.storage == SQLITE_FLOAT; }

double numberOf(const SqlValue& value) {
  return value.storage == SQLITE_INTEGER ? static_cast<double>(value.integer) : value.real;
}

// A stored integer within [minimum, maximum] as `vt`, else the stored value.
template <class T>
void integerValue(const SqlValue& value, VARTYPE vt, T VARIANT::*member, long long minimum, long long maximum,
                  VARIANT& out) {
  // An integer outside the range, or a value not stored as an integer, reads as stored: 70000 in
  // an adSmallInt column gives VT_I4 70000, and text gives a BSTR.
  if (value.storage == SQLITE_INTEGER && value.integer >= minimum && value.integer <= maximum) {
    out.vt = vt;
    out.*member = static_cast<T>(value.integer);
  } else {
    storedValue(value, out);
  }
}

}  // namespace

SqlValue readColumn(sqlite3_stmt* statement, int column) {
  SqlValue value;
  value.storage = sqlite3_column_type(statement, column);
  switch (value.storage) {
    case SQLITE_INTEGER: value.integer = sqlite3_column_int64(statement, column); break;
    case SQLITE_FLOAT: value.real = sqlite3_column_double(statement, column); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* bytes = value.storage == SQLITE_TEXT
                              ? static_cast<const void*>(sqlite3_column_text(statement, column))
                              : sqlite3_column_blob(statement, column);
      // The byte count is taken after the pointer is fetched, so it measures the form just
      // fetched; a length of zero leaves bytes empty.
      const int size = sqlite3_column_bytes(statement, column);
      if (bytes && size > 0) value.bytes.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
      break;
    }
    default: break;
  }
  return value;
}

std::vector<ColumnInfo> describeColumns(sqlite3_stmt* statement, bool onRow) {
  const int count = sqlite3_column_count(statement);
  std::vector<ColumnInfo> columns;
  columns.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ColumnInfo column;
    const char* name = sqlite3_column_name(statement, i);
    column.name = fromUtf8(name ? name : "");
    const char* declared = sqlite3_column_decltype(statement, i);
    // A declared type that columnTypeOfDeclared recognises wins. An expression, which has no
    // declared type, or an unrecognised type falls back to the storage check below.
    if (std::optional<ColumnType> type = declared ? columnTypeOfDeclared(declared) : std::nullopt) {
      column.type = *type;
    } else {
      // Without a current row there is no value to inspect, so every such column becomes
      // adVarWChar of 255.
      switch (onRow ? sqlite3_column_type(statement, i) : SQLITE_NULL) {
        case SQLITE_INTEGER: column.type = {adInteger, 4, false}; break;
        case SQLITE_FLOAT: column.type = {adDouble, 8, false}; break;
        case SQLITE_BLOB: column.type = {adLongVarBinary, 1073741823, false}; break;
        default: column.type = {adVarWChar, 255, true}; break;
      }
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

void toVariant(const ColumnType& type, const SqlValue& value, VARIANT& out) {
  if (value.storage == SQLITE_NULL) {
    out.vt = VT_NULL;
    return;
  }
  switch (type.type) {
    case adInteger: integerValue(value, VT_I4, &VARIANT::lVal, INT32_MIN, INT32_MAX, out); return;
    case adSmallInt: integerValue(value, VT_I2, &VARIANT::iVal, INT16_MIN, INT16_MAX, out); return;
    case adUnsignedTinyInt: integerValue(value, VT_UI1, &VARIANT::bVal, 0, UINT8_MAX, out); return;
    case adBigInt: integerValue(value, VT_I8, &VARIANT::llVal, LLONG_MIN, LLONG_MAX, out); return;
    case adDouble:
    case adNumeric:
      if (!isNumber(value)) break;
      out.vt = VT_R8;
      out.dblVal = numberOf(value);
      return;
    case adSingle:
      if (!isNumber(value)) break;
      out.vt = VT_R4;
      out.fltVal = static_cast<float>(numberOf(value));
      return;
    case adCurrency:
      if (!isNumber(value)) break;
      out.vt = VT_CY;
      // Currency holds the amount times 10000, rounded: 12.34567 gives 123456.7, which rounds to
      // 123457.
      out.cyVal.int64 = static_cast<long long>(std::llround(numberOf(value) * 10000.0));
      return;
    case adBoolean:
      if (!isNumber(value)) break;
      out.vt = VT_BOOL;
      // Any non-zero number is true, so 1, -1 and 0.5 all read as VARIANT_TRUE; text stored in a
      // yes/no column reads as text.
      out.boolVal = numberOf(value) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case adDate: {
      // A number is used directly as the date's serial value. Text goes through VariantChangeType,
      // and text it cannot parse reads as stored.
      if (isNumber(value)) {
        out.vt = VT_DATE;
        out.date = numberOf(value);
        return;
      }
      VARIANT text;
      VariantInit(&text);
      storedValue(value, text);
      const HRESULT hr = VariantChangeType(&out, &text, 0, VT_DATE);
      VariantClear(&text);
      if (SUCCEEDED(hr)) return;
      break;
    }
    case adVarWChar:
    case adLongVarWChar:
    case adGUID:
      // Text in a text column is kept as it is; a number there is turned into a BSTR, so 42 reads
      // as "42" unless the conversion fails.
      if (value.storage == SQLITE_TEXT) break;
      {
        VARIANT number;
        VariantInit(&number);
        storedValue(value, number);
        const HRESULT hr = VariantChangeType(&out, &number, 0, VT_BSTR);
        VariantClear(&number);
        if (SUCCEEDED(hr)) return;
      }
      break;
    default: break;
  }
  storedValue(value, out);
}

void bindVariant(sqlite3_stmt* statement, int index, const VARIANT& given) {
  VARIANT value;
  VariantInit(&value);
  // VariantCopyInd follows VT_BYREF, so the switch sees the value itself.
  if (FAILED(VariantCopyInd(&value, &given))) throwAdoError(adErrDataConversion);
  int result = SQLITE_OK;
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR: result = sqlite3_bind_null(statement, index); break;
    // A true VARIANT_BOOL binds as -1, the value of VARIANT_TRUE, and false binds as 0.
    case VT_BOOL: result = sqlite3_bind_int64(statement, index, value.boolVal ? -1 : 0); break;
    case VT_R4:
    case VT_R8:
    case VT_CY: {
      VARIANT real;
      VariantInit(&real);
      VariantChangeType(&real, &value, 0, VT_R8);
      result = sqlite3_bind_double(statement, index, real.dblVal);
      break;
    }
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_UI8: {
      VARIANT integer;
      VariantInit(&integer);
      // Every integer width binds as 64 bits; an unsigned value above the signed 64-bit range
      // fails conversion and so fails with adErrDataConversion.
      if (FAILED(VariantChangeType(&integer, &value, 0, VT_I8))) throwAdoError(adErrDataConversion);
      result = sqlite3_bind_int64(statement, index, integer.llVal);
      break;
    }
    case VT_DATE:
    case VT_BSTR: {
      VARIANT text;
      VariantInit(&text);
      if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) throwAdoError(adErrDataConversion);
      // Dates bind as the text VariantChangeType gives them, and strings as UTF-8.
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when the case
      // ends.
      const std::string utf8 = toUtf8(std::wstring_view(text.bstrVal ? text.bstrVal : L"", SysStringLen(text.bstrVal)));
      VariantClear(&text);
      result = sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
      break;
    }
    case VT_ARRAY | VT_UI1: {
      const size_t size = value.parray && value.parray->cDims == 1 ? value.parray->rgsabound[0].cElements : 0;
      // Only a one-dimensional array gives a size. An empty blob passes "" rather than a null
      // pointer, because SQLite binds a null blob pointer as NULL, not as a zero-length blob.
      result = sqlite3_bind_blob(statement, index, size ? value.parray->pvData : "", static_cast<int>(size),
                                 SQLITE_TRANSIENT);
      break;
    }
    default: VariantClear(&value); throwAdoError(adErrDataConversion);
  }
  VariantClear(&value);
  // Bind failures, such as an index beyond the statement's parameters, are reported through the
  // statement's own connection.
  if (result != SQLITE_OK) throwSqliteError(sqlite3_db_handle(statement), result);
}

}  // namespace duvrak::ado
