/*
 * Provides the base exception's self-deletion, message copy and report, the three fixed message
 * texts, and the throw helpers. GetErrorMessage and ReportError both rely on the virtual
 * GetMessageText. Each throw helper throws a pointer to one function-local static object.
 */
#include <algorithm>
#include <cwchar>

#include "afxwin.h"

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  const LPCTSTR text = GetMessageText();
  if (text == nullptr) {
    lpszError[0] = L'\0';
    return FALSE;
  }
  // Truncates so the NUL always fits. With nMaxError 5 and a 12-character text, four characters
  // are copied and the NUL goes at index 4.
  const size_t length = std::min<size_t>(wcslen(text), nMaxError - 1);
  std::copy_n(text, length, lpszError);
  lpszError[length] = L'\0';
  return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  const LPCTSTR text = GetMessageText();
  if (text != nullptr) return AfxMessageBox(text, nType);
  // Reached only when the exception has no text of its own. A nonzero id falls back to that
  // resource prompt, and 0 falls back to the fixed line below.
  if (nMessageID != 0) return AfxMessageBox(nMessageID, nType);
  return AfxMessageBox(L"Nessun messaggio di errore disponibile.", nType);
}

LPCTSTR CInvalidArgException::GetMessageText() const { return L"Argomento non valido."; }
LPCTSTR CMemoryException::GetMessageText() const { return L"Memoria insufficiente."; }
LPCTSTR CNotSupportedException::GetMessageText() const { return L"Operazione non supportata."; }

// The framework's own exceptions are made once and never deleted.
void AFXAPI AfxThrowUserException() {
  static CUserException exception(FALSE);
  throw &exception;
}

void AFXAPI AfxThrowInvalidArgException() {
  static CInvalidArgException exception(FALSE);
  throw &exception;
}

void AFXAPI AfxThrowMemoryException() {
  static CMemoryException exception(FALSE);
  throw &exception;
}

void AFXAPI AfxThrowNotSupportedException() {
  static CNotSupportedException exception(FALSE);
  throw &exception;
}
