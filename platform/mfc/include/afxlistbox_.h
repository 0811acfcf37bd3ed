// CListBox: the object for a list box control (LBS_SORT keeps the rows in case-insensitive order).
#pragma once

#include "afxwnd_.h"

class AFX_EXT_CLASS CListBox : public CWnd {
 public:
  CListBox() = default;

  int GetCount() const;
  // The selected row, or LB_ERR when none is selected.
  int GetCurSel() const;
  // -1 clears the selection. LB_ERR for an index out of range (and for -1).
  int SetCurSel(int nSelect);

  // The index the row got (its sorted place with LBS_SORT), or LB_ERR.
  int AddString(LPCTSTR lpszItem);
  // nIndex -1 adds at the end; never sorts. The row's index, or LB_ERR.
  int InsertString(int nIndex, LPCTSTR lpszItem);
  // The number of rows left, or LB_ERR.
  int DeleteString(UINT nIndex);
  void ResetContent();

  // The row's text length copied, or LB_ERR.
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;

  // LB_ERR (as DWORD_PTR) for an index out of range.
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);

  // The first row after nStartAfter (-1: from the top, wrapping around) that begins with the text,
  // or equals it (Exact), compared without case; LB_ERR when none.
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  // Selects the row FindString finds; its index or LB_ERR.
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
};
