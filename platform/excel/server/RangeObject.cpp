/*
 * Implements a Range over one worksheet. Item turns indexes relative to the range's top-left
 * corner into a new RangeObject for one cell, or for one whole column when the range stands for
 * columns. Value reads and writes only single-cell ranges through SheetContent. NumberFormat sets
 * each cell, or whole columns, and reads the top-left cell or first column. _Default routes to
 * Value when both indexes are omitted, and to Item otherwise. Each successful write calls
 * workbook_->changed().
 */
#include "AutomationArguments.h"
#include "ExcelObjects.h"
#include "ObjectOutputs.h"

namespace excelserver {

namespace {

// The interface named in every error record this file leaves.
const IID& kRange = __uuidof(Excel::Range);

// Takes long long so that a range's corner plus an index can be tested before any value is
// narrowed back to long.
bool insideSheet(long long row, long long column) {
  return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

RangeArea oneCell(long long row, long long column) {
  return RangeArea{static_cast<long>(row), static_cast<long>(column), static_cast<long>(row),
                   static_cast<long>(column)};
}

HRESULT outOfRange() { return failWith(E_INVALIDARG, kRange, L"Indice non compreso nell'intervallo."); }

HRESULT manyCells() { return failWith(E_NOTIMPL, kRange, L"Il valore si legge e si assegna una cella alla volta."); }

}  // namespace

HRESULT RangeObject::itemArea(const VARIANT& RowIndex, const VARIANT& ColumnIndex, RangeArea& item) const {
  if (isOmitted(RowIndex)) return failWith(DISP_E_PARAMNOTFOUND, kRange, L"Manca l'indice della riga.");
  long index = 0;
  if (FAILED(integerArgument(RowIndex, index))) return failWith(DISP_E_TYPEMISMATCH, kRange, L"Indice non valido.");
  if (isOmitted(ColumnIndex)) {
    if (area_.columns) {
      // The n-th column of the columns.
      const long long column = static_cast<long long>(area_.firstColumn) + index - 1;
      // The index is checked separately because a range starting at column 5 with index 0 would
      // give column 4, which is still inside the sheet.
      if (index < 1 || !insideSheet(1, column)) return outOfRange();
      item = RangeArea{1, static_cast<long>(column), kMaxRows, static_cast<long>(column), true};
      return S_OK;
    }
    // The n-th cell, row by row across the range's width.
    if (index < 1) return outOfRange();
    // For rows 2 to 5 and columns 2 to 4 the width is 3. Index 5 gives row 2 + 4/3 = 3 and column
    // 2 + 4%3 = 3, which is cell C3. Only the sheet's edge bounds the row, so an index past the
    // range's last row keeps counting down the sheet.
    const long long width = static_cast<long long>(area_.lastColumn) - area_.firstColumn + 1;
    const long long row = area_.firstRow + (index - 1) / width;
    const long long column = area_.firstColumn + (index - 1) % width;
    if (!insideSheet(row, column)) return outOfRange();
    item = oneCell(row, column);
    return S_OK;
  }
  long columnIndex = 0;
  if (FAILED(integerArgument(ColumnIndex, columnIndex))) {
    return failWith(DISP_E_TYPEMISMATCH, kRange, L"Indice non valido.");
  }
  // Both indexes count from the corner, and 0 or negative values are accepted while the result
  // stays in the sheet. For a range at C3, Item(0, 1) is C2.
  const long long row = static_cast<long long>(area_.firstRow) + index - 1;
  const long long column = static_cast<long long>(area_.firstColumn) + columnIndex - 1;
  if (!insideSheet(row, column)) return outOfRange();
  item = oneCell(row, column);
  return S_OK;
}

HRESULT RangeObject::putValueAt(const RangeArea& area, const VARIANT& value) {
  // A range of several cells is refused with E_NOTIMPL and an error record.
  if (!area.isOneCell()) return manyCells();
  std::optional<CellValue> cell;
  std::wstring reason;
  const HRESULT hr = cellValueOf(value, cell, reason);
  if (FAILED(hr)) return failWith(hr, kRange, reason);
  // The store may throw when it allocates. That failure becomes E_OUTOFMEMORY without an error
  // record.
  try {
    sheet_.setValue(area.firstRow, area.firstColumn, std::move(cell));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // The workbook is marked changed only after the cell was actually stored.
  workbook_->changed();
  return S_OK;
}

HRESULT RangeObject::get_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) {
  if (!RHS) return E_POINTER;
  VariantInit(RHS);
  RangeArea item{};
  const HRESULT hr = itemArea(RowIndex, ColumnIndex, item);
  if (FAILED(hr)) return hr;
  Excel::Range* range = nullptr;
  // The new range shares this range's workbook use and sheet.
  const HRESULT made = makeOut<RangeObject>(&range, workbook_, sheet_, item);
  if (FAILED(made)) return made;
  RHS->vt = VT_DISPATCH;
  // The single reference that makeOut detached now belongs to the caller through the VARIANT.
  RHS->pdispVal = range;
  return S_OK;
}

HRESULT RangeObject::put_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) {
  RangeArea item{};
  const HRESULT hr = itemArea(RowIndex, ColumnIndex, item);
  return FAILED(hr) ? hr : putValueAt(item, RHS);
}

HRESULT RangeObject::get__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) {
  if (isOmitted(RowIndex) && isOmitted(ColumnIndex)) return get_Value(RHS);
  return get_Item(RowIndex, ColumnIndex, RHS);
}

