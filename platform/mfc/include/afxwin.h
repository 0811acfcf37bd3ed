// The class library's application framework: command targets, the application object, message
// boxes, the resource handle and the instance handle.
#pragma once

#include "afx.h"
#include "afxcoll.h"
#include "afxmsgmap_.h"

class CWnd;

// An object that can receive commands and messages through its message map.
class AFX_EXT_CLASS CCmdTarget : public CObject {
 public:
  CCmdTarget() = default;

  // Calls the message map's handler of the command or control notification nCode from nID;
  // FALSE when the map has none. pExtra and pHandlerInfo are not used here.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

class AFX_EXT_CLASS CWinThread : public CCmdTarget {
 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = nullptr;

  virtual BOOL InitInstance() { return FALSE; }
  // There is no message loop here: Run ends the application at once.
  virtual int Run() { return ExitInstance(); }
  virtual int ExitInstance() { return 0; }
};

// The application object. A program defines one global object of a class derived from CWinApp;
// the framework's main (library duvrak_mfc_main) fills in the members below and calls
// InitApplication, InitInstance and then Run (TRUE) or ExitInstance (FALSE); the exit code is
// what those return.
class AFX_EXT_CLASS CWinApp : public CWinThread {
 public:
  // lpszAppName null: the name is string resource AFX_IDS_APP_TITLE of the executable, else
  // the executable's file name without its extension.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Owned by the application (allocated with malloc, freed at destruction), as in the class
  // library: a program may replace them with _tcsdup'd text.
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  HINSTANCE m_hPrevInstance = nullptr;
  // The command line after the program name (writable, owned by the framework's main).
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 0;

  virtual BOOL InitApplication() { return TRUE; }
  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return 0; }

  // Shows a message box for AfxMessageBox: caption m_pszAppName, default icons as the class
  // library adds them.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  // Sets m_pszExeName and, when it is still null, m_pszAppName (called by AfxWinInit).
  void SetCurrentHandles();
};

// The framework's start: records the handles and the command line in the application object.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Runs the application object: AfxWinInit, InitApplication, InitInstance, then Run or, when
// InitInstance fails, ExitInstance. Returns the exit code (-1 when there is no application
// object or its initialisation fails before InitInstance).
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

CWinApp* AFXAPI AfxGetApp();
CWinThread* AFXAPI AfxGetThread();
CWnd* AFXAPI AfxGetMainWnd();
// The application's name; without an application object, the executable's file name without
// its extension.
LPCTSTR AFXAPI AfxGetAppName();
// The executable's instance handle.
HINSTANCE AFXAPI AfxGetInstanceHandle();
// Where dialogs and strings are looked for first: the executable until a module sets its own.
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module holding string nID: the resource handle, then the extension modules, the one
// that joined last first; null when none has it.
HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);

// Default caption and icon rules of the framework: MB_OK and MB_OKCANCEL without an icon get
// MB_ICONEXCLAMATION, MB_YESNO and MB_YESNOCANCEL MB_ICONQUESTION; other button sets none.
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt (empty when missing).
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The string id of the application's title.
#define AFX_IDS_APP_TITLE 0xE000

#include "afxdll_.h"
#include "afxwnd_.h"
#include "afxdlg_.h"
#include "afxlistbox_.h"
#include "afxcontrols_.h"
#include "afxdc_.h"
