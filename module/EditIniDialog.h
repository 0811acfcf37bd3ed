// "Configurazione" (dialog 206): the zone table of the drawing chosen among the tables of the zone
// database; the choice is also written to the settings file for the drawings opened later.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

#include "acuiDialog.h"

class CDocData;

class CEditIniDlg : public CAcUiDialog {
 public:
  CEditIniDlg(CWnd* parent, CDocData* document);
  ~CEditIniDlg() override;

  CStringArray m_tableNames;  // filled by the caller before DoModal

  BOOL OnInitDialog() override;

 protected:
  // Saving: without a chosen table the person is told and the dialog stays open; otherwise the
  // table becomes the setting "table" at once and the drawing's zone table. A settings file that
  // cannot be written is told in the error box of the settings dialogs' save buttons and the dialog
  // stays open, with the setting and the drawing's table as they were.
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()

 private:
  CDocData* m_document;  // not owned
  CComboBox m_tables;
};
