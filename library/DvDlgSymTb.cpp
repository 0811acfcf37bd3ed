/*
 * Runs a list of a symbol table's records beside a name field and keeps the two in step.
 * OnInitDialog shows the current item, sets up the list and its columns, then FillList reads the
 * table through the subclass hooks and selects the rows of the starting name. Typing in the field
 * reselects rows through OnChangeName and SelectByName; changing the selection writes the names
 * back through OnItemChangedList. m_selecting, set by FlagScope, stops each of these two paths
 * from setting off the other. DoDataExchange records, when saving, whether the name is exactly the
 * selected rows.
 */
#include "DvDlgSymTb.h"

#include <tchar.h>

#include <memory>

#include "DvCommandLine.h"
#include "DvDlgCtrl.h"
#include "DvMessageBox.h"
#include "acutstr.h"
#include "resource.h"

namespace {

// Rows after the first match that are also scrolled into view.
const int kRowsShownAfterFirstMatch = 8;

const DvControlResize kResizeRules[] = {
    {IDC_SYMTB_CURRENT, 0, 0, 100, 0},          {IDC_SYMTB_LIST, 0, 0, 100, 100},   {IDC_SYMTB_NAME, 0, 100, 100, 0},
    {IDC_SYMTB_NAME_LABEL, 0, 100, 0, 0},       {IDC_SYMTB_BUTTON, 100, 100, 0, 0}, {IDOK, 100, 100, 0, 0},
    {IDC_SYMTB_CURRENT_BUTTON, 100, 100, 0, 0}, {IDCANCEL, 100, 100, 0, 0},
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSymTb, CAcUiDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_SYMTB_LIST, OnItemChangedList)
  ON_NOTIFY(NM_DBLCLK, IDC_SYMTB_LIST, OnDblClickList)
  ON_EN_CHANGE(IDC_SYMTB_NAME, OnChangeName)
  ON_BN_CLICKED(IDC_SYMTB_CURRENT_BUTTON, OnCurrent)
END_MESSAGE_MAP()

CDlgSymTb::CDlgSymTb(UINT idd, LPCTSTR name, int multiple, CWnd* parent)
    : CAcUiDialog(idd, parent), m_name(name != nullptr ? name : _T("")), m_multiple(multiple) {}

CDlgSymTb::~CDlgSymTb() = default;

LPCTSTR CDlgSymTb::FilterRecord(AcDbSymbolTableRecord*, LPCTSTR name) { return name; }

BOOL CDlgSymTb::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  // The current item is shown only when GetCurrentName returns 0.
  if (GetCurrentName(m_currentName) == 0) SetDlgItemText(IDC_SYMTB_CURRENT, m_currentName);

  DvSetResizeRules(this, kResizeRules);
  DvDlgStatusBar(this, _T(""), IDC_SYMTB_STATUS);
  DvSetNameEditFilter(m_hWnd, IDC_SYMTB_NAME);

  // Dropping LVS_SINGLESEL lets several rows be selected at once.
  if (m_multiple) m_list.ModifyStyle(LVS_SINGLESEL, 0);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  LVCOLUMN column{};
  // LOWORD of GetDialogBaseUnits is the horizontal dialog base unit in pixels.
  InsertColumns(column, LOWORD(GetDialogBaseUnits()));
  GetColumnSizes(&m_list);

  // Filled last, because SetSubItems writes into the columns inserted above.
  FillList();
  return TRUE;
}

void CDlgSymTb::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SYMTB_LIST, m_list);
  DDX_Text(pDX, IDC_SYMTB_NAME, m_name);
  if (!pDX->m_bSaveAndValidate) return;
  // True only when the text equals the comma-joined selected names exactly: rows "A" and "B"
  // selected and text "A,B" gives true, text "A*" gives false.
  m_nameIsChosenRows = m_name == selectedNames();
  SaveColumnSizes(&m_list);
}

bool CDlgSymTb::ReadDataUnchecked() {
  // Setting m_multiple makes CheckNameInTable return at once; the old value comes back when the
  // scope ends.
  const FlagScope unchecked(m_multiple);
  return UpdateData(TRUE) != FALSE;
}

void CDlgSymTb::CheckNameInTable(CDataExchange* pDX, bool (*inTable)(LPCTSTR), LPCTSTR missing) {
  if (!pDX->m_bSaveAndValidate || m_multiple) return;
  // Needed so that Fail puts the focus back on the name field.
  pDX->PrepareEditCtrl(IDC_SYMTB_NAME);
  if (!inTable(m_name)) {
    DvMessageBox(MB_ICONWARNING, missing);
    pDX->Fail();
  }
}

void CDlgSymTb::AddColumn(LVCOLUMN& column, int index, LPCTSTR heading, int format, int width) {
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  column.pszText = const_cast<LPTSTR>(heading);
  column.iSubItem = index;
  m_list.InsertColumn(index, &column);
}

