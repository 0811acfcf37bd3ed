// The Win32 window functions over the headless windows of the class library: messages, window
// procedures and subclassing, text, enabling, showing, focus and geometry of a dialog's windows.
// A handle that names no live window fails with ERROR_INVALID_WINDOW_HANDLE (GetLastError), as
// on Windows.
#pragma once

#include "windef.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// GetWindowLongPtr / SetWindowLongPtr indexes. The GWL_ forms of the 32-bit API are the same
// slots (the module's code uses both spellings).
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_ID GWLP_ID
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA GWLP_USERDATA

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// CheckDlgButton / IsDlgButtonChecked states.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002

extern "C" {

// The message through the window's current procedure; 0 for a handle of no window.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls a procedure kept from before a subclassing (it may be the window class's own).
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The window class's own behaviour for the message, below every procedure and message map.
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND GetParent(HWND hWnd);
// GW_CHILD: the first child; GW_HWNDNEXT / GW_HWNDPREV: the next or previous sibling (in the
// template's order); GW_HWNDFIRST / GW_HWNDLAST: the first or last sibling. Null when none.
HWND GetWindow(HWND hWnd, UINT uCmd);

// GWLP_WNDPROC (a null procedure is refused with ERROR_INVALID_PARAMETER), GWLP_USERDATA, GWLP_ID,
// GWL_STYLE, GWL_EXSTYLE. Set returns the previous value; both return 0 with the error set for a
// bad handle or index (ERROR_INVALID_INDEX).
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
LONG GetWindowLongW(HWND hWnd, int nIndex);

// The dialog base units: horizontal in the low word, vertical in the high word. A dialog unit is
// a quarter of the horizontal and an eighth of the vertical base unit.
LONG GetDialogBaseUnits();

// TRUE when the window was disabled before.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
// TRUE when the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
// Returns the window that had the focus.
HWND SetFocus(HWND hWnd);
HWND GetFocus();

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
BOOL SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
UINT GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int nMaxCount);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);

// Places the window (pixels, in its parent's client area); the window is told WM_SIZE when its
// size changed.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);

// Destroys the window and its children (WM_DESTROY to each, the window first).
BOOL DestroyWindow(HWND hWnd);

}  // extern "C"

#define SendMessage SendMessageW
#define CallWindowProc CallWindowProcW
#define DefWindowProc DefWindowProcW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLong SetWindowLongW
#define GetWindowLong GetWindowLongW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
