#include "ZoneLookup.h"

#include <tchar.h>

#include "DvDatabase.h"

_RecordsetPtr LookupZoneRecord(const _ConnectionPtr& connection, LPCTSTR tableName, LPCTSTR zoneCode) {
  CString sql;
  sql.Format(_T("SELECT * FROM %s WHERE [Zona] = ?"), DvSqlName(tableName).GetString());

  _CommandPtr command;
  const HRESULT created = command.CreateInstance(__uuidof(Command));
  if (FAILED(created)) _com_issue_error(created);
  command->ActiveConnection = connection;
  command->CommandText = sql.GetString();
  command->CommandType = adCmdText;
  // The parameter is as long as the code, so no code is ever cut.
  const CString code = zoneCode != nullptr ? zoneCode : _T("");
  const long size = code.IsEmpty() ? 1 : code.GetLength();
  command->Parameters->Append(
      command->CreateParameter(L"Zona", adVarWChar, adParamInput, size, _variant_t(code.GetString())));

  _RecordsetPtr recordset;
  const HRESULT made = recordset.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL);
  if (FAILED(made)) _com_issue_error(made);
  recordset->Open(_variant_t(static_cast<IDispatch*>(command)), vtMissing, adOpenForwardOnly, adLockReadOnly,
                  adCmdText);
  return recordset;
}
