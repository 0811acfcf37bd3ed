/*
 * Helpers around ADO through the COM smart pointers. DvGetTableNames and DvTableHasField read
 * table and column names. The DvGetField readers go through readField, which turns a column of the
 * current record into a value with a fixed result for NULL. Failures travel as _com_error,
 * carrying description records where raiseError makes them, and DvComErrorText turns any
 * _com_error into the text the readers and DvComErrorBox show.
 */
#include "DvDatabase.h"

#include <tchar.h>

#include "acutads.h"

namespace {

// Throws hr with an error record holding the description, as a provider reports its failures.
[[noreturn]] void raiseError(HRESULT hr, const CString& description) {
  IErrorInfo* record = nullptr;
  ICreateErrorInfo* created = nullptr;
  // Without an error record, the error is still thrown, carrying only the HRESULT.
  if (SUCCEEDED(CreateErrorInfo(&created))) {
    CString text = description;
    CString source = _T("Zavotrek");
    // SetDescription and SetSource take non-const strings, hence the buffers of local copies.
    created->SetDescription(text.GetBuffer());
    created->SetSource(source.GetBuffer());
    // After QueryInterface the record holds its own reference, so the creation interface is
    // released, and the _com_error takes over the record.
    if (FAILED(created->QueryInterface(__uuidof(IErrorInfo), reinterpret_cast<void**>(&record)))) record = nullptr;
    created->Release();
  }
  throw _com_error(hr, record);
}

void throwIfFailed(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}

void reportBadData(LPCTSTR column, const _com_error& error) {
  CString text;
  acutPrintf(_T("Dati non validi nel campo '%s':\n%s\n"), column, DvComErrorText(text, error));
}

// The reader pattern: the value of the column in the current record, NULL to onNull, anything else
// converted to `type` and handed to onValue. COM errors are reported with the column and thrown on.
template <class OnValue, class OnNull>
void readField(const _RecordsetPtr& recordset, LPCTSTR column, VARTYPE type, OnValue onValue, OnNull onNull) {
  try {
    // Collect reads the column by name from the current record. A missing column throws here and
    // is reported like bad data.
    _variant_t value = recordset->Collect[column];
    if (value.vt == VT_NULL) {
      onNull();
      return;
    }
    // The value is converted in place, so an integer column read as VT_R8 arrives as a double. A
    // value that cannot be converted throws and is reported with its column.
    if (value.vt != type) throwIfFailed(VariantChangeType(&value, &value, 0, type));
    onValue(value);
  } catch (const _com_error& error) {
    reportBadData(column, error);
    // Rethrowing leaves the handling to the caller; the report only adds the column name on the
    // command line.
    throw;
  }
}

// The stored length of the BSTR is used, and a null BSTR gives an empty string.
CString textOf(BSTR text) { return text ? CString(text, static_cast<int>(SysStringLen(text))) : CString(); }

CString textOf(const _bstr_t& text) {
  const wchar_t* characters = text;
  return characters ? CString(characters) : CString();
}

}  // namespace

CString DvSqlName(LPCTSTR name) {
  if (name == nullptr || *name == _T('\0')) {
    raiseError(E_INVALIDARG, _T("Un nome vuoto non può essere usato in un'istruzione SQL."));
  }
  // A name containing ']' is refused rather than escaped, because inside brackets it would end the
  // name early.
  if (_tcschr(name, _T(']')) != nullptr) {
    CString description;
    description.Format(_T("Il nome '%s' non può essere usato in un'istruzione SQL: contiene ']'."), name);
    raiseError(E_INVALIDARG, description);
  }
  CString bracketed = _T("[");
  bracketed += name;
  bracketed += _T("]");
  return bracketed;
}

void DvGetTableNames(const _ConnectionPtr& connection, CStringArray& names) {
  // Only the fourth restriction, the table type, is set: user tables only.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 4);
  if (array == nullptr) _com_issue_error(E_OUTOFMEMORY);
  _variant_t restrictions;
  restrictions.vt = VT_ARRAY | VT_VARIANT;
  // From here the variant owns the array, so the array is destroyed with the variant, also when a
  // later call throws.
  restrictions.parray = array;
  // Index 3 is the fourth element of the zero-based vector.
  LONG tableType = 3;
  _variant_t table(L"TABLE");
  throwIfFailed(SafeArrayPutElement(array, &tableType, &table));

  _RecordsetPtr schema = connection->OpenSchema(adSchemaTables, restrictions, vtMissing);
  while (!schema->adoEOF) {
    _variant_t name = schema->Collect[L"TABLE_NAME"];
    // A name that is not a string is converted so that bstrVal is valid, and ChangeType throws
    // when it cannot convert.
    if (name.vt != VT_BSTR) name.ChangeType(VT_BSTR);
    names.Add(textOf(name.bstrVal));
    schema->MoveNext();
  }
  schema->Close();
}

