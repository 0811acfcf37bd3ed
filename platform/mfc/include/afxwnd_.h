// CWnd: the class library's object for a window. Windows here are headless: each is a real
// object with a class, an id, a text, a style, enabled and visible flags and its children, made
// from a dialog template; a CWnd is attached to one (Attach, SubclassDlgItem, DDX_Control) and
// reaches it through the members below. Messages sent to a window go through the attached
// object's message map first (WindowProc, OnWndMsg), then to the window's own class behaviour.
#pragma once

#include "afxmsgmap_.h"
#include "commctrl.h"
#include "oaidl.h"
#include "wincontrols_.h"
#include "winwindow_.h"

class CDataExchange;

namespace duvrak::mfc {
class Window;
}

class AFX_EXT_CLASS CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  // Detaches from the window; the window itself belongs to its dialog.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object attached to the window, or an object of the class library made for it (kept while
  // the window lives); null for a handle that names no window.
  static CWnd* PASCAL FromHandle(HWND hWnd);
  // The object attached to the window, or null.
  static CWnd* PASCAL FromHandlePermanent(HWND hWnd);

  // Attaches this object to a window that has no object attached yet (PreSubclassWindow first).
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  BOOL SubclassWindow(HWND hWnd) { return Attach(hWnd); }
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow() { return Detach(); }

  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int nID) const;
  DWORD GetStyle() const;
  // Removes then adds style bits; TRUE when the style changed.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  // The focus is the dialog's: the control that has it within its dialog.
  CWnd* SetFocus();
  static CWnd* PASCAL GetFocus();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;

  // Destroys the window (a dialog's, with its controls); PostNcDestroy follows. FALSE when the
  // object has no window.
  virtual BOOL DestroyWindow();

  // --- Hosted ActiveX controls ---
  // Makes a window hosting a new control of the class, as the child nID of the parent, and
  // attaches this object to it. FALSE, nothing made, when the parent has no window or the class
  // cannot be made. pPersist, bStorage and bstrLicKey are not used.
  BOOL CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                     void* pPersist = nullptr, BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);
  // The hosted control's IUnknown (no reference added); null for a window that hosts none.
  LPUNKNOWN GetControlUnknown();
  // Calls the control's dispatch member: wFlags DISPATCH_METHOD / PROPERTYGET / PROPERTYPUT, the
  // result of type vtRet stored at pvRet (VT_EMPTY: none; VT_BSTR: a CString), the arguments
  // described by pbParamInfo (afxdisp.h's VTS_ strings). A window without a control, or a call
  // the control refuses, leaves everything as it was.
  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
  // Sets the property with one value of type vtProp (VT_BSTR: LPCTSTR; VT_BOOL: BOOL).
  void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
  // Reads the property into pvProp as InvokeHelper stores a result of type vtProp.
  void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

  // Moves data between the controls and the members (DoDataExchange). FALSE when saving failed
  // (the exchange called Fail); the window stays as it was.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);

  // Called when the object is attached to an existing window (Attach, SubclassDlgItem,
  // DDX_Control), before any message reaches it through the object.
  virtual void PreSubclassWindow();
  // Called after the window is destroyed; an object made with new for a modeless dialog deletes
  // itself here.
  virtual void PostNcDestroy();
  // A notification the control sent its parent, reflected to the control's object first: TRUE
  // when the control handled it (the parent's map then never sees it). By default the control's
  // ON_NOTIFY_REFLECT / ON_CONTROL_REFLECT entries.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_NOTIFY: reflected to the control, then the ON_NOTIFY entries of the map.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // The default handlers: the window's own behaviour for the message.
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSize(UINT nType, int cx, int cy);
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void OnDestroy();
  void OnClose();

  // The message map first (OnWndMsg), then DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Looks the message up in the message map and calls its handler; FALSE when no entry handles it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: the control's notification (or a plain command) through the message map.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The window's own behaviour for the message (its class's), without the message map.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The window this object is attached to (null when none).
  duvrak::mfc::Window* window() const;

 private:
  friend class duvrak::mfc::Window;
};
