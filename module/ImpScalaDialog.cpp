/*
 * Shows the scale dialog with a few proposed scales in its scale box. The scale and the rescale
 * choice pass between the members and the controls through local copies, so only an exchange that
 * passes every check writes the members back.
 */
#include "ImpScalaDialog.h"

#include <tchar.h>

#include "DvMessageBox.h"
#include "resource.h"

namespace {

const int kLowestScale = 1;
const int kHighestScale = 100000000;
const TCHAR* const kProposedScales[] = {_T("1000"), _T("2000"), _T("5000"), _T("10000")};

}  // namespace

BEGIN_MESSAGE_MAP(CImpScalaDlg, CAcUiDialog)
END_MESSAGE_MAP()

CImpScalaDlg::CImpScalaDlg(CWnd* parent) : CAcUiDialog(IDD_IMP_SCALA, parent) {}

BOOL CImpScalaDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:ImpScala"));
  CAcUiDialog::OnInitDialog();
  StretchControlX(IDC_IMPSCALA_SCALA, 100);
  StretchControlX(IDC_IMPSCALA_MODIFICA, 100);
  MoveControlX(IDOK, 100);
  MoveControlX(IDCANCEL, 100);
  LockDialogHeight();
  if (CComboBox* scales = static_cast<CComboBox*>(GetDlgItem(IDC_IMPSCALA_SCALA))) {
    for (LPCTSTR scale : kProposedScales) scales->AddString(scale);
  }
  return TRUE;
}

void CImpScalaDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  int scale = m_scale;
  int changeObjects = m_changeObjects;
  DDX_Text(pDX, IDC_IMPSCALA_SCALA, scale);
  // A scale outside the range throws through pDX->Fail, as a declined confirmation below does, so
  // the two assignments at the end never run.
  if (pDX->m_bSaveAndValidate) DDV_MinMaxInt(pDX, scale, kLowestScale, kHighestScale);
  DDX_Check(pDX, IDC_IMPSCALA_MODIFICA, changeObjects);
  // Loading only fills the controls from the copies.
  if (!pDX->m_bSaveAndValidate) return;
  if (changeObjects != 0 &&
      DvMessageBox(MB_ICONQUESTION | MB_YESNO,
                   _T("Si vogliono veramente modificare i fattori di scala\ndi tratteggi, tipi di linea e centroidi ")
                   _T("al fine di\nrenderli coerenti con la scala impostata?")) != IDYES) {
    pDX->Fail();
  }
  m_scale = scale;
  m_changeObjects = changeObjects;
}
