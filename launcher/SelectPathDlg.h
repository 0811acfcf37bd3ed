// The host choice dialog: the display texts of the detected installs in a sorted list; OK (or a
// double click) chooses one.
#pragma once

#include <afxwin.h>

class CSelectPathDlg : public CDialog {
 public:
  explicit CSelectPathDlg(CWnd* pParent = nullptr);

  // Filled by the caller before DoModal; an entry's position is its combined index.
  CStringArray m_arrPaths;
  // The combined index of the chosen entry, set when the dialog ends with OK.
  int m_nSelected = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  CListBox m_lbPaths;

  DECLARE_MESSAGE_MAP()
};
