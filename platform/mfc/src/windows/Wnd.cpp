// CWnd: the object side of a headless window.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "Window.h"
#include "afxdlg_.h"

using duvrak::mfc::Window;

// The destructor detaches only when this object is the one attached to the window; a wrapper
// object handed out by FromHandle is not attached, so destroying it leaves the real owner in
// place.
CWnd::~CWnd() {
  if (Window* target = window(); target != nullptr && target->attached() == this) target->detach(*this);
}

// The window is looked up from m_hWnd on every call; with a null or unknown handle it is null, and
// the callers below then return 0, FALSE or null.
Window* CWnd::window() const { return Window::fromHandle(m_hWnd); }

// This returns the window's wrapper object whether or not an object is attached, whereas
// FromHandlePermanent returns only the attached object, or null when there is none.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  Window* target = Window::fromHandle(hWnd);
  return target != nullptr ? &target->wrapper() : nullptr;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  Window* target = Window::fromHandle(hWnd);
  return target != nullptr ? target->attached() : nullptr;
}

// PreSubclassWindow runs only after the window has accepted this object; an unknown handle or a
// refused attach returns FALSE without calling it.
BOOL CWnd::Attach(HWND hWndNew) {
  Window* target = Window::fromHandle(hWndNew);
  if (target == nullptr || !target->attach(*this)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

// The held handle is returned even when this object was not the attached one, and m_hWnd is
// cleared in every case, so later calls see no window.
HWND CWnd::Detach() {
  const HWND hWnd = m_hWnd;
  if (Window* target = window(); target != nullptr && target->attached() == this) target->detach(*this);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  Window* parent = pParent->window();
  // The control is the child of the parent's window whose id is nID, and this object is attached
  // to it through its handle.
  Window* control = parent != nullptr ? parent->child(static_cast<int>(nID)) : nullptr;
  return control != nullptr && Attach(control->handle());
}

int CWnd::GetDlgCtrlID() const {
  const Window* target = window();
  return target != nullptr ? target->id() : 0;
}

CWnd* CWnd::GetParent() const {
  const Window* target = window();
  return target != nullptr && target->parent() != nullptr ? &target->parent()->wrapper() : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
  const Window* target = window();
  Window* control = target != nullptr ? target->child(nID) : nullptr;
  return control != nullptr ? &control->wrapper() : nullptr;
}

DWORD CWnd::GetStyle() const {
  const Window* target = window();
  return target != nullptr ? target->style() : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  Window* target = window();
  if (target == nullptr) return FALSE;
  // For example, style 0x3 with dwRemove 0x1 and dwAdd 0x1 stays 0x3, so nothing is set and FALSE
  // is returned; the third argument is ignored.
  const DWORD style = (target->style() & ~dwRemove) | dwAdd;
  if (style == target->style()) return FALSE;
  target->setStyle(style);
  return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  // A null rectangle does nothing; otherwise it becomes a size, so left 10 and right 30 give width
  // 20.
  if (lpRect != nullptr)
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

BOOL CWnd::DestroyWindow() {
  Window* target = window();
  if (target == nullptr) return FALSE;
  // A control: its dialog destroys it. The object stays, without a window.
  if (target->parent() == nullptr) return FALSE;
  // PostNcDestroy runs only when the system destroy succeeds.
  const BOOL destroyed = ::DestroyWindow(m_hWnd);
  if (destroyed) PostNcDestroy();
  return destroyed;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

void CWnd::SetWindowText(LPCTSTR lpszString) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString)); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  // A null buffer or a count of zero or less returns 0 without sending anything; nMaxCount is the
  // buffer's capacity, terminator included.
  if (lpszStringBuf == nullptr || nMaxCount <= 0) return 0;
  return const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                              reinterpret_cast<LPARAM>(lpszStringBuf));
}

void CWnd::GetWindowText(CString& rString) const {
  const int length = GetWindowTextLength();
  // There is one slot more than the length for the terminator, so length 5 gives 6 slots; the
  // string takes the number of characters actually copied, not the length asked first.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowText(buffer.data(), length + 1);
  rString = CString(buffer.data(), copied);
}

int CWnd::GetWindowTextLength() const { return const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH); }

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* control = GetDlgItem(nID)) control->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  const CWnd* control = GetDlgItem(nID);
  if (control == nullptr) {
    // Without the control, a usable buffer is still set to empty text.
    if (lpStr != nullptr && nMaxCount > 0) lpStr[0] = L'\0';
    return 0;
  }
  return control->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // The string is emptied first, so a missing control gives empty text and 0.
  rString.Empty();
  if (const CWnd* control = GetDlgItem(nID)) control->GetWindowText(rString);
  return rString.GetLength();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  // The previous state is read before WM_ENABLE is sent, so the return value tells whether the
  // window was disabled before the call.
  const BOOL wasDisabled = !IsWindowEnabled();
  SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  const Window* target = window();
  return target != nullptr && target->enabled();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  const BOOL wasVisible = IsWindowVisible();
  // Any command but SW_HIDE shows the window.
  SendMessage(WM_SHOWWINDOW, nCmdShow != SW_HIDE ? TRUE : FALSE);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  const Window* target = window();
  return target != nullptr && target->visible();
}

CWnd* CWnd::SetFocus() {
  // The focus holder is read before the change; without a window this object takes no focus, yet
  // the previous holder is still returned.
  Window* previous = Window::focus();
  if (Window* target = window()) target->setFocus();
  return previous != nullptr ? &previous->wrapper() : nullptr;
}

CWnd* PASCAL CWnd::GetFocus() {
  Window* focus = Window::focus();
  return focus != nullptr ? &focus->wrapper() : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window the message is dropped and 0 is returned.
  Window* target = window();
  if (target == nullptr) return 0;
  // The window's attached object handles it; a wrapper that is not attached goes to the window.
  return target->send(message, wParam, lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (CUserException* e) {
    // The exchange has told the person and put the focus on the control at fault.
    e->Delete();
    // Only a CUserException is caught and turned into FALSE; any other exception leaves
    // UpdateData.
    return FALSE;
  }
  return TRUE;
}
