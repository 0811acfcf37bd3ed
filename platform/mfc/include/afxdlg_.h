// CDialog and dialog data exchange. A dialog is built from its DIALOGEX template (found in the
// resource handle's module, then in the extension modules) and run modally on the input stream:
// DoModal shows it on the transcript, calls OnInitDialog, then takes the person's "@" actions
// until the dialog ends (duvrak/InputStream.h):
//   @click ID, @select ID row, @dblclick ID row   act on a control, which notifies the dialog
//   @ok, @cancel                                  Enter (IDOK) and Esc (IDCANCEL)
//   @show                                         the dialog's controls and their state
// ID is the control's number, or IDOK / IDCANCEL. A script line that is not an action presses the
// default button (a dialog that stays open is then cancelled); at the end of input the dialog is
// cancelled. In a strict run a line that is not an action stops the run.
#pragma once

#include <string>

#include "afxwnd_.h"

class AFX_EXT_CLASS CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validation); FALSE: members to controls
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = nullptr;  // the control the exchange is working on
  BOOL m_bEditLastControl = FALSE;

  // Notes the control the exchange is working on and returns it (null when the dialog has none).
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus on the control last prepared and ends the exchange as failed: UpdateData
  // returns FALSE. The caller has already told the person why.
  [[noreturn]] void Fail();
};

// Attaches rControl to the dialog's control nIDC the first time (later calls do nothing).
// A missing control, or one that another object is attached to, is a programming error:
// CNotSupportedException.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class AFX_EXT_CLASS CDialog : public CWnd {
public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is not found.
  virtual INT_PTR DoModal();
  // Ends the modal run with nResult once the current action is done.
  void EndDialog(int nResult);
  void GotoDlgCtrl(CWnd* pWndCtrl);

  // Calls UpdateData(FALSE). TRUE lets the framework put the focus on the first control that
  // takes it; FALSE means the dialog set the focus itself.
  virtual BOOL OnInitDialog();

protected:
  // UpdateData(TRUE), then EndDialog(IDOK) when the exchange succeeded.
  virtual void OnOK();
  virtual void OnCancel();

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = nullptr;  // MAKEINTRESOURCE(id) or a name
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()

private:
  std::wstring m_templateName;  // owns a named template's text
  bool m_running = false;
  bool m_ended = false;
  int m_result = IDCANCEL;
};
