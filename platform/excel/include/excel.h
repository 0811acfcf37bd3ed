// Excel's automation objects as the type library's wrappers present them: the interfaces with their
// raw_ / get_ / put_ functions, the wrapper functions that raise _com_error with the object's error
// record, properties as data members (`app->Visible = VARIANT_TRUE`, `range->NumberFormat = L"@"`)
// and the smart pointers (_ApplicationPtr, ...). Everything is in namespace Excel.
//
// The application is created by ProgID ("Excel.Application"), or found running (GetActiveObject).
// Its workbooks live in memory; a workbook is written as an .xlsx file when the last automation
// object that reaches it (workbook, sheets, worksheet, ranges) is released, unless it was closed
// without saving.
#pragma once

#include "comdef.h"
#include "duvrak/ComProperty.h"

namespace Excel {

inline constexpr GUID CLSID_Application{0x00024500, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID__Application{0x000208D5, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_Workbooks{0x000208DB, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID__Workbook{0x000208DA, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_Sheets{0x000208D7, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID__Worksheet{0x000208D8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_Range{0x00020846, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The class, for __uuidof(Application).
struct Application {
  DUVRAK_UUID_OF(Application, CLSID_Application);
};

struct _Application;
struct Workbooks;
struct _Workbook;
struct Sheets;
struct _Worksheet;
struct Range;

_COM_SMARTPTR_TYPEDEF(_Application, IID__Application);
_COM_SMARTPTR_TYPEDEF(Workbooks, IID_Workbooks);
_COM_SMARTPTR_TYPEDEF(_Workbook, IID__Workbook);
_COM_SMARTPTR_TYPEDEF(Sheets, IID_Sheets);
_COM_SMARTPTR_TYPEDEF(_Worksheet, IID__Worksheet);
_COM_SMARTPTR_TYPEDEF(Range, IID_Range);

// A rectangle of cells of one worksheet (the worksheet's Cells), or whole columns of it (its
// Columns). Rows and columns count from 1; an sheet has 1048576 rows and 16384 columns.
struct Range : IDispatch {
  DUVRAK_UUID_OF(Range, IID_Range);
  Range();
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

  // Item(row, column): the cell at that offset from the range's first cell, as a VT_DISPATCH
  // Range; on a Columns range Item(n) is the range's n-th column. Item(n) of a cell range counts
  // cells row by row across the range's width.
  _variant_t GetItem(const _variant_t& RowIndex, const _variant_t& ColumnIndex = vtMissing);
  // Sets the value of the cell (or every cell) that Item names.
  void PutItem(const _variant_t& RowIndex, const _variant_t& ColumnIndex, const _variant_t& RHS);
  // The default member: with no index the Value, with indexes the Item.
  _variant_t Get_Default(const _variant_t& RowIndex = vtMissing, const _variant_t& ColumnIndex = vtMissing);
  void Put_Default(const _variant_t& RowIndex, const _variant_t& ColumnIndex, const _variant_t& RHS);
  // The value of a one-cell range: a text (VT_BSTR), a number (VT_R8), a boolean (VT_BOOL), or
  // VT_EMPTY. Texts stay texts whatever they look like; numbers are kept as doubles.
  _variant_t GetValue();
  void PutValue(const _variant_t& RHS);
  // The number format code ("General", "@", "0.000", ...), in the invariant (English) form.
  // Set on whole columns it is the format of every cell of those columns that has none of its own.
  _variant_t GetNumberFormat();
  void PutNumberFormat(const _variant_t& RHS);
  long GetRow();
  long GetColumn();

  duvrak::com::Property<&Range::GetValue, &Range::PutValue> Value;
  duvrak::com::Property<&Range::GetNumberFormat, &Range::PutNumberFormat> NumberFormat;
  duvrak::com::Property<&Range::GetRow> Row;
  duvrak::com::Property<&Range::GetColumn> Column;

  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE put__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NumberFormat(VARIANT* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NumberFormat(VARIANT RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Row(long* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Column(long* RHS) = 0;

 protected:
  ~Range() = default;
};

struct _Worksheet : IDispatch {
  DUVRAK_UUID_OF(_Worksheet, IID__Worksheet);
  _Worksheet();
  _Worksheet(const _Worksheet&) = delete;
  _Worksheet& operator=(const _Worksheet&) = delete;

  _bstr_t GetName();
  // Every cell of the sheet.
  RangePtr GetCells();
  // Every column of the sheet.
  RangePtr GetColumns();

  duvrak::com::Property<&_Worksheet::GetName> Name;
  duvrak::com::Property<&_Worksheet::GetCells> Cells;
  duvrak::com::Property<&_Worksheet::GetColumns> Columns;

  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Cells(Range** RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Columns(Range** RHS) = 0;

 protected:
  ~_Worksheet() = default;
};

struct Sheets : IDispatch {
  DUVRAK_UUID_OF(Sheets, IID_Sheets);
  Sheets();
  Sheets(const Sheets&) = delete;
  Sheets& operator=(const Sheets&) = delete;

  long GetCount();
  // By position (from 1) or by name without case; the sheet as IDispatch (query it for _Worksheet).
  IDispatchPtr GetItem(const _variant_t& Index);

  duvrak::com::Property<&Sheets::GetCount> Count;
  duvrak::com::IndexedProperty<&Sheets::GetItem> Item;

  virtual HRESULT STDMETHODCALLTYPE get_Count(long* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** RHS) = 0;

 protected:
  ~Sheets() = default;
};

struct _Workbook : IDispatch {
  DUVRAK_UUID_OF(_Workbook, IID__Workbook);
  _Workbook();
  _Workbook(const _Workbook&) = delete;
  _Workbook& operator=(const _Workbook&) = delete;

  // "Cartel1", "Cartel2", ... until the workbook is written; then its file's name.
  _bstr_t GetName();
  // The file's full path once written; the name before.
  _bstr_t GetFullName();
  SheetsPtr GetSheets();
  SheetsPtr GetWorksheets();
  // Closes the workbook: it leaves the application's workbooks and its objects write nothing more.
  // SaveChanges false drops what was put in it since it was last written; true or omitted writes it.
  HRESULT Close(const _variant_t& SaveChanges = vtMissing);

  duvrak::com::Property<&_Workbook::GetName> Name;
  duvrak::com::Property<&_Workbook::GetFullName> FullName;
  duvrak::com::Property<&_Workbook::GetSheets> Sheets;
  duvrak::com::Property<&_Workbook::GetWorksheets> Worksheets;

  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Sheets(Excel::Sheets** RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Worksheets(Excel::Sheets** RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Close(VARIANT SaveChanges) = 0;

 protected:
  ~_Workbook() = default;
};

struct Workbooks : IDispatch {
  DUVRAK_UUID_OF(Workbooks, IID_Workbooks);
  Workbooks();
  Workbooks(const Workbooks&) = delete;
  Workbooks& operator=(const Workbooks&) = delete;

  long GetCount();
  // By position (from 1) or by name without case.
  _WorkbookPtr GetItem(const _variant_t& Index);
  // A new workbook with one empty worksheet; Template must be omitted (vtMissing).
  _WorkbookPtr Add(const _variant_t& Template = vtMissing);

  duvrak::com::Property<&Workbooks::GetCount> Count;
  duvrak::com::IndexedProperty<&Workbooks::GetItem> Item;

  virtual HRESULT STDMETHODCALLTYPE get_Count(long* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, _Workbook** RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE raw_Add(VARIANT Template, _Workbook** RHS) = 0;

 protected:
  ~Workbooks() = default;
};

struct _Application : IDispatch {
  DUVRAK_UUID_OF(_Application, IID__Application);
  _Application();
  _Application(const _Application&) = delete;
  _Application& operator=(const _Application&) = delete;

  VARIANT_BOOL GetVisible();
  void PutVisible(VARIANT_BOOL RHS);
  WorkbooksPtr GetWorkbooks();

  duvrak::com::Property<&_Application::GetVisible, &_Application::PutVisible> Visible;
  duvrak::com::Property<&_Application::GetWorkbooks> Workbooks;

  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL RHS) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Workbooks(Excel::Workbooks** RHS) = 0;

 protected:
  ~_Application() = default;
};

}  // namespace Excel
