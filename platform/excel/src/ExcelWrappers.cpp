// The wrapper functions of Excel's interfaces: each calls its raw function and raises a failure as
// _com_error with the object's error record; the property members are bound to their object.
#include "duvrak/WrapperCalls.h"
#include "excel.h"

namespace Excel {

using duvrak::com::check;
using duvrak::com::getItem;
using duvrak::com::getObject;
using duvrak::com::getScalar;
using duvrak::com::getText;
using duvrak::com::getVariant;

namespace {

// A property read with a row and a column index.
_variant_t getAt(Range* self, HRESULT (STDMETHODCALLTYPE Range::*getter)(VARIANT, VARIANT, VARIANT*),
                 const _variant_t& RowIndex, const _variant_t& ColumnIndex) {
  // VariantInit leaves the VARIANT empty before the getter fills it.
  VARIANT value;
  VariantInit(&value);
  // check throws on a failed getter, so nothing is wrapped after a failure.
  check(self, (self->*getter)(RowIndex, ColumnIndex, &value));
  // _variant_t(value, false) takes ownership without copying, so the value is freed exactly once,
  // by the returned object.
  return _variant_t(value, false);
}

}  // namespace

// Value and NumberFormat are bound with both a getter and a setter below; Row and Column have only
// getters.
Range::Range() : Value(this), NumberFormat(this), Row(this), Column(this) {}
// Item and _Default both take a row and a column index and share getAt; they differ only in the
// raw getter passed.
_variant_t Range::GetItem(const _variant_t& RowIndex, const _variant_t& ColumnIndex) {
  return getAt(this, &Range::get_Item, RowIndex, ColumnIndex);
}
// The _variant_t arguments are passed to the raw put function as plain VARIANTs; check throws when
// it fails.
void Range::PutItem(const _variant_t& RowIndex, const _variant_t& ColumnIndex, const _variant_t& RHS) {
  check(this, put_Item(RowIndex, ColumnIndex, RHS));
}
_variant_t Range::Get_Default(const _variant_t& RowIndex, const _variant_t& ColumnIndex) {
  return getAt(this, &Range::get__Default, RowIndex, ColumnIndex);
}
void Range::Put_Default(const _variant_t& RowIndex, const _variant_t& ColumnIndex, const _variant_t& RHS) {
  check(this, put__Default(RowIndex, ColumnIndex, RHS));
}
_variant_t Range::GetValue() { return getVariant(this, &Range::get_Value); }
void Range::PutValue(const _variant_t& RHS) { check(this, put_Value(RHS)); }
_variant_t Range::GetNumberFormat() { return getVariant(this, &Range::get_NumberFormat); }
void Range::PutNumberFormat(const _variant_t& RHS) { check(this, put_NumberFormat(RHS)); }
// Row and Column are read as plain longs through getScalar.
long Range::GetRow() { return getScalar(this, &Range::get_Row); }
long Range::GetColumn() { return getScalar(this, &Range::get_Column); }

_Worksheet::_Worksheet() : Name(this), Cells(this), Columns(this) {}
_bstr_t _Worksheet::GetName() { return getText(this, &_Worksheet::get_Name); }
// Cells and Columns are both read through getObject, each from its own raw getter, into a
// RangePtr.
RangePtr _Worksheet::GetCells() { return getObject<RangePtr>(this, &_Worksheet::get_Cells); }
RangePtr _Worksheet::GetColumns() { return getObject<RangePtr>(this, &_Worksheet::get_Columns); }

Sheets::Sheets() : Count(this), Item(this) {}
long Sheets::GetCount() { return getScalar(this, &Sheets::get_Count); }
// get_Item hands sheets out as IDispatch, so the item comes back as an IDispatchPtr rather than a
// worksheet pointer.
IDispatchPtr Sheets::GetItem(const _variant_t& Index) { return getItem<IDispatchPtr>(this, &Sheets::get_Item, Index); }

_Workbook::_Workbook() : Name(this), FullName(this), Sheets(this), Worksheets(this) {}
_bstr_t _Workbook::GetName() { return getText(this, &_Workbook::get_Name); }
_bstr_t _Workbook::GetFullName() { return getText(this, &_Workbook::get_FullName); }
SheetsPtr _Workbook::GetSheets() { return getObject<SheetsPtr>(this, &_Workbook::get_Sheets); }
SheetsPtr _Workbook::GetWorksheets() { return getObject<SheetsPtr>(this, &_Workbook::get_Worksheets); }
// Unlike the other wrappers, Close returns its HRESULT. check has already thrown on failure, so
// only a success code is returned.
HRESULT _Workbook::Close(const _variant_t& SaveChanges) {
  const HRESULT hr = raw_Close(SaveChanges);
  check(this, hr);
  return hr;
}

Workbooks::Workbooks() : Count(this), Item(this) {}
long Workbooks::GetCount() { return getScalar(this, &Workbooks::get_Count); }
_WorkbookPtr Workbooks::GetItem(const _variant_t& Index) {
  return getItem<_WorkbookPtr>(this, &Workbooks::get_Item, Index);
}
// Add goes through getItem like Item, with Template as the one argument to raw_Add.
_WorkbookPtr Workbooks::Add(const _variant_t& Template) {
  return getItem<_WorkbookPtr>(this, &Workbooks::raw_Add, Template);
}

_Application::_Application() : Visible(this), Workbooks(this) {}
// VARIANT_BOOL is passed through unchanged in both directions.
VARIANT_BOOL _Application::GetVisible() { return getScalar(this, &_Application::get_Visible); }
void _Application::PutVisible(VARIANT_BOOL RHS) { check(this, put_Visible(RHS)); }
WorkbooksPtr _Application::GetWorkbooks() { return getObject<WorkbooksPtr>(this, &_Application::get_Workbooks); }

}  // namespace Excel