void CDlgSymTb::FillList() {
  {
    // The rows go in unselected: nothing the list tells meanwhile changes the name.
    const FlagScope filling(m_selecting);
    m_list.DeleteAllItems();
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = GetTable(table, AcDb::kForRead);
    if (es != Acad::eOk) {
      DvPrintErrorEs(es, _T("GetTable() failed"));
    } else {
      AcDbSymbolTableIterator* opened = nullptr;
      // Starts at the first record and skips erased ones; rows are inserted in the table's order.
      es = table->newIterator(opened, true, true);
      if (es != Acad::eOk) {
        DvPrintErrorEs(es, _T("newIterator() failed"));
      } else {
        // Owns the iterator, so it is deleted on every way out of this block.
        const std::unique_ptr<AcDbSymbolTableIterator> records(opened);
        for (; !records->done(); records->step()) {
          AcDbSymbolTableRecord* record = nullptr;
          // A record that cannot be opened is left out, and the loop goes on.
          if (records->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
          const ACHAR* recordName = nullptr;
          record->getName(recordName);
          if (LPCTSTR shown = FilterRecord(record, recordName)) {
            LVITEM item{};
            item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
            item.iItem = m_list.GetItemCount();
            item.pszText = const_cast<LPTSTR>(shown);
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.lParam = static_cast<LPARAM>(record->objectId().asOldId());
            // The index actually used replaces the requested one, so SetSubItems fills the right
            // row; -1 means nothing was inserted.
            item.iItem = m_list.InsertItem(&item);
            if (item.iItem >= 0) SetSubItems(item, record);
          }
          // Every opened record is closed, whether or not it was listed.
          record->close();
        }
      }
      table->close();
    }
  }
  // Runs after the filling scope has ended; SelectByName sets the flag again itself.
  SelectByName(m_name);
}

void CDlgSymTb::SelectByName(LPCTSTR text) {
  const CString typed = text != nullptr ? text : _T("");
  // With empty text no row matches, so every row ends up unselected. With "L*" in multiple
  // selection, "L1" and "LAYER" are both selected.
  if (m_multiple || typed.IsEmpty()) {
    const FlagScope selecting(m_selecting);
    int firstMatch = -1;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
      const bool matches = !typed.IsEmpty() && acutWcMatchEx(m_list.GetItemText(row, 0), typed, true) == RTNORM;
      m_list.SetItemState(row, matches ? LVIS_SELECTED : 0, LVIS_SELECTED);
      if (!matches) continue;
      if (firstMatch < 0) firstMatch = row;
      // Only the first match and the 7 rows after it are scrolled to. With a first match at row 3,
      // matches in rows 3 to 10 are made visible; later ones are selected but not scrolled to.
      if (row < firstMatch + kRowsShownAfterFirstMatch) m_list.EnsureVisible(row, FALSE);
    }
    return;
  }
  LVFINDINFO find{};
  find.flags = LVFI_PARTIAL | LVFI_STRING;
  find.psz = typed;
  const int row = m_list.FindItem(&find);
  // With no row beginning with the text, the selection is left as it was.
  if (row < 0) return;
  const FlagScope selecting(m_selecting);
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(row, FALSE);
}

CString CDlgSymTb::selectedNames() const {
  CString names;
  POSITION position = m_list.GetFirstSelectedItemPosition();
  while (position != nullptr) {
    const int row = m_list.GetNextSelectedItem(position);
    // A comma goes before every name but the first: "A" and "B" give "A,B".
    if (!names.IsEmpty()) names += _T(',');
    names += m_list.GetItemText(row, 0);
  }
  return names;
}

void CDlgSymTb::OnItemChangedList(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  // Changes the dialog makes itself, and changes that are not to an item's state, leave the name
  // alone.
  if (m_selecting || (change->uChanged & LVIF_STATE) == 0) return;
  m_name = selectedNames();
  // The names go into the field as they are: read back as a pattern, a name such as "L.1" would
  // also select "L_1".
  const FlagScope writing(m_selecting);
  // Writing the field raises EN_CHANGE, and OnChangeName returns at once under the flag. The load
  // path of DoDataExchange skips the name check.
  UpdateData(FALSE);
}

void CDlgSymTb::OnDblClickList(NMHDR*, LRESULT* result) {
  *result = 0;
  // A double-click is OK, with its data exchange and the subclass's checks.
  OnOK();
}

void CDlgSymTb::OnChangeName() {
  if (m_selecting) return;
  CString typed;
  GetDlgItemText(IDC_SYMTB_NAME, typed);
  SelectByName(typed);
}

void CDlgSymTb::OnCurrent() {
  // The new text selects its row through OnChangeName before OnOK reads the field back.
  SetDlgItemText(IDC_SYMTB_NAME, m_currentName);
  OnOK();
}
