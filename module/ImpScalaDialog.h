// "Imposta scala" (dialog 201): the drawing scale 1:N, and whether the zones already drawn are to
// be brought into line with it.
#pragma once

#include <afxwin.h>

#include "acuiDialog.h"

class CImpScalaDlg : public CAcUiDialog {
 public:
  explicit CImpScalaDlg(CWnd* parent = nullptr);

  int m_scale = 2000;       // N; set before DoModal, read after IDOK
  int m_changeObjects = 0;  // 1: rescale the zones already drawn

  BOOL OnInitDialog() override;

 protected:
  // Saving: the scale must be a whole number from 1 to 100000000; rescaling the zones asks for a
  // confirmation first. A refusal keeps the dialog open and the members as they were.
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
