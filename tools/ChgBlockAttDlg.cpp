/*
 * Adds two options to the attribute list dialog, "only empty" and "only zero". The click handlers
 * keep them consistent: "only zero" is never checked without "only empty". Data exchange copies
 * them into m_onlyEmpty and m_onlyZero for ChgBlockAtt.
 */
#include <tchar.h>

#include "DvDlgCtrl.h"
#include "ListBlockAttDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CChgBlockAttDlg, CListBlockAttDlg)
  ON_BN_CLICKED(IDC_BLKATT_ONLY_EMPTY, OnOnlyEmpty)
  ON_BN_CLICKED(IDC_BLKATT_ONLY_ZERO, OnOnlyZero)
END_MESSAGE_MAP()

CChgBlockAttDlg::CChgBlockAttDlg(LPCTSTR blockName, CWnd* parent)
    : CListBlockAttDlg(blockName, IDD_CHG_BLOCK_ATT, parent) {}

CChgBlockAttDlg::~CChgBlockAttDlg() = default;

BOOL CChgBlockAttDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:ChgBlockAtt"));
  CListBlockAttDlg::OnInitDialog();
  StretchControlX(IDC_BLKATT_GROUP, 100);
  MoveControlY(IDC_BLKATT_ONLY_EMPTY, 100);
  MoveControlY(IDC_BLKATT_ONLY_ZERO, 100);
  return TRUE;
}

void CChgBlockAttDlg::DoDataExchange(CDataExchange* pDX) {
  CListBlockAttDlg::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_BLKATT_ONLY_EMPTY, m_onlyEmpty);
  DDX_Check(pDX, IDC_BLKATT_ONLY_ZERO, m_onlyZero);
}

void CChgBlockAttDlg::OnOnlyEmpty() {
  // Clearing "only empty" clears "only zero" too.
  if (!DvGetDlgCheck(m_hWnd, IDC_BLKATT_ONLY_EMPTY)) DvSetDlgCheck(m_hWnd, IDC_BLKATT_ONLY_ZERO, 0);
}

void CChgBlockAttDlg::OnOnlyZero() {
  // Checking "only zero" checks "only empty", since zero text is accepted only together with empty
  // text.
  if (DvGetDlgCheck(m_hWnd, IDC_BLKATT_ONLY_ZERO)) DvSetDlgCheck(m_hWnd, IDC_BLKATT_ONLY_EMPTY, 1);
}
