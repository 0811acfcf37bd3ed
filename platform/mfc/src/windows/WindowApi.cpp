// The Win32 window functions (winwindow_.h, commctrl.h) over the headless windows.
#include <algorithm>
#include <cwchar>

#include "StatusBarWindow.h"
#include "Window.h"
#include "winbase.h"

using duvrak::mfc::Window;

namespace {

// The live window, or null with ERROR_INVALID_WINDOW_HANDLE.
Window* windowOf(HWND hWnd) {
  Window* window = Window::fromHandle(hWnd);
  // On success the last error keeps its previous value.
  if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

// The dialog's item, or null with ERROR_CONTROL_ID_NOT_FOUND.
Window* itemOf(HWND hDlg, int id) {
  Window* dialog = windowOf(hDlg);
  if (dialog == nullptr) return nullptr;
  Window* item = dialog->child(id);
  // A live dialog without this child id sets ERROR_CONTROL_ID_NOT_FOUND; a dead dialog handle sets
  // ERROR_INVALID_WINDOW_HANDLE through windowOf.
  if (item == nullptr) SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return item;
}

// The horizontal and vertical base units: a font whose average character is 8 by 16 pixels, so
// a dialog unit is two pixels both ways.
constexpr WORD kBaseUnitX = 8;
constexpr WORD kBaseUnitY = 16;

// WM_DESTROY reaches a window before its children, as on Windows.
void tellDestroyed(Window& window) {
  // The recursion is depth-first in child order, so a parent always gets WM_DESTROY before any of
  // its descendants.
  window.send(WM_DESTROY);
  for (const auto& child : window.children()) tellDestroyed(*child);
}

}  // namespace

extern "C" {

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* window = windowOf(hWnd);
  // An unknown handle answers 0 after setting ERROR_INVALID_WINDOW_HANDLE.
  return window != nullptr ? window->send(Msg, wParam, lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // The previous procedure is called directly, as a subclassing procedure does to pass a message
  // on; a null procedure answers 0.
  return lpPrevWndFunc != nullptr ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Window* window = windowOf(hWnd);
  // This goes straight to the class behaviour, past any subclassing procedure and the attached
  // object's message map.
  return window != nullptr ? window->defaultProcedure(Msg, wParam, lParam) : 0;
}

// Unlike the other functions here, it sets no last error for a dead handle.
BOOL IsWindow(HWND hWnd) { return Window::fromHandle(hWnd) != nullptr; }

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Window* item = itemOf(hDlg, nIDDlgItem);
  return item != nullptr ? item->handle() : nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  const Window* window = windowOf(hWnd);
  return window != nullptr ? window->id() : 0;
}

HWND GetParent(HWND hWnd) {
  const Window* window = windowOf(hWnd);
  return window != nullptr && window->parent() != nullptr ? window->parent()->handle() : nullptr;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  const Window* window = windowOf(hWnd);
  if (window == nullptr) return nullptr;
  // GW_CHILD gives the first child in insertion order.
  if (uCmd == GW_CHILD) return window->children().empty() ? nullptr : window->children().front()->handle();
  // GW_OWNER always gives null, and a window without a parent has no siblings here.
  if (uCmd == GW_OWNER || window->parent() == nullptr) return nullptr;
  const auto& siblings = window->parent()->children();
  size_t self = 0;
  while (siblings[self].get() != window) ++self;
  switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front()->handle();
    case GW_HWNDLAST: return siblings.back()->handle();
    case GW_HWNDNEXT: return self + 1 < siblings.size() ? siblings[self + 1]->handle() : nullptr;
    case GW_HWNDPREV: return self > 0 ? siblings[self - 1]->handle() : nullptr;
    default: return nullptr;
  }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  Window* window = windowOf(hWnd);
  if (window == nullptr) return 0;
  LONG_PTR previous = 0;
  switch (nIndex) {
    case GWLP_WNDPROC:
      // A null procedure is refused with ERROR_INVALID_PARAMETER, and the window keeps its
      // procedure.
      if (dwNewLong == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      // Without subclassing, procedure() is standardProcedure, so a subclasser can pass messages
      // on through CallWindowProcW. Setting standardProcedure back clears the subclassing.
      previous = reinterpret_cast<LONG_PTR>(window->procedure());
      window->setProcedure(reinterpret_cast<WNDPROC>(dwNewLong));
      break;
    case GWLP_USERDATA:
      previous = window->userData();
      window->setUserData(dwNewLong);
      break;
    case GWL_STYLE:
      previous = static_cast<LONG_PTR>(window->style());
      // The style is replaced with no message sent; enabled() and visible() read these bits at
      // once, and the focus is left as it is.
      window->setStyle(static_cast<DWORD>(dwNewLong));
      break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  SetLastError(ERROR_SUCCESS);  // a previous value of 0 is then told apart from a failure
  return previous;
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
  const Window* window = windowOf(hWnd);
  if (window == nullptr) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure());
    case GWLP_USERDATA: return window->userData();
    case GWLP_ID: return window->id();
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style());
    // Extended styles are not kept; this always reads 0.
    case GWL_EXSTYLE: return 0;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, dwNewLong));
}

LONG GetWindowLongW(HWND hWnd, int nIndex) { return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex)); }

