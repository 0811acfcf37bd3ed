/*
 * Builds an ADO text command with one input parameter per BoundValue, in order. It is then either
 * opened as a forward-only, read-only recordset or executed with no records returned. Failed
 * CreateInstance calls and ADO errors raised through the smart pointers reach the caller as
 * _com_error.
 */
#include "BoundQuery.h"

namespace {

// A text command on the connection with the values appended as its parameters, in order.
_CommandPtr boundCommand(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values) {
  _CommandPtr command;
  const HRESULT created = command.CreateInstance(__uuidof(Command));
  if (FAILED(created)) _com_issue_error(created);
  command->ActiveConnection = connection;
  command->CommandText = sql;
  command->CommandType = adCmdText;
  for (const BoundValue& bound : values) {
    const _bstr_t name(bound.name.GetString());
    // Only the number constructor makes VT_R8; every other value is read as the BSTR the text
    // constructor stores.
    if (bound.value.vt == VT_R8) {
      command->Parameters->Append(command->CreateParameter(name, adDouble, adParamInput, sizeof(double), bound.value));
      continue;
    }
    // A text parameter cannot be empty: an empty value still gets one character.
    const long length = static_cast<long>(SysStringLen(bound.value.bstrVal));
    command->Parameters->Append(
        command->CreateParameter(name, adVarWChar, adParamInput, length > 0 ? length : 1, bound.value));
  }
  return command;
}

}  // namespace

BoundValue::BoundValue(LPCTSTR parameterName, LPCTSTR text)
    : name(parameterName), value(text != nullptr ? text : L"") {}

BoundValue::BoundValue(LPCTSTR parameterName, double number) : name(parameterName), value(number) {}

_RecordsetPtr OpenBoundQuery(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values) {
  const _CommandPtr command = boundCommand(connection, sql, values);
  _RecordsetPtr recordset;
  const HRESULT made = recordset.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL);
  if (FAILED(made)) _com_issue_error(made);
  // The command is passed as the source, so the recordset uses the command's connection and none
  // is given here (vtMissing).
  recordset->Open(_variant_t(static_cast<IDispatch*>(command)), vtMissing, adOpenForwardOnly, adLockReadOnly,
                  adCmdText);
  return recordset;
}

long ExecuteBoundStatement(const _ConnectionPtr& connection, LPCTSTR sql, const std::vector<BoundValue>& values) {
  const _CommandPtr command = boundCommand(connection, sql, values);
  _variant_t affected;
  command->Execute(&affected, nullptr, adCmdText | adExecuteNoRecords);
  // When the provider does not report the count as a 4-byte integer, 0 is returned.
  return affected.vt == VT_I4 ? affected.lVal : 0;
}
