/*
 * Shows the caller's path texts in a list box, each tagged with its position in m_arrPaths; OK or
 * a double click stores the chosen entry's position in m_nSelected, and a lone entry is
 * preselected.
 */
#include "SelectPathDlg.h"

#include "DrevantResource.h"

BEGIN_MESSAGE_MAP(CSelectPathDlg, CDialog)
  ON_LBN_DBLCLK(IDC_PATH_LIST, OnOK)
END_MESSAGE_MAP()

CSelectPathDlg::CSelectPathDlg(CWnd* pParent) : CDialog(IDD_SELECT_PATH, pParent) {}

void CSelectPathDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PATH_LIST, m_lbPaths);
  // Only the closing exchange reads the choice; with nothing selected a message appears and Fail
  // throws, so the dialog stays open.
  if (!pDX->m_bSaveAndValidate) return;

  const int nSel = m_lbPaths.GetCurSel();
  if (nSel == LB_ERR) {
    AfxMessageBox(L"Selezionare la versione da avviare.", MB_OK);
    pDX->PrepareCtrl(IDC_PATH_LIST);
    pDX->Fail();
  }
  m_nSelected = static_cast<int>(m_lbPaths.GetItemData(nSel));
}

BOOL CSelectPathDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (INT_PTR i = 0; i < m_arrPaths.GetSize(); ++i) {
    const int nIndex = m_lbPaths.AddString(m_arrPaths[i]);
    // The item data keeps the array position, because the sorted list's index can differ from it.
    m_lbPaths.SetItemData(nIndex, static_cast<DWORD_PTR>(i));
  }
  if (m_arrPaths.GetSize() == 1) m_lbPaths.SetCurSel(0);
  SetWindowText(L"Selezione del software CAD");
  SetDlgItemText(IDC_PATH_PROMPT, L"Selezionare la versione del software CAD da avviare:");
  return TRUE;
}
