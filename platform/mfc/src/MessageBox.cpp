#include "afxwin.h"
#include "dialogs/StandardPrompts.h"

namespace {

// The icon the framework adds to a box that names none.
UINT withDefaultIcon(UINT nType) {
  if ((nType & MB_ICONMASK) != 0) return nType;
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return nType | MB_ICONQUESTION;
    default: return nType;  // the caller chooses the icon of the rarer button sets
  }
}

int showFrameworkBox(LPCTSTR lpszPrompt, LPCTSTR lpszCaption, UINT nType) {
  return MessageBoxW(GetActiveWindow(), lpszPrompt != nullptr ? lpszPrompt : L"", lpszCaption, withDefaultIcon(nType));
}

}  // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
  (void)nIDPrompt;  // the help context: there is no help viewer to give it to
  return showFrameworkBox(lpszPrompt, m_pszAppName != nullptr ? m_pszAppName : AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return showFrameworkBox(lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  if (!text.LoadString(nIDPrompt)) {
    // The class library's own prompts, when no module replaces them.
    if (LPCWSTR prompt = duvrak::mfc::standardPrompt(nIDPrompt)) text = prompt;
  }
  if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
  return AfxMessageBox(text.GetString(), nType, nIDHelp);
}