// The low word is 8 and the high word 16, so the value is 0x00100008.
LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(kBaseUnitX, kBaseUnitY)); }

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* window = windowOf(hWnd);
  if (window == nullptr) return FALSE;
  // The state before the change is returned: nonzero when the window was disabled.
  const BOOL wasDisabled = !window->enabled();
  // The change goes through send so that a subclass or message map sees WM_ENABLE. The style
  // changes only if the message reaches defaultProcedure.
  window->send(WM_ENABLE, bEnable ? TRUE : FALSE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  const Window* window = windowOf(hWnd);
  return window != nullptr && window->enabled();
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* window = windowOf(hWnd);
  if (window == nullptr) return FALSE;
  const BOOL wasVisible = window->visible();
  // Any command other than SW_HIDE shows the window, SW_MINIMIZE included.
  window->send(WM_SHOWWINDOW, nCmdShow != SW_HIDE ? TRUE : FALSE);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  const Window* window = windowOf(hWnd);
  // This uses shown(), so a visible child of a hidden dialog gives FALSE.
  return window != nullptr && window->shown();
}

HWND SetFocus(HWND hWnd) {
  // The previous focus is returned even when the new handle is dead.
  const HWND previous = Window::focus() != nullptr ? Window::focus()->handle() : nullptr;
  // A dead handle leaves the focus where it was. No focus messages are sent, and takesFocus and
  // reachable are not consulted.
  if (Window* window = windowOf(hWnd)) window->setFocus();
  return previous;
}

HWND GetFocus() { return Window::focus() != nullptr ? Window::focus()->handle() : nullptr; }

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  Window* window = windowOf(hWnd);
  // The result is TRUE only when the procedure answers nonzero for WM_SETTEXT.
  return window != nullptr && window->send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  Window* window = windowOf(hWnd);
  if (window == nullptr || lpString == nullptr || nMaxCount <= 0) return 0;
  // nMaxCount counts the terminator, so "Hello" with 4 gives "Hel" and returns 3 through
  // defaultProcedure.
  return static_cast<int>(window->send(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLengthW(HWND hWnd) {
  Window* window = windowOf(hWnd);
  return window != nullptr ? static_cast<int>(window->send(WM_GETTEXTLENGTH)) : 0;
}

BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString) {
  Window* item = itemOf(hDlg, nIDDlgItem);
  return item != nullptr && SetWindowTextW(item->handle(), lpString);
}

UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount) {
  Window* item = itemOf(hDlg, nIDDlgItem);
  if (item == nullptr) {
    // A missing item still leaves an empty string in a usable buffer.
    if (lpString != nullptr && nMaxCount > 0) lpString[0] = L'\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item->handle(), lpString, nMaxCount));
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  Window* item = itemOf(hDlg, nIDButton);
  if (item == nullptr) return FALSE;
  // TRUE is returned for any item found, whatever its class does with BM_SETCHECK; the base
  // behaviour answers it with 0 and changes nothing.
  item->send(BM_SETCHECK, uCheck);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  Window* item = itemOf(hDlg, nIDButton);
  return item != nullptr ? static_cast<UINT>(item->send(BM_GETCHECK)) : 0;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
  Window* window = windowOf(hWnd);
  if (window == nullptr) return FALSE;
  const RECT before = window->rect();
  // Negative sizes clamp to zero: MoveWindow(h, 10, 20, -5, 30) stores {10, 20, 10, 50}.
  window->setRect(RECT{X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)});
  // A move at the same size sends no WM_SIZE. The comparison uses the requested sizes before
  // clamping.
  const bool resized = before.right - before.left != nWidth || before.bottom - before.top != nHeight;
  if (resized) window->send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(std::max(nWidth, 0), std::max(nHeight, 0)));
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  const Window* window = windowOf(hWnd);
  if (window == nullptr || lpRect == nullptr) return FALSE;
  *lpRect = window->rect();
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  const Window* window = windowOf(hWnd);
  if (window == nullptr || lpRect == nullptr) return FALSE;
  const RECT& rect = window->rect();
  *lpRect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  return TRUE;
}

BOOL DestroyWindow(HWND hWnd) {
  Window* window = windowOf(hWnd);
  if (window == nullptr) return FALSE;
  if (window->parent() == nullptr) {
    // Top-level windows (dialogs) belong to their objects: the object destroys its window.
    if (CWnd* owner = window->attached()) return owner->DestroyWindow();
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The whole subtree gets WM_DESTROY before removeChild frees the windows.
  tellDestroyed(*window);
  window->parent()->removeChild(*window);
  return TRUE;
}

HWND CreateStatusWindowW(LONG style, LPCWSTR lpszText, HWND hwndParent, UINT wID) {
  Window* parent = windowOf(hwndParent);
  if (parent == nullptr) return nullptr;
  // WS_CHILD is added to whatever style the caller gave.
  auto bar = std::make_unique<duvrak::mfc::StatusBarWindow>(static_cast<int>(wID), static_cast<DWORD>(style) | WS_CHILD,
                                                            lpszText != nullptr ? lpszText : L"");
  RECT client{};
  GetClientRect(hwndParent, &client);
  // The bar is placed once, along the bottom of the parent's current client area: a 300 by 200
  // client gives {0, 180, 300, 200}.
  bar->setRect(RECT{0, client.bottom - duvrak::mfc::StatusBarWindow::kHeight, client.right, client.bottom});
  return parent->addChild(std::move(bar)).handle();
}

}  // extern "C"

namespace duvrak::mfc {

// This sends WM_DESTROY through the tree, parent before children; it removes and frees nothing.
void destroyWindowTree(Window& window) { tellDestroyed(window); }

}  // namespace duvrak::mfc