HRESULT RangeObject::put__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) {
  if (isOmitted(RowIndex) && isOmitted(ColumnIndex)) return put_Value(RHS);
  return put_Item(RowIndex, ColumnIndex, RHS);
}

HRESULT RangeObject::get_Value(VARIANT* RHS) {
  if (!RHS) return E_POINTER;
  VariantInit(RHS);
  // The output was already set to VT_EMPTY, so the failure returns no value.
  if (!area_.isOneCell()) return manyCells();
  return automationValueOf(sheet_.value(area_.firstRow, area_.firstColumn), RHS);
}

HRESULT RangeObject::put_Value(VARIANT RHS) { return putValueAt(area_, RHS); }

HRESULT RangeObject::get_NumberFormat(VARIANT* RHS) {
  if (!RHS) return E_POINTER;
  VariantInit(RHS);
  // For whole columns the first column's format is reported. Otherwise the top-left cell's own
  // format is reported, falling back to its column's.
  const std::wstring format = area_.isWholeColumns() ? sheet_.columnFormat(area_.firstColumn)
                                                     : sheet_.formatOf(area_.firstRow, area_.firstColumn);
  BSTR text = nullptr;
  const HRESULT hr = copyText(format, &text);
  if (FAILED(hr)) return hr;
  RHS->vt = VT_BSTR;
  RHS->bstrVal = text;
  return S_OK;
}

HRESULT RangeObject::put_NumberFormat(VARIANT RHS) {
  VARIANT text;
  VariantInit(&text);
  // Any value that converts to text is accepted, so a number assigned as a format becomes its text
  // form.
  if (FAILED(VariantChangeType(&text, &RHS, 0, VT_BSTR))) {
    return failWith(DISP_E_TYPEMISMATCH, kRange, L"Il formato numerico deve essere un testo.");
  }
  const std::wstring format(text.bstrVal ? text.bstrVal : L"", SysStringLen(text.bstrVal));
  VariantClear(&text);
  try {
    for (long column = area_.firstColumn; column <= area_.lastColumn; ++column) {
      // The test looks at whether the rows run from 1 to kMaxRows, not at the columns flag. Any
      // such range sets column formats, which also remove the cells' own formats.
      if (area_.isWholeColumns()) {
        sheet_.setColumnFormat(column, format);
        continue;
      }
      for (long row = area_.firstRow; row <= area_.lastRow; ++row) sheet_.setCellFormat(row, column, format);
    }
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  workbook_->changed();
  return S_OK;
}

HRESULT RangeObject::get_Row(long* RHS) {
  if (!RHS) return E_POINTER;
  *RHS = area_.firstRow;
  return S_OK;
}

HRESULT RangeObject::get_Column(long* RHS) {
  if (!RHS) return E_POINTER;
  *RHS = area_.firstColumn;
  return S_OK;
}

}  // namespace excelserver
