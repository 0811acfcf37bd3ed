/*
 * Opens the zone database through ADO and reads its table list. openZoneDatabase sets the
 * connection string and the Jet database password, taken from zoneDatabasePassword, before calling
 * Open. userTableNames queries the provider's table schema restricted to type TABLE. Failures are
 * thrown as _com_error, either by the ADO wrappers or by throwIfFailed.
 */
#include "ZoneTables.h"

#include <algorithm>

#include "ZoneDatabaseKey.h"

namespace zavotrekgt {

namespace {

std::wstring textOf(const _variant_t& value) {
  _variant_t text(value);
  // ChangeType throws _com_error when the value cannot become text.
  if (text.vt != VT_BSTR) text.ChangeType(VT_BSTR);
  return text.bstrVal ? std::wstring(text.bstrVal, SysStringLen(text.bstrVal)) : std::wstring();
}

void throwIfFailed(HRESULT hr) {
  // The _com_error thrown here is what Esegui catches and reports.
  if (FAILED(hr)) _com_issue_error(hr);
}

}  // namespace

_ConnectionPtr openZoneDatabase(const std::wstring& connectionString) {
  _ConnectionPtr connection;
  throwIfFailed(connection.CreateInstance(L"ADODB.Connection", nullptr, CLSCTX_ALL));
  connection->ConnectionString = connectionString.c_str();
  std::wstring password = duvrak::zoneDatabasePassword();
  connection->Properties->Item[L"Jet OLEDB:Database Password"]->Value = password.c_str();
  // Overwrites the local copy's characters once the property holds the password.
  std::fill(password.begin(), password.end(), L'\0');
  // The user and password arguments are empty, so the credentials come from the connection string
  // and the property set above.
  connection->Open(L"", L"", L"", adConnectUnspecified);
  return connection;
}

std::wstring dataSourceOf(const _ConnectionPtr& connection) {
  return textOf(connection->Properties->Item[L"Data Source"]->Value);
}

std::vector<std::wstring> userTableNames(const _ConnectionPtr& connection) {
  // Restrictions: catalog, schema, table name, table type; only the type is set.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 4);
  if (!array) _com_issue_error(E_OUTOFMEMORY);
  _variant_t restrictions;
  restrictions.vt = VT_ARRAY | VT_VARIANT;
  // restrictions owns the array from here and destroys it along with itself.
  restrictions.parray = array;
  // Index 3 is the table-type restriction; indexes 0 to 2 stay VT_EMPTY, which means no
  // restriction.
  LONG tableType = 3;
  _variant_t table(L"TABLE");
  throwIfFailed(SafeArrayPutElement(array, &tableType, &table));

  std::vector<std::wstring> names;
  _RecordsetPtr schema = connection->OpenSchema(adSchemaTables, restrictions, vtMissing);
  // One name per schema row, in the order the provider lists them.
  while (!schema->adoEOF) {
    names.push_back(textOf(schema->Collect[L"TABLE_NAME"]));
    schema->MoveNext();
  }
  schema->Close();
  return names;
}

}  // namespace zavotrekgt
