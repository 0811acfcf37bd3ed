/*
 * Recognises the user scale-factor columns by name and builds one UPDATE that clears them, reading
 * the column names from the table itself through an ADO recordset opened on it.
 */
#include "UserScaleColumns.h"

#include <tchar.h>

#include "DvDatabase.h"

namespace {

// "DFS", one digit, "U", without case.
bool isUserPatternColumn(LPCTSTR column) {
  // For example "dfs3u" matches, while "DFS12U" (six characters) and "DFSxU" do not; the length
  // test also keeps column[3] and column[4] in range.
  return _tcslen(column) == 5 && _tcsnicmp(column, _T("DFS"), 3) == 0 && column[3] >= _T('0') && column[3] <= _T('9') &&
         (column[4] == _T('U') || column[4] == _T('u'));
}

CString textOf(const _bstr_t& text) {
  const wchar_t* characters = text;
  // A null name gives an empty string, which none of the tests accepts.
  return characters != nullptr ? CString(characters) : CString();
}

}  // namespace

bool isUserScaleColumn(LPCTSTR column) {
  if (column == nullptr) return false;
  return isUserPatternColumn(column) || _tcsicmp(column, _T("ScalaBloccoU")) == 0 ||
         _tcsicmp(column, _T("TipoLineaScalaU")) == 0;
}

bool BuildUserScaleReset(const _ConnectionPtr& connection, LPCTSTR tableName, CString& statement) {
  _RecordsetPtr table;
  const HRESULT created = table.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL);
  if (FAILED(created)) _com_issue_error(created);
  // The table is opened by name, read-only, only to read its field list.
  table->Open(_variant_t(DvSqlName(tableName).GetString()), _variant_t(static_cast<IDispatch*>(connection)),
              adOpenKeyset, adLockReadOnly, adCmdTable);

  CString assignments;
  FieldsPtr fields = table->Fields;
  const long count = fields->Count;
  for (long i = 0; i < count; ++i) {
    const CString column = textOf(fields->Item[i]->Name);
    if (!isUserScaleColumn(column)) continue;
    if (!assignments.IsEmpty()) assignments += _T(", ");
    // Columns are joined with ", " in field order: two matches give "A = NULL, B = NULL", each
    // name as DvSqlName writes it.
    assignments.AppendFormat(_T("%s = NULL"), DvSqlName(column).GetString());
  }
  table->Close();
  // The recordset is closed before either return.
  if (assignments.IsEmpty()) return false;
  statement.Format(_T("UPDATE %s SET %s"), DvSqlName(tableName).GetString(), assignments.GetString());
  return true;
}
