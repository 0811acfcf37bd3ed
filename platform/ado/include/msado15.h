// ActiveX Data Objects as the type library's wrappers present them (with EOF renamed adoEOF):
// the interfaces with their raw_ / get_ / put_ functions, the wrapper functions that raise
// _com_error with the object's error record, properties as data members (`rs->Fields->Count`,
// `rs->Collect[L"Zona"]`, `conn->Provider = L"..."`), and the smart pointers (_ConnectionPtr, ...).
// Everything is in namespace ADODB and, as with a type library imported without a namespace, also
// in the global one.
//
// Objects are created by ProgID ("ADODB.Connection", "ADODB.Recordset", "ADODB.Command") or by
// __uuidof(Connection) etc.; the provider "Microsoft.Jet.OLEDB.4.0" opens an SQLite database file.
#pragma once

#include "comdef.h"
#include "duvrak/ComProperty.h"

namespace ADODB {

// Cursor kinds for Recordset::Open and the CursorType property; adOpenUnspecified (-1) leaves the
// choice open. Execute returns forward-only recordsets, and their RecordCount is -1, so rows are
// counted by stepping with MoveNext until adoEOF.
enum CursorTypeEnum {
  adOpenUnspecified = -1,
  adOpenForwardOnly = 0,
  adOpenKeyset = 1,
  adOpenDynamic = 2,
  adOpenStatic = 3,
};

// Lock kinds for Recordset::Open and LockType. There is no value 0, so a zero-initialised
// LockTypeEnum matches none of the names. The read-only recordsets that Connection::Execute
// returns are the adLockReadOnly case.
enum LockTypeEnum {
  adLockUnspecified = -1,
  adLockReadOnly = 1,
  adLockPessimistic = 2,
  adLockOptimistic = 3,
  adLockBatchOptimistic = 4,
};

// Command types take the bits 1, 2, 4, 8, 256 and 512, and none of them overlaps the execute
// options (16 to 128). One long can therefore carry a type and options together, and each can be
// read back with &. adCmdUnknown is listed out of order but is still the single bit 8.
enum CommandTypeEnum {
  adCmdUnspecified = -1,
  adCmdUnknown = 8,
  adCmdText = 1,
  adCmdTable = 2,
  adCmdStoredProc = 4,
  adCmdFile = 256,
  adCmdTableDirect = 512,
};

// Each execute option is a separate bit. They are or-ed onto a command type through the operator|
// below and passed as the Options of Connection::Execute, Command::Execute or Recordset::Open.
// With adExecuteNoRecords, Connection::Execute returns a null recordset, which must not be
// dereferenced.
enum ExecuteOptionEnum {
  adOptionUnspecified = -1,
  adAsyncExecute = 16,
  adAsyncFetch = 32,
  adAsyncFetchNonBlocking = 64,
  adExecuteNoRecords = 128,
};

// Options for Connection::Open. adAsyncConnect has the value 16, the same as adAsyncExecute, so a
// long holding 16 means one or the other depending on the call it is passed to.
enum ConnectOptionEnum {
  adConnectUnspecified = -1,
  adAsyncConnect = 16,
};

// Values of the State properties, which return a long. Open is bit 1 and the other states are
// separate higher bits, so openness is tested with (state & adStateOpen). A state combining open
// with executing would be 1 | 4 = 5, which an equality test against adStateOpen misses.
enum ObjectStateEnum {
  adStateClosed = 0,
  adStateOpen = 1,
  adStateConnecting = 2,
  adStateExecuting = 4,
  adStateFetching = 8,
};

// Where a connection keeps its cursor, set through CursorLocation. Numbering starts at 1, so 0 is
// none of these locations.
enum CursorLocationEnum {
  adUseNone = 1,
  adUseServer = 2,
  adUseClient = 3,
};

// Access and sharing modes for the Mode property, built as bit sets. adModeReadWrite (3) is
// adModeRead | adModeWrite, and adModeShareExclusive (12) is adModeShareDenyRead |
// adModeShareDenyWrite (4 | 8). adModeUnknown (0) sets none of them.
enum ConnectModeEnum {
  adModeUnknown = 0,
  adModeRead = 1,
  adModeWrite = 2,
  adModeReadWrite = 3,
  adModeShareDenyRead = 4,
  adModeShareDenyWrite = 8,
  adModeShareExclusive = 12,
  adModeShareDenyNone = 16,
};

// The schema kinds named here for Connection::OpenSchema. Only columns and tables are listed; the
// columns that adSchemaTables returns are described where OpenSchema is declared.
enum SchemaEnum {
  adSchemaColumns = 4,
  adSchemaTables = 20,
};

// Column and parameter types, as Field::GetType and Property::GetType report them and as
// _Parameter's Type takes them. The values are grouped by kind, not in numeric order, and are not
// bits. For example, adTinyInt is 16 while adUnsignedTinyInt is 17, and adBSTR (8) sits among the
// text types. Compare them by equality only.
enum DataTypeEnum {
  adEmpty = 0,
  adTinyInt = 16,
  adSmallInt = 2,
  adInteger = 3,
  adBigInt = 20,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adUnsignedBigInt = 21,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDecimal = 14,
  adNumeric = 131,
  adBoolean = 11,
  adError = 10,
  adVariant = 12,
  adGUID = 72,
  adDate = 7,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adBSTR = 8,
  adChar = 129,
  adVarChar = 200,
  adLongVarChar = 201,
  adWChar = 130,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adBinary = 128,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// Direction of a command parameter. adParamInputOutput (3) equals adParamInput | adParamOutput,
// and adParamUnknown (0) is neither.
enum ParameterDirectionEnum {
  adParamUnknown = 0,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4,
};

// Bits of Field::GetAttributes, which returns these or-ed into one long; test each one with &. For
// example, attributes 0x64 hold adFldUpdatable (0x4), adFldIsNullable (0x20) and adFldMayBeNull
// (0x40) but not adFldFixed (0x10). adFldUnspecified (-1) has every bit set, so it can only be
// compared by equality; & would match it against anything.
enum FieldAttributeEnum {
  adFldUnspecified = -1,
  adFldMayDefer = 0x2,
  adFldUpdatable = 0x4,
  adFldUnknownUpdatable = 0x8,
  adFldFixed = 0x10,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldRowID = 0x100,
  adFldKeyColumn = 0x8000,
};

// Options combine a command type with execution options (adCmdText | adExecuteNoRecords).
constexpr long operator|(CommandTypeEnum type, ExecuteOptionEnum option) {
  // Both operands widen to long and are or-ed. The two enums use disjoint bits, so nothing is
  // lost: adCmdText | adExecuteNoRecords gives 1 | 128 = 129. Only a type paired with an option
  // goes through here; or-ing two options uses the built-in operator and yields int.
  return static_cast<long>(type) | static_cast<long>(option);
}
// The reversed order calls the overload above, so both orders give the same long.
constexpr long operator|(ExecuteOptionEnum option, CommandTypeEnum type) { return type | option; }

// ADO's own error numbers; the HRESULT of each is MAKE_HRESULT(1, FACILITY_CONTROL, number).
enum ErrorValueEnum {
  // adoError in AdoErrors.h or-s these numbers into 0x800A0000. For example, adErrItemNotFound
  // (3265, 0xCC1) becomes 0x800A0CC1, the HRESULT a caller sees when Item finds nothing.
  // adErrProviderFailed has no description of its own and gets the generic provider text.
  adErrProviderFailed = 3000,
  adErrInvalidArgument = 3001,
  adErrNoCurrentRecord = 3021,
  adErrIllegalOperation = 3219,
  adErrFeatureNotAvailable = 3251,
  adErrItemNotFound = 3265,
  adErrObjectInCollection = 3367,
  adErrObjectNotSet = 3420,
  adErrDataConversion = 3421,
  adErrObjectClosed = 3704,
  adErrObjectOpen = 3705,
  adErrProviderNotFound = 3706,
  adErrInvalidConnection = 3709,
};

// Interface IDs. The _COM_SMARTPTR_TYPEDEF lines below tie each one to its smart pointer, so
// building or assigning that pointer from another interface queries for exactly this ID.
inline constexpr GUID IID__Connection{0x00001550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID__Recordset{0x00001556, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID__Command{0x0000154E, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID_Fields{0x00001564, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID_Field{0x00001569, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID_Properties{0x00000504, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID_Property{0x00000503, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID_Parameters{0x0000050D, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID IID__Parameter{0x0000050C, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};

// Class IDs of the creatable objects. AdoClasses.cpp registers the first three with the process's
// class factories, so creating by them reaches makeConnection, makeRecordset and makeCommand.
inline constexpr GUID CLSID_Connection{0x00000514, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID CLSID_Recordset{0x00000535, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID CLSID_Command{0x00000507, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
inline constexpr GUID CLSID_Parameter{0x0000050B, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};

// The classes, for __uuidof(Connection) and friends.
struct Connection {
  // Holds no data. Creating through __uuidof(Connection) asks the factories for CLSID_Connection,
  // and the object that comes back is used through _Connection, a separate type with its own IID.
  DUVRAK_UUID_OF(Connection, CLSID_Connection);
};
struct Recordset {
  DUVRAK_UUID_OF(Recordset, CLSID_Recordset);
};
struct Command {
  DUVRAK_UUID_OF(Command, CLSID_Command);
};
struct Parameter {
  DUVRAK_UUID_OF(Parameter, CLSID_Parameter);
};

// Declared ahead because the smart-pointer typedefs below, and member return types such as
// Properties::GetItem's PropertyPtr, name these types before their bodies appear.
struct _Connection;
struct _Recordset;
struct _Command;
struct Fields;
struct Field;
struct Properties;
struct Property;
struct Parameters;
struct _Parameter;

// Each line makes the matching XPtr type (_ConnectionPtr, FieldsPtr, ...). Such a pointer holds
// one reference and releases it when it goes out of scope.
_COM_SMARTPTR_TYPEDEF(_Connection, IID__Connection);
_COM_SMARTPTR_TYPEDEF(_Recordset, IID__Recordset);
_COM_SMARTPTR_TYPEDEF(_Command, IID__Command);
_COM_SMARTPTR_TYPEDEF(Fields, IID_Fields);
_COM_SMARTPTR_TYPEDEF(Field, IID_Field);
_COM_SMARTPTR_TYPEDEF(Properties, IID_Properties);
_COM_SMARTPTR_TYPEDEF(Property, IID_Property);
_COM_SMARTPTR_TYPEDEF(Parameters, IID_Parameters);
_COM_SMARTPTR_TYPEDEF(_Parameter, IID__Parameter);

using duvrak::com::IndexedProperty;

// One dynamic property of a connection ("Data Source", "Jet OLEDB:Database Password", ...).
struct Property : IDispatch {
  DUVRAK_UUID_OF(Property, IID_Property);
  Property();
  // Copying is deleted and the destructor is protected, so a Property exists only behind
  // reference-counted pointers and ends through Release, never through delete or by value. Every
  // interface below follows the same pattern.
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  // These wrap get_Value and put_Value. Reading the Value member calls GetValue and assigning to
  // it calls PutValue, so props->Item[L"Data Source"]->Value = v ends in put_Value.
  _variant_t GetValue();
  void PutValue(const _variant_t& pval);
  _bstr_t GetName();
  DataTypeEnum GetType();
  long GetAttributes();

  // Members bound to a getter only, like Name, Type and Attributes, can be read but not assigned;
  // Value is Property's one writable member.
  duvrak::com::Property<&Property::GetValue, &Property::PutValue> Value;
  duvrak::com::Property<&Property::GetName> Name;
  duvrak::com::Property<&Property::GetType> Type;
  duvrak::com::Property<&Property::GetAttributes> Attributes;

  // The raw functions that an implementation overrides. They report failure through the HRESULT
  // and the thread's error record, not by exception. Their declaration order fixes the vtable
  // slots that callers through the interface use.
  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pval) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT pval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* ptype) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Attributes(long* plAttributes) = 0;

 protected:
  ~Property() = default;
};

struct Properties : IDispatch {
  DUVRAK_UUID_OF(Properties, IID_Properties);
  Properties();
  Properties(const Properties&) = delete;
  Properties& operator=(const Properties&) = delete;

  long GetCount();
  // By position (from 0) or by name without case; adErrItemNotFound otherwise.
  PropertyPtr GetItem(const _variant_t& Index);
  // Refresh returns the HRESULT because raw_Refresh has no out argument to turn into a result, as
  // with Close and the Move functions.
  HRESULT Refresh();

  duvrak::com::Property<&Properties::GetCount> Count;
  // Item is indexed: props->Item[0] and props->Item[L"Data Source"] both call GetItem, with the
  // index converted to a _variant_t. There is no setter, so items can be looked up but never
  // replaced.
  IndexedProperty<&Properties::GetItem> Item;

  virtual HRESULT STDMETHODCALLTYPE get_Count(long* c) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, Property** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Refresh() = 0;

 protected:
  ~Properties() = default;
};

// One column of a recordset; its value is that of the current record.
struct Field : IDispatch {
  DUVRAK_UUID_OF(Field, IID_Field);
  Field();
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  // The value always comes from the current record, so after MoveNext the same FieldPtr yields the
  // next row's value without being fetched again.
  _variant_t GetValue();
  void PutValue(const _variant_t& pvar);
  _bstr_t GetName();
  DataTypeEnum GetType();
  long GetDefinedSize();
  long GetActualSize();
  long GetAttributes();
  unsigned char GetPrecision();
  unsigned char GetNumericScale();
  _variant_t GetOriginalValue();
  _variant_t GetUnderlyingValue();

  // Of Field's members, only Value has a setter; assigning it goes through PutValue to put_Value.
  duvrak::com::Property<&Field::GetValue, &Field::PutValue> Value;
  duvrak::com::Property<&Field::GetName> Name;
  duvrak::com::Property<&Field::GetType> Type;
  duvrak::com::Property<&Field::GetDefinedSize> DefinedSize;
  duvrak::com::Property<&Field::GetActualSize> ActualSize;
  duvrak::com::Property<&Field::GetAttributes> Attributes;
  duvrak::com::Property<&Field::GetPrecision> Precision;
  duvrak::com::Property<&Field::GetNumericScale> NumericScale;
  duvrak::com::Property<&Field::GetOriginalValue> OriginalValue;
  duvrak::com::Property<&Field::GetUnderlyingValue> UnderlyingValue;

  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* pDataType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefinedSize(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActualSize(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Attributes(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Precision(unsigned char* pbPrecision) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NumericScale(unsigned char* pbNumericScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OriginalValue(VARIANT* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UnderlyingValue(VARIANT* pvar) = 0;

 protected:
  ~Field() = default;
};

struct Fields : IDispatch {
  DUVRAK_UUID_OF(Fields, IID_Fields);
  Fields();
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  long GetCount();
  // By position (from 0) or by name without case; adErrItemNotFound otherwise.
  FieldPtr GetItem(const _variant_t& Index);
  HRESULT Refresh();

  duvrak::com::Property<&Fields::GetCount> Count;
  // Positions run from 0 to Count - 1. With Count 3, Item[2] is the last column and Item[3] raises
  // adErrItemNotFound. When only the value is wanted, the recordset's Collect reaches it without a
  // FieldPtr.
  IndexedProperty<&Fields::GetItem> Item;

  virtual HRESULT STDMETHODCALLTYPE get_Count(long* c) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, Field** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Refresh() = 0;

 protected:
  ~Fields() = default;
};

struct _Recordset : IDispatch {
  DUVRAK_UUID_OF(_Recordset, IID__Recordset);
  _Recordset();
  _Recordset(const _Recordset&) = delete;
  _Recordset& operator=(const _Recordset&) = delete;

  FieldsPtr GetFields();
  // adoEOF and BOF are VARIANT_BOOL, where true is VARIANT_TRUE (-1). Test them as nonzero, not
  // against 1.
  VARIANT_BOOL GetadoEOF();
  VARIANT_BOOL GetEndOfFile();
  VARIANT_BOOL GetBOF();
  // State as a long of ObjectStateEnum bits, to be tested with & adStateOpen.
  long GetState();
  // -1 for a forward-only cursor.
  long GetRecordCount();
  // The value of a field of the current record, by position or name.
  _variant_t GetCollect(const _variant_t& Index);
  // The setter behind Collect: rs->Collect[L"Zona"] = v writes that field of the current record
  // through put_Collect.
  void PutCollect(const _variant_t& Index, const _variant_t& pvar);
  CursorTypeEnum GetCursorType();
  void PutCursorType(CursorTypeEnum plCursorType);
  LockTypeEnum GetLockType();
  void PutLockType(LockTypeEnum plLockType);
  _variant_t GetSource();
  // The connection as a VT_DISPATCH variant (empty when there is none).
  _variant_t GetActiveConnection();
  void PutActiveConnection(const _variant_t& pvar);
  // The ActiveConnection member assigns only through PutActiveConnection, which takes a variant
  // holding a connection or a connection string. PutRefActiveConnection, which takes the IDispatch
  // itself, is called directly.
  void PutRefActiveConnection(IDispatch* pvar);
  // Source: a command text, a table name or a Command (VT_DISPATCH); ActiveConnection: a
  // Connection (VT_DISPATCH) or a connection string.
  HRESULT Open(const _variant_t& Source, const _variant_t& ActiveConnection, CursorTypeEnum CursorType,
               LockTypeEnum LockType, long Options);
  HRESULT Close();
  HRESULT MoveFirst();
  // The usual walk is Open, then, while adoEOF is false, read Collect or Fields and call MoveNext,
  // then Close.
  HRESULT MoveNext();
  HRESULT MovePrevious();
  HRESULT MoveLast();
  // Start defaults to vtMissing, the standard absent optional argument, so Move(n) leaves the
  // starting point to raw_Move.
  HRESULT Move(long NumRecords, const _variant_t& Start = vtMissing);
  // The default -1 is the same value as adOptionUnspecified.
  HRESULT Requery(long Options = -1);

  // This member has the same name as the Fields type. Inside _Recordset the type must therefore be
  // written ADODB::Fields, as get_Fields does; _Connection's Properties and _Command's Parameters
  // do the same.
  duvrak::com::Property<&_Recordset::GetFields> Fields;
  duvrak::com::Property<&_Recordset::GetadoEOF> adoEOF;
  duvrak::com::Property<&_Recordset::GetEndOfFile> EndOfFile;
  duvrak::com::Property<&_Recordset::GetBOF> BOF;
  duvrak::com::Property<&_Recordset::GetState> State;
  duvrak::com::Property<&_Recordset::GetRecordCount> RecordCount;
  // Collect has both a getter and a setter, keyed by position or name, and always on the current
  // record.
  IndexedProperty<&_Recordset::GetCollect, &_Recordset::PutCollect> Collect;
  duvrak::com::Property<&_Recordset::GetCursorType, &_Recordset::PutCursorType> CursorType;
  duvrak::com::Property<&_Recordset::GetLockType, &_Recordset::PutLockType> LockType;
  duvrak::com::Property<&_Recordset::GetSource> Source;
  // Reading gives the variant from GetActiveConnection, and assigning calls PutActiveConnection.
  duvrak::com::Property<&_Recordset::GetActiveConnection, &_Recordset::PutActiveConnection> ActiveConnection;

  virtual HRESULT STDMETHODCALLTYPE get_Fields(ADODB::Fields** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_adoEOF(VARIANT_BOOL* pb) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BOF(VARIANT_BOOL* pb) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_State(long* plObjState) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RecordCount(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Collect(VARIANT Index, VARIANT* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Collect(VARIANT Index, VARIANT pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CursorType(CursorTypeEnum* plCursorType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CursorType(CursorTypeEnum plCursorType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockType(LockTypeEnum* plLockType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockType(LockTypeEnum plLockType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Source(VARIANT* pvSource) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActiveConnection(VARIANT* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_ActiveConnection(IDispatch* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Open(VARIANT Source, VARIANT ActiveConnection, CursorTypeEnum CursorType,
                                             LockTypeEnum LockType, long Options) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_MoveFirst() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_MoveNext() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_MovePrevious() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_MoveLast() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Move(long NumRecords, VARIANT Start) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Requery(long Options) = 0;

 protected:
  ~_Recordset() = default;
};

struct _Connection : IDispatch {
  DUVRAK_UUID_OF(_Connection, IID__Connection);
  _Connection();
  _Connection(const _Connection&) = delete;
  _Connection& operator=(const _Connection&) = delete;

  // Without the password while "Persist Security Info" is false.
  _bstr_t GetConnectionString();
  void PutConnectionString(_bstr_t pbstr);
  _bstr_t GetProvider();
  void PutProvider(_bstr_t pbstr);
  long GetState();
  // The connection's dynamic properties, through which settings are read or written by name with
  // Item.
  PropertiesPtr GetProperties();
  long GetCommandTimeout();
  void PutCommandTimeout(long plTimeout);
  long GetConnectionTimeout();
  void PutConnectionTimeout(long plTimeout);
  _bstr_t GetVersion();
  CursorLocationEnum GetCursorLocation();
  void PutCursorLocation(CursorLocationEnum plCursorLoc);
  ConnectModeEnum GetMode();
  void PutMode(ConnectModeEnum plMode);
  HRESULT Close();
  // RecordsAffected (optional) receives the rows changed (VT_I4). With adExecuteNoRecords the
  // result is null; otherwise a forward-only, read-only recordset (closed for a statement that
  // returns no rows).
  _RecordsetPtr Execute(_bstr_t CommandText, VARIANT* RecordsAffected, long Options);
  // Returns the level that raw_BeginTrans writes to its out argument. CommitTrans or RollbackTrans
  // then ends that transaction.
  long BeginTrans();
  HRESULT CommitTrans();
  HRESULT RollbackTrans();
  // Options takes a ConnectOptionEnum value as a long, such as adConnectUnspecified.
  HRESULT Open(_bstr_t ConnectionString, _bstr_t UserID, _bstr_t Password, long Options);
  // adSchemaTables: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, ...; Restrictions is an
  // array of up to four values (catalog, schema, table name, table type), empty ones not restricting.
  _RecordsetPtr OpenSchema(SchemaEnum Schema, const _variant_t& Restrictions = vtMissing,
                           const _variant_t& SchemaID = vtMissing);

  duvrak::com::Property<&_Connection::GetConnectionString, &_Connection::PutConnectionString> ConnectionString;
  duvrak::com::Property<&_Connection::GetProvider, &_Connection::PutProvider> Provider;
  duvrak::com::Property<&_Connection::GetState> State;
  duvrak::com::Property<&_Connection::GetProperties> Properties;
  duvrak::com::Property<&_Connection::GetCommandTimeout, &_Connection::PutCommandTimeout> CommandTimeout;
  duvrak::com::Property<&_Connection::GetConnectionTimeout, &_Connection::PutConnectionTimeout> ConnectionTimeout;
  duvrak::com::Property<&_Connection::GetVersion> Version;
  duvrak::com::Property<&_Connection::GetCursorLocation, &_Connection::PutCursorLocation> CursorLocation;
  duvrak::com::Property<&_Connection::GetMode, &_Connection::PutMode> Mode;

  virtual HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Provider(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Provider(BSTR pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_State(long* plObjState) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Properties(ADODB::Properties** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CommandTimeout(long* plTimeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CommandTimeout(long plTimeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(long* plTimeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(long plTimeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CursorLocation(CursorLocationEnum* plCursorLoc) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CursorLocation(CursorLocationEnum plCursorLoc) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Mode(ConnectModeEnum* plMode) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Mode(ConnectModeEnum plMode) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Close() = 0;
  // RecordsAffected may be null because it is optional. The recordset comes back through ppiRset,
  // and the Execute wrapper turns it into a _RecordsetPtr.
  virtual HRESULT STDMETHODCALLTYPE raw_Execute(BSTR CommandText, VARIANT* RecordsAffected, long Options,
                                                _Recordset** ppiRset) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_BeginTrans(long* TransactionLevel) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_CommitTrans() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_RollbackTrans() = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Open(BSTR ConnectionString, BSTR UserID, BSTR Password, long Options) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_OpenSchema(SchemaEnum Schema, VARIANT Restrictions, VARIANT SchemaID,
                                                   _Recordset** pprset) = 0;

 protected:
  ~_Connection() = default;
};

struct _Parameter : IDispatch {
  DUVRAK_UUID_OF(_Parameter, IID__Parameter);
  _Parameter();
  _Parameter(const _Parameter&) = delete;
  _Parameter& operator=(const _Parameter&) = delete;

  _bstr_t GetName();
  void PutName(_bstr_t pbstr);
  _variant_t GetValue();
  void PutValue(const _variant_t& pvar);
  DataTypeEnum GetType();
  void PutType(DataTypeEnum psDataType);
  ParameterDirectionEnum GetDirection();
  void PutDirection(ParameterDirectionEnum plParmDirection);
  long GetSize();
  void PutSize(long pl);

  // All five members have setters, so a parameter made by CreateParameter can still be changed
  // before Execute.
  duvrak::com::Property<&_Parameter::GetName, &_Parameter::PutName> Name;
  duvrak::com::Property<&_Parameter::GetValue, &_Parameter::PutValue> Value;
  duvrak::com::Property<&_Parameter::GetType, &_Parameter::PutType> Type;
  duvrak::com::Property<&_Parameter::GetDirection, &_Parameter::PutDirection> Direction;
  duvrak::com::Property<&_Parameter::GetSize, &_Parameter::PutSize> Size;

  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT pvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(DataTypeEnum* psDataType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Type(DataTypeEnum psDataType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Direction(ParameterDirectionEnum* plParmDirection) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Direction(ParameterDirectionEnum plParmDirection) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Size(long pl) = 0;

 protected:
  ~_Parameter() = default;
};

struct Parameters : IDispatch {
  DUVRAK_UUID_OF(Parameters, IID_Parameters);
  Parameters();
  Parameters(const Parameters&) = delete;
  Parameters& operator=(const Parameters&) = delete;

  long GetCount();
  _ParameterPtr GetItem(const _variant_t& Index);
  // Object: a _Parameter made by CreateParameter.
  HRESULT Append(IDispatch* Object);
  // Removes by position or name, which changes the positions of the parameters after it and so
  // which marker each one fills.
  HRESULT Delete(const _variant_t& Index);
  HRESULT Refresh();

  duvrak::com::Property<&Parameters::GetCount> Count;
  // Item is read-only. Parameters fill the "?" markers in the order they were appended: for text
  // with two markers, the first Append fills the first marker.
  IndexedProperty<&Parameters::GetItem> Item;

  virtual HRESULT STDMETHODCALLTYPE get_Count(long* c) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, _Parameter** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Append(IDispatch* Object) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Delete(VARIANT Index) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Refresh() = 0;

 protected:
  ~Parameters() = default;
};

struct _Command : IDispatch {
  DUVRAK_UUID_OF(_Command, IID__Command);
  _Command();
  _Command(const _Command&) = delete;
  _Command& operator=(const _Command&) = delete;

  _ConnectionPtr GetActiveConnection();
  // Two setters. The ActiveConnection member binds PutRefActiveConnection, so
  // cmd->ActiveConnection = conn passes the _Connection itself. PutActiveConnection takes a
  // variant, and the getter returns a _ConnectionPtr, unlike the recordset's variant.
  void PutRefActiveConnection(_Connection* ppvObject);
  void PutActiveConnection(const _variant_t& ppvObject);
  _bstr_t GetCommandText();
  void PutCommandText(_bstr_t pbstr);
  CommandTypeEnum GetCommandType();
  void PutCommandType(CommandTypeEnum plCmdType);
  long GetCommandTimeout();
  void PutCommandTimeout(long pl);
  // Prepared is a VARIANT_BOOL, so VARIANT_TRUE (-1) turns it on.
  VARIANT_BOOL GetPrepared();
  void PutPrepared(VARIANT_BOOL pfPrepared);
  ParametersPtr GetParameters();
  // The "?" markers of the text take the Parameters in order (or the values of a VARIANT array
  // given as Parameters).
  _RecordsetPtr Execute(VARIANT* RecordsAffected, VARIANT* Parameters, long Options);
  // The steps are CreateParameter, then Parameters->Append, then Execute; a created parameter
  // fills no marker until it is appended. Leaving out Value passes vtMissing, so
  // raw_CreateParameter sees an absent argument, not an empty one.
  _ParameterPtr CreateParameter(_bstr_t Name, DataTypeEnum Type, ParameterDirectionEnum Direction, long Size,
                                const _variant_t& Value = vtMissing);

  // The getter returns a _ConnectionPtr holding its own reference, while the setter passes the
  // connection pointer.
  duvrak::com::Property<&_Command::GetActiveConnection, &_Command::PutRefActiveConnection> ActiveConnection;
  duvrak::com::Property<&_Command::GetCommandText, &_Command::PutCommandText> CommandText;
  duvrak::com::Property<&_Command::GetCommandType, &_Command::PutCommandType> CommandType;
  duvrak::com::Property<&_Command::GetCommandTimeout, &_Command::PutCommandTimeout> CommandTimeout;
  duvrak::com::Property<&_Command::GetPrepared, &_Command::PutPrepared> Prepared;
  // Read-only: the collection itself stays the same, and its contents change only through Append
  // and Delete.
  duvrak::com::Property<&_Command::GetParameters> Parameters;

  virtual HRESULT STDMETHODCALLTYPE get_ActiveConnection(_Connection** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_ActiveConnection(_Connection* ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CommandText(BSTR* pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CommandText(BSTR pbstr) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CommandType(CommandTypeEnum* plCmdType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CommandType(CommandTypeEnum plCmdType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CommandTimeout(long* pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CommandTimeout(long pl) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Prepared(VARIANT_BOOL* pfPrepared) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Prepared(VARIANT_BOOL pfPrepared) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Parameters(ADODB::Parameters** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Execute(VARIANT* RecordsAffected, VARIANT* Parameters, long Options,
                                                _Recordset** ppiRs) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_CreateParameter(BSTR Name, DataTypeEnum Type, ParameterDirectionEnum Direction,
                                                        long Size, VARIANT Value, _Parameter** ppiprm) = 0;

 protected:
  ~_Command() = default;
};

}  // namespace ADODB

using namespace ADODB;
