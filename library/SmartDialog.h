// CSmartDialog: the base of the dialogs that edit one section of the settings store. The section
// is loaded into the dialog when it shows its data, validated before the controls are taken back,
// stored on OK and Apply, and written to the INI file or saved to and loaded from a section file
// (".cfg") by the buttons the subclass's template provides.
#pragma once

#include <afxwin.h>

#include "acuiDialog.h"

class CDocData;

class CSmartDialog : public CAcUiDialog {
 public:
  // section: not copied; it must outlive the dialog.
  CSmartDialog(CDocData* document, LPCTSTR section, UINT idd, CWnd* parent);
  ~CSmartDialog() override;

 protected:
  // The section's values from the settings store into the dialog's members.
  virtual void LoadSettings() = 0;
  // The dialog's members into the settings store.
  virtual void SaveSettings() = 0;
  // Checks the controls as they stand; false keeps the dialog open.
  virtual bool ValidateSettings() = 0;

  // Loading: the base exchange, then LoadSettings. Saving: the base exchange, then
  // ValidateSettings, failing the exchange when it refuses. A subclass calls this first.
  void DoDataExchange(CDataExchange* pDX) override;
  // The persistence name "Zavotrek:<section>", then the base.
  BOOL OnInitDialog() override;
  // The base OK; when the dialog ends, SaveSettings.
  void OnOK() override;

  void OnSaveParameters();
  void OnLoadParameters();
  void OnSaveConfiguration();
  void OnLoadConfiguration();
  void OnApply();

  DECLARE_MESSAGE_MAP()

 protected:
  CDocData* m_pDocData;  // not owned
  LPCTSTR m_section;     // not owned
};
