#include "BoundQuery.h"

_RecordsetPtr OpenBoundQuery(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values) {
  _CommandPtr command;
  const HRESULT created = command.CreateInstance(__uuidof(Command));
  if (FAILED(created)) _com_issue_error(created);
  command->ActiveConnection = connection;
  command->CommandText = sql;
  command->CommandType = adCmdText;
  for (const BoundValue& bound : values) {
    // A parameter cannot be empty: an empty value still gets one character.
    const long size = bound.value.IsEmpty() ? 1 : bound.value.GetLength();
    command->Parameters->Append(command->CreateParameter(_bstr_t(bound.name.GetString()), adVarWChar, adParamInput,
                                                         size, _variant_t(bound.value.GetString())));
  }

  _RecordsetPtr recordset;
  const HRESULT made = recordset.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL);
  if (FAILED(made)) _com_issue_error(made);
  recordset->Open(_variant_t(static_cast<IDispatch*>(command)), vtMissing, adOpenForwardOnly, adLockReadOnly,
                  adCmdText);
  return recordset;
}
