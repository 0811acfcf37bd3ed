// The automation objects of the stand-in Excel: the application with its workbooks, and the
// objects that reach into one workbook (workbook, sheets, worksheet, range). Failures leave an
// error record (source "Excel") with an Italian description, as the application speaks Italian.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WorkbookDocument.h"
#include "duvrak/ComObject.h"
#include "excel.h"
#include "ole2.h"

namespace excelserver {

// The error record of a failure of the interface iid; returns hr.
HRESULT failWith(HRESULT hr, REFIID iid, const std::wstring& description);

// ISupportErrorInfo for the object's own interface.
template <class Interface>
class ExcelObject : public duvrak::com::DispatchObject<Interface, ISupportErrorInfo> {
 public:
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == __uuidof(Interface) ? S_OK : S_FALSE;
  }
};

class ApplicationObject final
    : public duvrak::com::DispatchObject<Excel::_Application, IRunnableObject, ISupportErrorInfo> {
 public:
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* RHS) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL RHS) override;
  HRESULT STDMETHODCALLTYPE get_Workbooks(Excel::Workbooks** RHS) override;

  // Running: the application is the running instance of its class (GetActiveObject finds it).
  HRESULT STDMETHODCALLTYPE GetRunningClass(LPCLSID lpClsid) override;
  HRESULT STDMETHODCALLTYPE Run(void* pbc) override;
  BOOL STDMETHODCALLTYPE IsRunning() override;
  HRESULT STDMETHODCALLTYPE LockRunning(BOOL fLock, BOOL fLastUnlockCloses) override;
  HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL fContained) override;

  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // The open workbooks; closed ones have left the list.
  const std::vector<std::shared_ptr<WorkbookDocument>>& workbooks();
  std::shared_ptr<WorkbookDocument> addWorkbook();

 private:
  std::vector<std::shared_ptr<WorkbookDocument>> workbooks_;
  int workbooksMade_ = 0;
  bool visible_ = false;
  DWORD runningCookie_ = 0;
};

class WorkbooksObject final : public ExcelObject<Excel::Workbooks> {
 public:
  explicit WorkbooksObject(duvrak::com::Ref<ApplicationObject> application) : application_(std::move(application)) {}

  HRESULT STDMETHODCALLTYPE get_Count(long* RHS) override;
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, Excel::_Workbook** RHS) override;
  HRESULT STDMETHODCALLTYPE raw_Add(VARIANT Template, Excel::_Workbook** RHS) override;

 private:
  duvrak::com::Ref<ApplicationObject> application_;
};

class WorkbookObject final : public ExcelObject<Excel::_Workbook> {
 public:
  explicit WorkbookObject(WorkbookUse workbook) : workbook_(std::move(workbook)) {}

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* RHS) override;
  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* RHS) override;
  HRESULT STDMETHODCALLTYPE get_Sheets(Excel::Sheets** RHS) override;
  HRESULT STDMETHODCALLTYPE get_Worksheets(Excel::Sheets** RHS) override;
  HRESULT STDMETHODCALLTYPE raw_Close(VARIANT SaveChanges) override;

 private:
  WorkbookUse workbook_;
};

class SheetsObject final : public ExcelObject<Excel::Sheets> {
 public:
  explicit SheetsObject(WorkbookUse workbook) : workbook_(std::move(workbook)) {}

  HRESULT STDMETHODCALLTYPE get_Count(long* RHS) override;
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** RHS) override;

 private:
  WorkbookUse workbook_;
};

class WorksheetObject final : public ExcelObject<Excel::_Worksheet> {
 public:
  WorksheetObject(WorkbookUse workbook, SheetContent& sheet) : workbook_(std::move(workbook)), sheet_(sheet) {}

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* RHS) override;
  HRESULT STDMETHODCALLTYPE get_Cells(Excel::Range** RHS) override;
  HRESULT STDMETHODCALLTYPE get_Columns(Excel::Range** RHS) override;

 private:
  WorkbookUse workbook_;
  SheetContent& sheet_;
};

// A rectangle of a worksheet, first and last row and column included; `columns` when it stands
// for whole columns (a worksheet's Columns and its items).
struct RangeArea {
  long firstRow;
  long firstColumn;
  long lastRow;
  long lastColumn;
  bool columns = false;

  bool isOneCell() const { return firstRow == lastRow && firstColumn == lastColumn; }
  bool isWholeColumns() const { return firstRow == 1 && lastRow == kMaxRows; }
};

class RangeObject final : public ExcelObject<Excel::Range> {
 public:
  RangeObject(WorkbookUse workbook, SheetContent& sheet, RangeArea area)
      : workbook_(std::move(workbook)), sheet_(sheet), area_(area) {}

  HRESULT STDMETHODCALLTYPE get_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) override;
  HRESULT STDMETHODCALLTYPE put_Item(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) override;
  HRESULT STDMETHODCALLTYPE get__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT* RHS) override;
  HRESULT STDMETHODCALLTYPE put__Default(VARIANT RowIndex, VARIANT ColumnIndex, VARIANT RHS) override;
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* RHS) override;
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT RHS) override;
  HRESULT STDMETHODCALLTYPE get_NumberFormat(VARIANT* RHS) override;
  HRESULT STDMETHODCALLTYPE put_NumberFormat(VARIANT RHS) override;
  HRESULT STDMETHODCALLTYPE get_Row(long* RHS) override;
  HRESULT STDMETHODCALLTYPE get_Column(long* RHS) override;

 private:
  // The area that Item(RowIndex, ColumnIndex) names, or the failure.
  HRESULT itemArea(const VARIANT& RowIndex, const VARIANT& ColumnIndex, RangeArea& item) const;
  HRESULT putValueAt(const RangeArea& area, const VARIANT& value);

  WorkbookUse workbook_;
  SheetContent& sheet_;
  RangeArea area_;
};

}  // namespace excelserver
