/*
 * Implements the behaviour shared by the settings dialogs. The data exchange sends loading through
 * LoadSettings and saving through ValidateSettings. OK and Apply end in SaveSettings. The buttons
 * write the section to the global store g_globVar or to a file picked through the document, and
 * read it back. Each button that saves runs UpdateData(TRUE) first, so ValidateSettings can refuse
 * before anything is stored.
 */
#include "SmartDialog.h"

#include <tchar.h>

#include "DocData.h"
#include "DvMessageBox.h"
#include "GlobVar.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSmartDialog, CAcUiDialog)
  ON_BN_CLICKED(IDC_SMART_SAVE_PARAMETERS, OnSaveParameters)
  ON_BN_CLICKED(IDC_SMART_LOAD_PARAMETERS, OnLoadParameters)
  ON_BN_CLICKED(IDC_SMART_SAVE_CONFIGURATION, OnSaveConfiguration)
  ON_BN_CLICKED(IDC_SMART_LOAD_CONFIGURATION, OnLoadConfiguration)
  ON_BN_CLICKED(IDC_SMART_APPLY, OnApply)
END_MESSAGE_MAP()

CSmartDialog::CSmartDialog(CDocData* document, LPCTSTR section, UINT idd, CWnd* parent)
    : CAcUiDialog(idd, parent), m_pDocData(document), m_section(section) {}

CSmartDialog::~CSmartDialog() = default;

void CSmartDialog::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    LoadSettings();
  } else if (!ValidateSettings()) {
    pDX->Fail();
  }
}

BOOL CSmartDialog::OnInitDialog() {
  CString name;
  // The name is set before the base OnInitDialog runs, so the base already sees it.
  name.Format(_T("Zavotrek:%s"), m_section);
  SetDialogName(name);
  CAcUiDialog::OnInitDialog();
  return TRUE;
}

void CSmartDialog::OnOK() {
  CAcUiDialog::OnOK();
  // The base OnOK ends the modal loop only when UpdateData succeeded. ContinueModal is false only
  // then, so settings refused by ValidateSettings are never saved.
  if (!ContinueModal()) SaveSettings();
}

void CSmartDialog::OnSaveParameters() {
  if (!UpdateData(TRUE)) return;
  if (!g_globVar.saveSection(m_section)) {
    DvMessageBox(MB_ICONERROR, _T("Impossibile salvare i parametri della sezione \"%1\" nel file:\n%2"), m_section,
                 g_globVar.filePath());
    return;
  }
  DvMessageBox(MB_ICONINFORMATION, _T("Parametri sezione \"%1\" salvati nel file:\n%2"), m_section,
               g_globVar.filePath());
}

void CSmartDialog::OnLoadParameters() { DvMessageBox(MB_ICONERROR, _T("Non implementato")); }

void CSmartDialog::OnSaveConfiguration() {
  if (!UpdateData(TRUE)) return;
  // SelectCfgFile(false) asks for a file to save to and leaves the chosen path in m_lastCfgFile,
  // which is read next.
  if (m_pDocData->SelectCfgFile(false) != IDOK) return;
  LPCTSTR file = m_pDocData->m_lastCfgFile;
  if (!g_globVar.saveSectionToFile(file, m_section)) {
    DvMessageBox(MB_ICONERROR, _T("Impossibile salvare i parametri della sezione \"%1\" nel file\n\"%2\"."), m_section,
                 file);
    return;
  }
  DvMessageBox(MB_ICONINFORMATION, _T("Parametri sezione \"%1\" salvati nel file\n\"%2\"."), m_section, file);
}

void CSmartDialog::OnLoadConfiguration() {
  if (m_pDocData->SelectCfgFile(true) != IDOK) return;
  // The controls are refreshed only when the section was loaded. UpdateData(FALSE) runs
  // LoadSettings through DoDataExchange, moving the store's new values into the members and then
  // into the controls.
  if (g_globVar.loadSectionFromFile(m_pDocData->m_lastCfgFile, m_section)) UpdateData(FALSE);
}

void CSmartDialog::OnApply() {
  if (!UpdateData(TRUE)) return;
  // The settings are stored now, so the Cancel button is relabelled: closing no longer discards
  // them.
  SaveSettings();
  SetDlgItemText(IDCANCEL, _T("&Chiudi"));
}
