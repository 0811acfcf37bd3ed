/*
 * Implements the automation methods of the workbooks collection, one workbook, its sheets
 * collection and one worksheet. Each getter rejects a null out pointer with E_POINTER, clears it,
 * and builds the child object through makeOut, handing it the workbook so the child works on the
 * same document. Collection items are found by itemPosition from an Index and the count, with a
 * lambda that gives the name at a position. Closing and use counting are left to WorkbookDocument.
 */
#include "AutomationArguments.h"
#include "ExcelObjects.h"
#include "ObjectOutputs.h"

namespace excelserver {

// --- the workbooks

HRESULT WorkbooksObject::get_Count(long* RHS) {
  if (!RHS) return E_POINTER;
  *RHS = static_cast<long>(application_->workbooks().size());
  return S_OK;
}

HRESULT WorkbooksObject::get_Item(VARIANT Index, Excel::_Workbook** RHS) {
  if (!RHS) return E_POINTER;
  *RHS = nullptr;
  const auto& workbooks = application_->workbooks();
  long position = 0;
  // The lambda gives itemPosition the name of the workbook at a position, for an Index given as a
  // name; any failure is reported through failWith with the range message.
  const HRESULT hr = itemPosition(
      Index, static_cast<long>(workbooks.size()), [&](long i) { return workbooks[i]->name(); }, position);
  if (FAILED(hr)) return failWith(hr, __uuidof(Excel::Workbooks), L"Indice non compreso nell'intervallo.");
  // Wrapping the shared document in a WorkbookUse counts the new object as one more use of the
  // workbook.
  return makeOut<WorkbookObject>(RHS, WorkbookUse(workbooks[position]));
}

HRESULT WorkbooksObject::raw_Add(VARIANT Template, Excel::_Workbook** RHS) {
  if (!RHS) return E_POINTER;
  *RHS = nullptr;
  if (!isOmitted(Template)) {
    return failWith(E_INVALIDARG, __uuidof(Excel::Workbooks), L"I modelli di cartella di lavoro non sono disponibili.");
  }
  try {
    // Any exception thrown while adding the workbook or building its object is reported as
    // E_OUTOFMEMORY.
    return makeOut<WorkbookObject>(RHS, WorkbookUse(application_->addWorkbook()));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// --- one workbook

HRESULT WorkbookObject::get_Name(BSTR* RHS) { return copyText(workbook_->name(), RHS); }

HRESULT WorkbookObject::get_FullName(BSTR* RHS) { return copyText(workbook_->fullName(), RHS); }

HRESULT WorkbookObject::get_Sheets(Excel::Sheets** RHS) { return makeOut<SheetsObject>(RHS, workbook_); }

HRESULT WorkbookObject::get_Worksheets(Excel::Sheets** RHS) { return makeOut<SheetsObject>(RHS, workbook_); }

HRESULT WorkbookObject::raw_Close(VARIANT SaveChanges) {
  // An omitted SaveChanges saves. Otherwise it is converted to VT_BOOL, so a number also works: 0
  // discards and any other value saves.
  bool save = true;
  if (!isOmitted(SaveChanges)) {
    VARIANT choice;
    VariantInit(&choice);
    if (FAILED(VariantChangeType(&choice, &SaveChanges, 0, VT_BOOL))) {
      return failWith(DISP_E_TYPEMISMATCH, __uuidof(Excel::_Workbook), L"SaveChanges deve essere vero o falso.");
    }
    save = choice.boolVal != VARIANT_FALSE;
  }
  // Closing an already closed workbook does nothing; with save false the changes are never
  // written, since a closed workbook is not written again.
  workbook_->close(save);
  return S_OK;
}

HRESULT SheetsObject::get_Count(long* RHS) {
  if (!RHS) return E_POINTER;
  *RHS = static_cast<long>(workbook_->sheets().size());
  return S_OK;
}

HRESULT SheetsObject::get_Item(VARIANT Index, IDispatch** RHS) {
  if (!RHS) return E_POINTER;
  *RHS = nullptr;
  const auto& sheets = workbook_->sheets();
  long position = 0;
  const HRESULT hr = itemPosition(
      Index, static_cast<long>(sheets.size()), [&](long i) { return sheets[i]->name(); }, position);
  if (FAILED(hr)) return failWith(hr, __uuidof(Excel::Sheets), L"Indice non compreso nell'intervallo.");
  // get_Item hands the sheet out as IDispatch, so it is made as an Excel::_Worksheet and the
  // pointer copied across.
  Excel::_Worksheet* sheet = nullptr;
  const HRESULT made = makeOut<WorksheetObject>(&sheet, workbook_, workbook_->sheet(position));
  *RHS = sheet;
  return made;
}

HRESULT WorksheetObject::get_Name(BSTR* RHS) { return copyText(sheet_.name(), RHS); }

HRESULT WorksheetObject::get_Cells(Excel::Range** RHS) {
  // Cells spans rows and columns 1 to kMaxRows and kMaxColumns; the only difference from Columns
  // is the last RangeArea field, false here and true there.
  return makeOut<RangeObject>(RHS, workbook_, sheet_, RangeArea{1, 1, kMaxRows, kMaxColumns, false});
}

HRESULT WorksheetObject::get_Columns(Excel::Range** RHS) {
  return makeOut<RangeObject>(RHS, workbook_, sheet_, RangeArea{1, 1, kMaxRows, kMaxColumns, true});
}

}  // namespace excelserver
