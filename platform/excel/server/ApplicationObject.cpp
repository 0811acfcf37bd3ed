/*
 * Holds the application's state for automation: the Visible flag, the list of workbooks that
 * WorkbooksObject reads and adds to, and the application's entry in the running-object table.
 * workbooks() drops closed workbooks each time it is read. Run registers the object once, and
 * IsRunning reports whether that registration holds.
 */
#include "ExcelObjects.h"
#include "ObjectOutputs.h"
#include "duvrak/ErrorRecord.h"

namespace excelserver {

HRESULT failWith(HRESULT hr, REFIID iid, const std::wstring& description) {
  return duvrak::com::leaveErrorRecord(hr, iid, L"Excel", description);
}

HRESULT ApplicationObject::get_Visible(VARIANT_BOOL* RHS) {
  if (!RHS) return E_POINTER;
  *RHS = visible_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ApplicationObject::put_Visible(VARIANT_BOOL RHS) {
  visible_ = RHS != VARIANT_FALSE;
  return S_OK;
}

HRESULT ApplicationObject::get_Workbooks(Excel::Workbooks** RHS) {
  return makeOut<WorkbooksObject>(RHS, duvrak::com::Ref<ApplicationObject>::share(this));
}

HRESULT ApplicationObject::GetRunningClass(LPCLSID lpClsid) {
  if (!lpClsid) return E_POINTER;
  *lpClsid = Excel::CLSID_Application;
  return S_OK;
}

HRESULT ApplicationObject::Run(void*) {
  // A non-zero cookie means the object is already registered, so a second Run changes nothing and
  // still succeeds.
  if (runningCookie_ != 0) return S_OK;
  // The table holds the running instance, so it stays, with its workbooks, while the process runs.
  return RegisterActiveObject(static_cast<Excel::_Application*>(this), Excel::CLSID_Application, ACTIVEOBJECT_STRONG,
                              &runningCookie_);
}

// Only a successful Run sets the cookie, so this is false until Run is called.
BOOL ApplicationObject::IsRunning() { return runningCookie_ != 0; }

HRESULT ApplicationObject::LockRunning(BOOL, BOOL) { return S_OK; }

HRESULT ApplicationObject::SetContainedObject(BOOL) { return S_OK; }

HRESULT ApplicationObject::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == __uuidof(Excel::_Application) ? S_OK : S_FALSE;
}

const std::vector<std::shared_ptr<WorkbookDocument>>& ApplicationObject::workbooks() {
  // Closed workbooks are removed in place and the open ones keep their order. Positions therefore
  // shift after a close: closing the first of three makes the third the second.
  std::erase_if(workbooks_, [](const std::shared_ptr<WorkbookDocument>& workbook) { return workbook->isClosed(); });
  return workbooks_;
}

std::shared_ptr<WorkbookDocument> ApplicationObject::addWorkbook() {
  // The counter is raised before use, so the first workbook gets 1. A close never lowers it: after
  // two are made and one is closed, the next gets 3.
  auto workbook = std::make_shared<WorkbookDocument>(++workbooksMade_);
  workbooks_.push_back(workbook);
  return workbook;
}

}  // namespace excelserver
