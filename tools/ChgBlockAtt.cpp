#include <tchar.h>

#include <cwchar>

#include "BlockAttCommands.h"
#include "BlockAttributeWalk.h"
#include "DvCommandLine.h"
#include "DvModuleResources.h"
#include "ListBlockAttDlg.h"
#include "SelectDlg.h"
#include "acutads.h"

namespace {

// The attribute's text after trimming reads as the number zero (the empty text does too).
bool readsAsZero(const CString& text) {
  if (text.IsEmpty()) return true;
  LPTSTR end = nullptr;
  const double value = wcstod(text, &end);
  return value == 0.0 && end != nullptr && *end == _T('\0');
}

// Whether the options let the attribute's present text be replaced: with "only empty" the text
// must be empty, or, with "only zero" as well, empty or zero.
bool mayReplace(const CString& trimmed, const CChgBlockAttDlg& options) {
  if (!options.m_onlyEmpty) return true;
  if (trimmed.IsEmpty()) return true;
  return options.m_onlyZero && readsAsZero(trimmed);
}

void changeAttributes(const AcDbBlockReference& reference, const CChgBlockAttDlg& values) {
  forEachAttribute(reference, AcDb::kForWrite, [&values](AcDbAttribute& attribute) {
    CString value;
    if (!values.m_values.Lookup(attribute.tagConst(), value)) return true;
    CString present = attribute.textStringConst();
    present.Trim(_T(" "));
    if (mayReplace(present, values)) attribute.setTextString(value);
    return true;
  });
}

}  // namespace

void ChgBlockAtt() {
  const DvResourceOverride resources;
  CWnd* parent = CWnd::FromHandle(GetActiveWindow());
  CSelectDlg selection(parent, CSelectDlg::kBlockWithAttributesRequired, _T("INSERT"));
  if (selection.DoModal() != IDOK || selection.m_ssStatus != RTNORM) return;
  acutPrintf(_T("\n%s: %ld\n"), _T("Entità trovate"), selection.m_count);

  CChgBlockAttDlg values(selection.m_blockName, parent);
  if (values.DoModal() != IDOK) return;

  DvUndoBegin();
  forEachBlockReference(selection.m_ss, selection.m_count, [&values](AcDbBlockReference& reference) {
    changeAttributes(reference, values);
    return false;
  });
  DvUndoEnd();
}