bool DvTableHasField(const _ConnectionPtr& connection, LPCTSTR table, LPCTSTR column) {
  // Any failure to create it is thrown, E_NOINTERFACE included: nothing goes on with a null object.
  _RecordsetPtr recordset;
  throwIfFailed(recordset.CreateInstance(L"ADODB.Recordset", nullptr, CLSCTX_ALL));
  // A forward-only cursor reads no row before it is asked to: the fields are known from the table's
  // columns, whatever the number of rows.
  recordset->Open(_variant_t(DvSqlName(table).GetString()), _variant_t(static_cast<IDispatch*>(connection)),
                  adOpenForwardOnly, adLockReadOnly, adCmdTable);
  const bool found = DvRecordsetHasField(recordset, column);
  recordset->Close();
  return found;
}

bool DvRecordsetHasField(const _RecordsetPtr& recordset, LPCTSTR column) {
  FieldsPtr fields = recordset->Fields;
  const long count = fields->Count;
  for (long i = 0; i < count; ++i) {
    const CString name = textOf(fields->Item[i]->Name);
    // Names are compared without regard to case, so "Name" finds a column named "NAME".
    if (_wcsicmp(name, column) == 0) return true;
  }
  return false;
}

void DvGetFieldReal(const _RecordsetPtr& recordset, LPCTSTR column, double& value) {
  readField(
      recordset, column, VT_R8, [&](const _variant_t& read) { value = read.dblVal; }, [&] { value = 0.0; });
}

void DvGetFieldString(const _RecordsetPtr& recordset, LPCTSTR column, CString& value) {
  readField(
      recordset, column, VT_BSTR, [&](const _variant_t& read) { value = textOf(read.bstrVal); },
      [&] { value.Empty(); });
}

void DvGetFieldBool(const _RecordsetPtr& recordset, LPCTSTR column, bool& value) {
  readField(
      recordset, column, VT_I2, [&](const _variant_t& read) { value = read.iVal != 0; }, [&] { value = false; });
}

void DvGetFieldColor(const _RecordsetPtr& recordset, LPCTSTR column, AcCmColor& color) {
  readField(
      recordset, column, VT_BSTR, [&](const _variant_t& read) { DvColorFromName(color, textOf(read.bstrVal)); },
      [&] { color.setColorMethod(AcCmEntityColor::kNone); });
}

LPCTSTR DvComErrorText(CString& out, const _com_error& error) {
  out.Empty();
  const HRESULT hr = error.Error();
  // E_FAIL and E_UNEXPECTED give only generic system texts, so those texts are used only when no
  // description or source exists, as the last step does.
  if (hr != E_FAIL && hr != E_UNEXPECTED) out = error.ErrorMessage();
  const CString description = textOf(error.Description());
  if (!description.IsEmpty()) {
    if (!out.IsEmpty()) out += _T("\n");
    out += description;
  }
  const CString source = textOf(error.Source());
  if (!source.IsEmpty()) {
    if (!out.IsEmpty()) out += _T("\n\n");
    out += _T("Origine: ");
    out += source;
  }
  if (out.IsEmpty()) out = error.ErrorMessage();
  return out.GetString();
}

void DvComErrorBox(LPCTSTR caption, const _com_error& error) {
  CString text;
  MessageBox(GetActiveWindow(), DvComErrorText(text, error), caption, MB_ICONERROR);
}

bool DvColorFromName(AcCmColor& color, LPCTSTR text) {
  if (text == nullptr) return false;
  static const TCHAR kRgbPrefix[] = _T("RGB:");
  constexpr size_t kRgbPrefixLength = _countof(kRgbPrefix) - 1;
  // A text starting with "RGB:" is parsed after the prefix as an RGB name, and any other text is
  // read as a color index name.
  if (_tcsncmp(text, kRgbPrefix, kRgbPrefixLength) == 0) return accmGetColorFromRGBName(color, text + kRgbPrefixLength);
  return accmGetColorFromACIName(color, text);
}
