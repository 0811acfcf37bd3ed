/*
 * Keeps one application object and ties it to the process entry. The first CWinApp constructed
 * registers itself; AfxWinInit copies the start-up arguments into it and derives its names;
 * AfxWinMain then runs InitApplication, InitInstance and Run. The two names are heap strings that
 * the destructor frees.
 */
#include <atomic>
#include <cstdlib>
#include <cwchar>

#include "ModuleName.h"
#include "afxwin.h"

namespace {

std::atomic<CWinApp*> g_application{nullptr};

LPCTSTR duplicate(const std::wstring& text) { return wcsdup(text.c_str()); }

}  // namespace

// CCmdTarget's map ends every chain of message maps.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName != nullptr) m_pszAppName = wcsdup(lpszAppName);
  CWinApp* expected = nullptr;
  g_application.compare_exchange_strong(expected, this);  // the first application object is the one
}

CWinApp::~CWinApp() {
  CWinApp* expected = this;
  // The global is cleared only while it still points at this object, so destroying a later,
  // unregistered application leaves the first one in place.
  g_application.compare_exchange_strong(expected, nullptr);
  free(const_cast<LPTSTR>(m_pszAppName));
  free(const_cast<LPTSTR>(m_pszExeName));
}

void CWinApp::SetCurrentHandles() {
  const std::wstring exeName = duvrak::mfc::baseNameWithoutExtension(duvrak::mfc::moduleFileName(m_hInstance));
  // Names already set are kept. The title falls back from the AFX_IDS_APP_TITLE string to the
  // executable's base name, so "C:\x\Tool.exe" gives "Tool".
  if (m_pszExeName == nullptr) m_pszExeName = duplicate(exeName);
  if (m_pszAppName == nullptr) {
    CString title;
    m_pszAppName =
        duplicate(title.LoadString(m_hInstance, AFX_IDS_APP_TITLE) ? std::wstring(title.GetString()) : exeName);
  }
}

CWinApp* AFXAPI AfxGetApp() { return g_application.load(); }

CWinThread* AFXAPI AfxGetThread() { return AfxGetApp(); }

CWnd* AFXAPI AfxGetMainWnd() {
  const CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pMainWnd : nullptr;
}

LPCTSTR AFXAPI AfxGetAppName() {
  const CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pszAppName != nullptr) return app->m_pszAppName;
  // Worked out once from the process executable, for calls made before an application exists or
  // before it has a name.
  static const std::wstring executableName =
      duvrak::mfc::baseNameWithoutExtension(duvrak::mfc::moduleFileName(nullptr));
  return executableName.c_str();
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  if (CWinApp* app = AfxGetApp()) {
    app->m_hInstance = hInstance;
    app->m_hPrevInstance = hPrevInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    app->SetCurrentHandles();
  }
  if (hInstance != nullptr) AfxSetResourceHandle(hInstance);
  return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !app->InitApplication()) return -1;
  // When InitInstance fails, ExitInstance still runs and its result becomes the exit code; Run is
  // reached only after every step succeeds.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
