// The objects of the common controls: the list view (report mode) and its header, and the status
// bar. They work through the controls' messages (commctrl.h).
#pragma once

#include "afxwin.h"
#include "commctrl.h"

class AFX_EXT_CLASS CHeaderCtrl : public CWnd {
 public:
  CHeaderCtrl() = default;

  int GetItemCount() const;
  BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
  BOOL SetItem(int nPos, HDITEM* pHeaderItem);
};

class AFX_EXT_CLASS CListCtrl : public CWnd {
 public:
  CListCtrl() = default;

  // Columns.
  int InsertColumn(int nCol, const LVCOLUMN* pColumn);
  // nWidth -1: as wide as the heading; nSubItem is the column's own index here.
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  // The header control; valid while the list is.
  CHeaderCtrl* GetHeaderCtrl() const;

  // Rows. Inserting into a list with LVS_SORTASCENDING / LVS_SORTDESCENDING puts the row at its
  // sorted place (by the first column's text, without case). -1 when the row cannot be inserted.
  int InsertItem(const LVITEM* pItem);
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL SetItem(const LVITEM* pItem);
  BOOL GetItem(LVITEM* pItem) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // Every change of state tells the parent LVN_ITEMCHANGING / LVN_ITEMCHANGED. nItem -1: all rows.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  int GetNextItem(int nItem, int nFlags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  int GetItemCount() const;
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  // LVFI_STRING (whole first-column text, without case), LVFI_PARTIAL (its beginning), LVFI_PARAM,
  // LVFI_WRAP; from the row after nStart (-1: the first). -1 when none.
  int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;

  DWORD GetExtendedStyle() const;
  DWORD SetExtendedStyle(DWORD dwNewStyle);

  // Sorts the rows: the comparison gets the two rows' current indexes and dwData.
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

 private:
  mutable CHeaderCtrl header_;
};

class AFX_EXT_CLASS CStatusBarCtrl : public CWnd {
 public:
  CStatusBarCtrl() = default;

  BOOL SetParts(int nParts, int* pWidths);
  int GetParts(int nParts, int* pParts) const;
  BOOL SetText(LPCTSTR lpszText, int nPane, int nType);
  CString GetText(int nPane, int* pType = nullptr) const;
};
