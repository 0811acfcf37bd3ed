/*
 * Sends status bar messages to the attached window, using the wide forms where text is involved.
 * It sets up the parts and sets or reads the text of a part.
 */
#include <vector>

#include "afxcmn.h"

namespace {

LPARAM param(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }

}  // namespace

BOOL CStatusBarCtrl::SetParts(int nParts, int* pWidths) {
  return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(nParts), param(pWidths)));
}

int CStatusBarCtrl::GetParts(int nParts, int* pParts) const {
  return static_cast<int>(
      const_cast<CStatusBarCtrl*>(this)->SendMessage(SB_GETPARTS, static_cast<WPARAM>(nParts), param(pParts)));
}

BOOL CStatusBarCtrl::SetText(LPCTSTR lpszText, int nPane, int nType) {
  // The pane index and the drawing type share wParam, so nType must not overlap the bits of nPane.
  return static_cast<BOOL>(SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nPane | nType), param(lpszText)));
}

// Asks for the length first and sizes the buffer to that plus a terminator. SB_GETTEXT's result
// carries the text length in its low word and the type in its high word.
CString CStatusBarCtrl::GetText(int nPane, int* pType) const {
  auto* self = const_cast<CStatusBarCtrl*>(this);
  const int length = static_cast<int>(self->SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(nPane)));
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT result = self->SendMessage(SB_GETTEXTW, static_cast<WPARAM>(nPane), param(buffer.data()));
  if (pType != nullptr) *pType = HIWORD(result);
  return CString(buffer.data(), LOWORD(result));
}
