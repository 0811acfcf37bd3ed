// CDialog and dialog data exchange. A dialog is built from its DIALOGEX template (found in the
// resource handle's module, then in the extension modules) and run modally on the input stream:
// DoModal shows it on the transcript, calls OnInitDialog, then takes the person's "@" actions
// until the dialog ends (duvrak/InputStream.h):
//   @click ID                  a button (a check box or radio button changes as a click does)
//   @set ID text               types the text into a field (selecting what was there first)
//   @check ID 0|1              clicks a check box (or radio button) when it is not so already
//   @select ID row             chooses a row of a list, combo box or list view ("#N" or its text)
//   @dblclick ID row           double-clicks a row
//   @header ID column          clicks a list view's column header ("#N" or its text)
//   @ok, @cancel               Enter (IDOK) and Esc (IDCANCEL)
//   @show                      the dialog's controls, texts, states and rows
// ID is the control's number, or IDOK / IDCANCEL. The controls send their parent the
// notifications Windows sends for the same clicks and typing. A script line that is not an
// action presses the default button (a dialog that stays open is then cancelled); at the end of
// input the dialog is cancelled. In a strict run a line that is not an action stops the run.
//
// A modeless dialog (Create) lives between commands: while it is shown, "@" actions read at the
// command prompt or at a command's prompt reach it (the last one created that is shown). OK and
// Cancel hide it unless its code destroys it (DestroyWindow).
#pragma once

#include <memory>
#include <string>

#include "afxwnd_.h"

namespace duvrak::mfc {
class DialogWindow;
class DialogRuns;
// Destroys a dialog's window where its class is known.
struct DialogWindowDeleter {
  void operator()(DialogWindow* window) const;
};
}  // namespace duvrak::mfc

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

// Exchanges between a control and a member. Saving a text that is no number of the member's kind
// tells the person with the class library's standard message (AFX_IDP_PARSE_INT, ..._REAL,
// ..._UINT) and fails the exchange, the focus on the field with its text selected.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// A double is shown with 15 significant digits ("%.15g").
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// The check state of a check box (0, 1, or 2 for a 3-state one).
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button of the group that starts at nIDC (-1: none).
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A combo box's text; shown, it selects the first row that begins with the value (the field of
// an editable combo box shows the value itself).
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// A combo box's current row (-1: none).
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

// Validation after the matching DDX call, when saving: out of range tells the person
// (AFX_IDP_PARSE_INT_RANGE, ..._REAL_RANGE, ..._STRING_SIZE) and fails the exchange.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

// The class library's standard prompts of the data exchange (string ids), in Italian.
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_REAL_RANGE 0xF113
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_UINT 0xF117

class AFX_EXT_CLASS CDialog : public CWnd {
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is not found.
  virtual INT_PTR DoModal();
  // Ends the modal run with nResult once the current action is done; a modeless dialog is hidden.
  void EndDialog(int nResult);
  // While this returns TRUE the modal run goes on reading actions.
  virtual BOOL ContinueModal();

  // A modeless dialog: made from the template, shown, OnInitDialog called; it stays until
  // DestroyWindow. FALSE when the template is not found or the dialog already has its window.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Destroys the dialog's window (WM_DESTROY first), then calls PostNcDestroy.
  BOOL DestroyWindow() override;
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
  friend class duvrak::mfc::DialogRuns;

  // The window made from the template, shown and attached to this object; null when the template
  // is missing (said as a diagnostic).
  duvrak::mfc::DialogWindow* makeWindow(LPCTSTR lpszTemplateName);
  void destroyOwnWindow();

  std::wstring templateName_;  // owns a named template's text
  std::unique_ptr<duvrak::mfc::DialogWindow, duvrak::mfc::DialogWindowDeleter> window_;
  bool running_ = false;
  bool modeless_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
};
