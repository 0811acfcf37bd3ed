/*
 * Lets the person pick the drawing's zone table from the names the caller puts in m_tableNames.
 * OnInitDialog preselects the current table. On save, DoDataExchange writes the choice to the
 * settings file before giving it to the document.
 */
#include "EditIniDialog.h"

#include <tchar.h>

#include "DocData.h"
#include "DvMessageBox.h"
#include "GlobVar.h"
#include "adscodes.h"
#include "resource.h"

namespace {

const TCHAR kSection[] = _T("Zavotrek");
const TCHAR kTableKey[] = _T("table");
const TCHAR kDefaultTable[] = _T("ZNT");

}  // namespace

BEGIN_MESSAGE_MAP(CEditIniDlg, CAcUiDialog)
END_MESSAGE_MAP()

CEditIniDlg::CEditIniDlg(CWnd* parent, CDocData* document) : CAcUiDialog(IDD_EDIT_INI, parent), m_document(document) {}

CEditIniDlg::~CEditIniDlg() = default;

BOOL CEditIniDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:EditIni"));
  CAcUiDialog::OnInitDialog();
  // The label and the list widen with the dialog, both buttons follow its lower right corner, and
  // the height stays fixed.
  StretchControlX(IDC_EDITINI_LABEL, 100);
  StretchControlX(IDC_EDITINI_TABELLA, 100);
  MoveControlXY(IDOK, 100, 100);
  MoveControlXY(IDCANCEL, 100, 100);
  LockDialogHeight();

  for (INT_PTR i = 0; i < m_tableNames.GetSize(); ++i) m_tables.AddString(m_tableNames[i]);
  // The match ignores case. With no match nothing is selected, so OK is refused until a table is
  // chosen.
  for (int row = 0; row < m_tables.GetCount(); ++row) {
    CString name;
    m_tables.GetLBText(row, name);
    if (name.CompareNoCase(m_document->m_tableName) == 0) {
      m_tables.SetCurSel(row);
      break;
    }
  }
  return TRUE;
}

void CEditIniDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EDITINI_TABELLA, m_tables);
  if (!pDX->m_bSaveAndValidate) return;
  const int row = m_tables.GetCurSel();
  if (row == CB_ERR) {
    AfxMessageBox(_T("Selezionare una tabella."), MB_OK);
    pDX->Fail();
  }
  CString name;
  m_tables.GetLBText(row, name);
  // The old value is read before the write so the in-memory setting can be put back if the write
  // fails.
  const CString stored = g_globVar.getString(kSection, kTableKey, kDefaultTable);
  if (g_globVar.writeString(kSection, kTableKey, name) != RTNORM) {
    // The file keeps the old table: so does the cache, and the drawing too.
    g_globVar.setString(kSection, kTableKey, stored);
    DvMessageBox(MB_ICONERROR, _T("Impossibile salvare i parametri della sezione \"%1\" nel file:\n%2"), kSection,
                 g_globVar.filePath());
    pDX->Fail();
  }
  m_document->m_tableName = name;
}
