// The objects of the standard controls: static texts, buttons (push, check, radio), edit fields
// and combo boxes. Each is attached to a dialog's control (DDX_Control, SubclassDlgItem) and works
// through the control's messages, so a subclassed control sees them.
#pragma once

#include "afxwnd_.h"

class AFX_EXT_CLASS CStatic : public CWnd {
 public:
  CStatic() = default;
};

class AFX_EXT_CLASS CButton : public CWnd {
 public:
  CButton() = default;

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  int GetCheck() const;
  // Notifies nobody, as on Windows.
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
};

class AFX_EXT_CLASS CEdit : public CWnd {
 public:
  CEdit() = default;

  // nEndChar -1: to the end; nStartChar -1 takes the selection away.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
  UINT GetLimitText() const;
};

class AFX_EXT_CLASS CComboBox : public CWnd {
 public:
  CComboBox() = default;

  int GetCount() const;
  // CB_ERR when no row is selected.
  int GetCurSel() const;
  // -1 clears the selection; notifies nobody.
  int SetCurSel(int nSelect);
  // The row's index (its sorted place with CBS_SORT), or CB_ERR.
  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  // CB_ERR (as DWORD_PTR) for an index out of range.
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
};
