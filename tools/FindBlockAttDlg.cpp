/*
 * The pattern dialog of FindBlockAtt: the attribute list dialog with its own template and dialog
 * name. On resizing, the group widens and the instructions widen and move down. Data exchange is
 * the base class's alone.
 */
#include <tchar.h>

#include "ListBlockAttDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CFindBlockAttDlg, CListBlockAttDlg)
END_MESSAGE_MAP()

CFindBlockAttDlg::CFindBlockAttDlg(LPCTSTR blockName, CWnd* parent)
    : CListBlockAttDlg(blockName, IDD_FIND_BLOCK_ATT, parent) {}

BOOL CFindBlockAttDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:FindBlockAtt"));
  CListBlockAttDlg::OnInitDialog();
  StretchControlX(IDC_BLKATT_GROUP, 100);
  StretchControlX(IDC_BLKATT_INSTRUCTIONS, 100);
  MoveControlY(IDC_BLKATT_INSTRUCTIONS, 100);
  return TRUE;
}

void CFindBlockAttDlg::DoDataExchange(CDataExchange* pDX) { CListBlockAttDlg::DoDataExchange(pDX); }
