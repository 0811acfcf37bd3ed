// The wrapper functions of the ADO interfaces: each calls its raw function and raises a failure as
// _com_error with the object's error record; the property members are bound to their object.
#include "duvrak/WrapperCalls.h"
#include "msado15.h"

namespace ADODB {

using duvrak::com::check;
using duvrak::com::getItem;
using duvrak::com::getObject;
using duvrak::com::getScalar;
using duvrak::com::getText;
using duvrak::com::getVariant;

namespace {

// Hands over the _bstr_t's own BSTR without copying it, so the raw call only borrows the text,
// which is freed by the _bstr_t after the call. A default-constructed _bstr_t yields a null BSTR.
BSTR asBstr(const _bstr_t& text) { return static_cast<wchar_t*>(text); }

}  // namespace

Property::Property() : Value(this), Name(this), Type(this), Attributes(this) {}
// Each getter picks the helper for its result kind: getVariant for VARIANT, getText for BSTR,
// getScalar for enums, longs and VARIANT_BOOL, getObject and getItem for interfaces. Each helper
// is passed this object and the raw get_ member to call.
_variant_t Property::GetValue() { return getVariant(this, &Property::get_Value); }
// The const _variant_t goes to the by-value VARIANT parameter as a plain struct copy, so the
// callee only borrows its contents and the caller's _variant_t still frees them.
void Property::PutValue(const _variant_t& pval) { check(this, put_Value(pval)); }
_bstr_t Property::GetName() { return getText(this, &Property::get_Name); }
DataTypeEnum Property::GetType() { return getScalar(this, &Property::get_Type); }
long Property::GetAttributes() { return getScalar(this, &Property::get_Attributes); }

Properties::Properties() : Count(this), Item(this) {}
long Properties::GetCount() { return getScalar(this, &Properties::get_Count); }
PropertyPtr Properties::GetItem(const _variant_t& Index) {
  return getItem<PropertyPtr>(this, &Properties::get_Item, Index);
}
// Returns the raw HRESULT instead of dropping it, so a success code other than S_OK reaches the
// caller; failures never come back because check raises them. Every HRESULT-returning wrapper
// below follows this pattern.
HRESULT Properties::Refresh() {
  const HRESULT hr = raw_Refresh();
  check(this, hr);
  return hr;
}

Field::Field()
    : Value(this),
      Name(this),
      Type(this),
      DefinedSize(this),
      ActualSize(this),
      Attributes(this),
      Precision(this),
      NumericScale(this),
      OriginalValue(this),
      UnderlyingValue(this) {}
_variant_t Field::GetValue() { return getVariant(this, &Field::get_Value); }
void Field::PutValue(const _variant_t& pvar) { check(this, put_Value(pvar)); }
_bstr_t Field::GetName() { return getText(this, &Field::get_Name); }
DataTypeEnum Field::GetType() { return getScalar(this, &Field::get_Type); }
long Field::GetDefinedSize() { return getScalar(this, &Field::get_DefinedSize); }
long Field::GetActualSize() { return getScalar(this, &Field::get_ActualSize); }
long Field::GetAttributes() { return getScalar(this, &Field::get_Attributes); }
unsigned char Field::GetPrecision() { return getScalar(this, &Field::get_Precision); }
unsigned char Field::GetNumericScale() { return getScalar(this, &Field::get_NumericScale); }
_variant_t Field::GetOriginalValue() { return getVariant(this, &Field::get_OriginalValue); }
_variant_t Field::GetUnderlyingValue() { return getVariant(this, &Field::get_UnderlyingValue); }

Fields::Fields() : Count(this), Item(this) {}
long Fields::GetCount() { return getScalar(this, &Fields::get_Count); }
FieldPtr Fields::GetItem(const _variant_t& Index) { return getItem<FieldPtr>(this, &Fields::get_Item, Index); }
HRESULT Fields::Refresh() {
  const HRESULT hr = raw_Refresh();
  check(this, hr);
  return hr;
}

_Recordset::_Recordset()
    : Fields(this),
      adoEOF(this),
      EndOfFile(this),
      BOF(this),
      State(this),
      RecordCount(this),
      Collect(this),
      CursorType(this),
      LockType(this),
      Source(this),
      ActiveConnection(this) {}
FieldsPtr _Recordset::GetFields() { return getObject<FieldsPtr>(this, &_Recordset::get_Fields); }
VARIANT_BOOL _Recordset::GetadoEOF() { return getScalar(this, &_Recordset::get_adoEOF); }
// EOF and EndOfFile are two names for one value, so both end up at the raw get_adoEOF.
VARIANT_BOOL _Recordset::GetEndOfFile() { return GetadoEOF(); }
VARIANT_BOOL _Recordset::GetBOF() { return getScalar(this, &_Recordset::get_BOF); }
long _Recordset::GetState() { return getScalar(this, &_Recordset::get_State); }
long _Recordset::GetRecordCount() { return getScalar(this, &_Recordset::get_RecordCount); }
// Collect needs the Index argument as well as the out VARIANT, so the raw getter is called
// directly here rather than through getVariant; VariantInit gives it a defined, empty target.
_variant_t _Recordset::GetCollect(const _variant_t& Index) {
  VARIANT value;
  VariantInit(&value);
  check(this, get_Collect(Index, &value));
  // The false argument makes _variant_t take over the VARIANT without copying it, so its contents
  // are freed once, by the returned object.
  return _variant_t(value, false);
}
void _Recordset::PutCollect(const _variant_t& Index, const _variant_t& pvar) { check(this, put_Collect(Index, pvar)); }
CursorTypeEnum _Recordset::GetCursorType() { return getScalar(this, &_Recordset::get_CursorType); }
void _Recordset::PutCursorType(CursorTypeEnum plCursorType) { check(this, put_CursorType(plCursorType)); }
LockTypeEnum _Recordset::GetLockType() { return getScalar(this, &_Recordset::get_LockType); }
void _Recordset::PutLockType(LockTypeEnum plLockType) { check(this, put_LockType(plLockType)); }
_variant_t _Recordset::GetSource() { return getVariant(this, &_Recordset::get_Source); }
_variant_t _Recordset::GetActiveConnection() { return getVariant(this, &_Recordset::get_ActiveConnection); }
void _Recordset::PutActiveConnection(const _variant_t& pvar) { check(this, put_ActiveConnection(pvar)); }
void _Recordset::PutRefActiveConnection(IDispatch* pvar) { check(this, putref_ActiveConnection(pvar)); }
// Source and ActiveConnection are passed as borrowed VARIANT copies, as in PutValue above, so this
// call has nothing of its own to clean up.
HRESULT _Recordset::Open(const _variant_t& Source, const _variant_t& ActiveConnection, CursorTypeEnum CursorType,
                         LockTypeEnum LockType, long Options) {
  const HRESULT hr = raw_Open(Source, ActiveConnection, CursorType, LockType, Options);
  check(this, hr);
  return hr;
}
HRESULT _Recordset::Close() {
  const HRESULT hr = raw_Close();
  check(this, hr);
  return hr;
}
HRESULT _Recordset::MoveFirst() {
  const HRESULT hr = raw_MoveFirst();
  check(this, hr);
  return hr;
}
HRESULT _Recordset::MoveNext() {
  const HRESULT hr = raw_MoveNext();
  check(this, hr);
  return hr;
}
HRESULT _Recordset::MovePrevious() {
  const HRESULT hr = raw_MovePrevious();
  check(this, hr);
  return hr;
}
HRESULT _Recordset::MoveLast() {
  const HRESULT hr = raw_MoveLast();
  check(this, hr);
  return hr;
}
HRESULT _Recordset::Move(long NumRecords, const _variant_t& Start) {
  const HRESULT hr = raw_Move(NumRecords, Start);
  check(this, hr);
  return hr;
}
HRESULT _Recordset::Requery(long Options) {
  const HRESULT hr = raw_Requery(Options);
  check(this, hr);
  return hr;
}

_Connection::_Connection()
    : ConnectionString(this),
      Provider(this),
      State(this),
      Properties(this),
      CommandTimeout(this),
      ConnectionTimeout(this),
      Version(this),
      CursorLocation(this),
      Mode(this) {}
_bstr_t _Connection::GetConnectionString() { return getText(this, &_Connection::get_ConnectionString); }
// The BSTR belongs to the by-value pbstr and is freed when this call returns, so the object has to
// copy the text if it keeps it.
void _Connection::PutConnectionString(_bstr_t pbstr) { check(this, put_ConnectionString(asBstr(pbstr))); }
_bstr_t _Connection::GetProvider() { return getText(this, &_Connection::get_Provider); }
void _Connection::PutProvider(_bstr_t pbstr) { check(this, put_Provider(asBstr(pbstr))); }
long _Connection::GetState() { return getScalar(this, &_Connection::get_State); }
PropertiesPtr _Connection::GetProperties() { return getObject<PropertiesPtr>(this, &_Connection::get_Properties); }
long _Connection::GetCommandTimeout() { return getScalar(this, &_Connection::get_CommandTimeout); }
void _Connection::PutCommandTimeout(long plTimeout) { check(this, put_CommandTimeout(plTimeout)); }
long _Connection::GetConnectionTimeout() { return getScalar(this, &_Connection::get_ConnectionTimeout); }
void _Connection::PutConnectionTimeout(long plTimeout) { check(this, put_ConnectionTimeout(plTimeout)); }
_bstr_t _Connection::GetVersion() { return getText(this, &_Connection::get_Version); }
CursorLocationEnum _Connection::GetCursorLocation() { return getScalar(this, &_Connection::get_CursorLocation); }
void _Connection::PutCursorLocation(CursorLocationEnum plCursorLoc) { check(this, put_CursorLocation(plCursorLoc)); }
ConnectModeEnum _Connection::GetMode() { return getScalar(this, &_Connection::get_Mode); }
void _Connection::PutMode(ConnectModeEnum plMode) { check(this, put_Mode(plMode)); }
HRESULT _Connection::Close() {
  const HRESULT hr = raw_Close();
  check(this, hr);
  return hr;
}
// recordset starts null, so a raw call that stores nothing yields an empty _RecordsetPtr rather
// than an indeterminate pointer.
_RecordsetPtr _Connection::Execute(_bstr_t CommandText, VARIANT* RecordsAffected, long Options) {
  _Recordset* recordset = nullptr;
  check(this, raw_Execute(asBstr(CommandText), RecordsAffected, Options, &recordset));
  // The false argument adopts the reference the raw call returned without another AddRef, so the
  // pointer holds exactly that one reference.
  return _RecordsetPtr(recordset, false);
}
// BeginTrans reports the new level through an out long, so it goes through getScalar like a
// property getter.
long _Connection::BeginTrans() { return getScalar(this, &_Connection::raw_BeginTrans); }
HRESULT _Connection::CommitTrans() {
  const HRESULT hr = raw_CommitTrans();
  check(this, hr);
  return hr;
}
HRESULT _Connection::RollbackTrans() {
  const HRESULT hr = raw_RollbackTrans();
  check(this, hr);
  return hr;
}
// A default-constructed UserID or Password reaches raw_Open as a null BSTR, by way of asBstr.
HRESULT _Connection::Open(_bstr_t ConnectionString, _bstr_t UserID, _bstr_t Password, long Options) {
  const HRESULT hr = raw_Open(asBstr(ConnectionString), asBstr(UserID), asBstr(Password), Options);
  check(this, hr);
  return hr;
}
// The recordset reference is adopted as in Execute; Restrictions and SchemaID are borrowed VARIANT
// copies.
_RecordsetPtr _Connection::OpenSchema(SchemaEnum Schema, const _variant_t& Restrictions, const _variant_t& SchemaID) {
  _Recordset* recordset = nullptr;
  check(this, raw_OpenSchema(Schema, Restrictions, SchemaID, &recordset));
  return _RecordsetPtr(recordset, false);
}

_Parameter::_Parameter() : Name(this), Value(this), Type(this), Direction(this), Size(this) {}
_bstr_t _Parameter::GetName() { return getText(this, &_Parameter::get_Name); }
void _Parameter::PutName(_bstr_t pbstr) { check(this, put_Name(asBstr(pbstr))); }
_variant_t _Parameter::GetValue() { return getVariant(this, &_Parameter::get_Value); }
// This provider's Parameter copies the value into its own _variant_t, so the caller may free pvar
// afterwards.
void _Parameter::PutValue(const _variant_t& pvar) { check(this, put_Value(pvar)); }
DataTypeEnum _Parameter::GetType() { return getScalar(this, &_Parameter::get_Type); }
void _Parameter::PutType(DataTypeEnum psDataType) { check(this, put_Type(psDataType)); }
ParameterDirectionEnum _Parameter::GetDirection() { return getScalar(this, &_Parameter::get_Direction); }
// This provider's Parameter refuses any direction but adParamInput or adParamUnknown with
// adErrFeatureNotAvailable, which check then raises.
void _Parameter::PutDirection(ParameterDirectionEnum plParmDirection) { check(this, put_Direction(plParmDirection)); }
long _Parameter::GetSize() { return getScalar(this, &_Parameter::get_Size); }
void _Parameter::PutSize(long pl) { check(this, put_Size(pl)); }

Parameters::Parameters() : Count(this), Item(this) {}
long Parameters::GetCount() { return getScalar(this, &Parameters::get_Count); }
// For this provider's collection, a text Index is matched by name without case and a number is a
// position from 0. An unmatched name or a position outside 0..Count-1 fails with
// adErrItemNotFound.
_ParameterPtr Parameters::GetItem(const _variant_t& Index) {
  return getItem<_ParameterPtr>(this, &Parameters::get_Item, Index);
}
// Only a Parameter made by this provider can be appended; any other object fails with
// adErrInvalidArgument, and the same object appended twice fails with adErrObjectInCollection.
HRESULT Parameters::Append(IDispatch* Object) {
  const HRESULT hr = raw_Append(Object);
  check(this, hr);
  return hr;
}
// Removing an entry shifts later positions down: deleting 0 of three parameters makes the old 1
// the new 0.
HRESULT Parameters::Delete(const _variant_t& Index) {
  const HRESULT hr = raw_Delete(Index);
  check(this, hr);
  return hr;
}
// This provider's raw_Refresh returns S_OK without changing anything, so Refresh never fills the
// collection from the statement.
HRESULT Parameters::Refresh() {
  const HRESULT hr = raw_Refresh();
  check(this, hr);
  return hr;
}

_Command::_Command()
    : ActiveConnection(this),
      CommandText(this),
      CommandType(this),
      CommandTimeout(this),
      Prepared(this),
      Parameters(this) {}
// A command that was never given a connection hands out null here.
_ConnectionPtr _Command::GetActiveConnection() {
  return getObject<_ConnectionPtr>(this, &_Command::get_ActiveConnection);
}
void _Command::PutRefActiveConnection(_Connection* ppvObject) { check(this, putref_ActiveConnection(ppvObject)); }
// For this provider's Command the VARIANT may be a Connection or a connection string, which opens
// a new connection; an omitted or empty value clears the connection.
void _Command::PutActiveConnection(const _variant_t& ppvObject) { check(this, put_ActiveConnection(ppvObject)); }
_bstr_t _Command::GetCommandText() { return getText(this, &_Command::get_CommandText); }
void _Command::PutCommandText(_bstr_t pbstr) { check(this, put_CommandText(asBstr(pbstr))); }
CommandTypeEnum _Command::GetCommandType() { return getScalar(this, &_Command::get_CommandType); }
// The command type becomes commandTextFor's options when the command runs, deciding whether the
// text is read as a table name.
void _Command::PutCommandType(CommandTypeEnum plCmdType) { check(this, put_CommandType(plCmdType)); }
long _Command::GetCommandTimeout() { return getScalar(this, &_Command::get_CommandTimeout); }
void _Command::PutCommandTimeout(long pl) { check(this, put_CommandTimeout(pl)); }
VARIANT_BOOL _Command::GetPrepared() { return getScalar(this, &_Command::get_Prepared); }
void _Command::PutPrepared(VARIANT_BOOL pfPrepared) { check(this, put_Prepared(pfPrepared)); }
ParametersPtr _Command::GetParameters() { return getObject<ParametersPtr>(this, &_Command::get_Parameters); }
_RecordsetPtr _Command::Execute(VARIANT* RecordsAffected, VARIANT* Parameters, long Options) {
  _Recordset* recordset = nullptr;
  // With adExecuteNoRecords in Options, this provider's Command leaves recordset null, so the
  // result is empty. RecordsAffected, when non-null, is cleared and given the count as VT_I4.
  check(this, raw_Execute(RecordsAffected, Parameters, Options, &recordset));
  return _RecordsetPtr(recordset, false);
}
_ParameterPtr _Command::CreateParameter(_bstr_t Name, DataTypeEnum Type, ParameterDirectionEnum Direction, long Size,
                                        const _variant_t& Value) {
  _Parameter* parameter = nullptr;
  // The Parameter returned holds one reference for the caller. A Name, Type, Direction or Size the
  // object refuses, or a Value it cannot store, fails with adErrInvalidArgument.
  check(this, raw_CreateParameter(asBstr(Name), Type, Direction, Size, Value, &parameter));
  return _ParameterPtr(parameter, false);
}

}  // namespace ADODB
