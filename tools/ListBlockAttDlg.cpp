/*
 * Lists a block's attribute tags in two columns, each row with an editable value, and collects the
 * chosen values when the dialog is confirmed. OnInitDialog builds the columns, with further
 * columns coming from the virtual InsertColumns, and FillList puts every tag at m_none. Selecting
 * a row copies its value into the edit box, and each edit writes back into that row through
 * m_currentRow. On IDOK, DoDataExchange rebuilds m_values with StoreRow, which derived dialogs may
 * override.
 */
#include "ListBlockAttDlg.h"

#include <tchar.h>

#include "DvBlockAttributes.h"
#include "DvCommandLine.h"
#include "DvDlgCtrl.h"
#include "DvSymbolTables.h"
#include "resource.h"

namespace {

const DvControlResize kResizeRules[] = {
    {IDC_BLKATT_BLOCK, 0, 0, 100, 0},
    {IDC_BLKATT_LIST, 0, 0, 100, 100},
    {IDC_BLKATT_VALUE, 0, 100, 100, 0},
    {IDC_BLKATT_VALUE_LABEL, 0, 100, 0, 0},
    {IDC_BLKATT_GROUP, 0, 100, 0, 0},
    {IDC_BLKATT_RESET, 100, 100, 0, 0},
    {IDOK, 100, 100, 0, 0},
    {IDCANCEL, 100, 100, 0, 0},
};

}  // namespace

BEGIN_MESSAGE_MAP(CListBlockAttDlg, CAcUiDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_BLKATT_LIST, OnItemChangedList)
  ON_EN_CHANGE(IDC_BLKATT_VALUE, OnChangeValue)
  ON_BN_CLICKED(IDC_BLKATT_RESET, OnReset)
END_MESSAGE_MAP()

CListBlockAttDlg::CListBlockAttDlg(LPCTSTR blockName, UINT idd, CWnd* parent)
    : CAcUiDialog(idd, parent), m_blockName(blockName != nullptr ? blockName : _T("")), m_none(_T("<nessuno>")) {}

CListBlockAttDlg::~CListBlockAttDlg() = default;

// The column structure comes from the caller, so an override can reuse it for more columns. Here
// it adds subitem 1, 20 base units wide.
void CListBlockAttDlg::InsertColumns(LVCOLUMN& column, int baseUnit) {
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = 20 * baseUnit;
  column.pszText = const_cast<LPTSTR>(_T("Valore"));
  column.iSubItem = 1;
  m_list.InsertColumn(1, &column);
}

void CListBlockAttDlg::StoreRow(int row) {
  const CString value = m_list.GetItemText(row, 1);
  // The tag in column 0 is the key: a tag that appears twice keeps the value of its later row.
  if (value != m_none) m_values.SetAt(m_list.GetItemText(row, 0), value);
}

BOOL CListBlockAttDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  SetDlgItemText(IDC_BLKATT_BLOCK, m_blockName);
  DvSetResizeRules(this, kResizeRules);
  DvDlgStatusBar(this, _T(""), IDC_BLKATT_STATUS);

  // LOWORD is the horizontal dialog base unit; the name column takes 12 of them.
  const int baseUnit = LOWORD(GetDialogBaseUnits());
  m_list.InsertColumn(0, _T("Nome"), LVCFMT_LEFT, 12 * baseUnit);
  LVCOLUMN column{};
  InsertColumns(column, baseUnit);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  // Restores saved widths once the columns exist; SaveColumnSizes stores them again on IDOK.
  GetColumnSizes(&m_list);

  FillList();
  return TRUE;
}

void CListBlockAttDlg::FillList() {
  m_list.DeleteAllItems();
  // Resetting m_currentRow keeps edits from writing into a deleted row.
  m_currentRow = -1;
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus es = DvGetBlock(m_blockName, block, AcDb::kForRead);
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("DvGetBlock() failed"));
    return;
  }
  const AcDbObjectId blockId = block->objectId();
  // The block is opened only for its id; the attribute definitions are read by id after it is
  // closed.
  block->close();
  CStringArray tags;
  es = DvGetAttDefs(blockId, &tags, nullptr);
  // The error is printed only when no tags came back; tags returned with an error are still
  // listed.
  if (es != Acad::eOk && tags.IsEmpty()) DvPrintErrorEs(es, _T("newIterator() failed"));
  for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), tags[i]);
    if (row >= 0) m_list.SetItemText(row, 1, m_none);
  }
  // Selecting row 0 fires OnItemChangedList, which loads that row's value into the edit box.
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListBlockAttDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BLKATT_LIST, m_list);
  if (!pDX->m_bSaveAndValidate) return;
  // The map is rebuilt on each save, so rows set back to m_none drop out.
  m_values.RemoveAll();
  for (int row = 0; row < m_list.GetItemCount(); ++row) StoreRow(row);
  SaveColumnSizes(&m_list);
}

void CListBlockAttDlg::OnItemChangedList(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  // Only a change into the selected state counts; deselection and focus changes leave the current
  // row as it is.
  const bool nowSelected = (change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
                           (change->uOldState & LVIS_SELECTED) == 0;
  if (!nowSelected || change->iItem < 0 || change->iItem >= m_list.GetItemCount()) return;
  m_currentRow = change->iItem;
  // This also raises EN_CHANGE, and OnChangeValue writes the same text back into the row.
  SetDlgItemText(IDC_BLKATT_VALUE, m_list.GetItemText(m_currentRow, 1));
}

void CListBlockAttDlg::OnChangeValue() {
  if (m_currentRow < 0 || m_currentRow >= m_list.GetItemCount()) return;
  CString value;
  GetDlgItemText(IDC_BLKATT_VALUE, value);
  m_list.SetItemText(m_currentRow, 1, value);
}

// Through EN_CHANGE the row itself returns to m_none, so StoreRow leaves its attribute out.
void CListBlockAttDlg::OnReset() { SetDlgItemText(IDC_BLKATT_VALUE, m_none); }
