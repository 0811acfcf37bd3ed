/*
 * Wraps a list view control for the class library, mostly by sending wide list view messages to
 * the attached window and casting the results. Convenience overloads fill an LVCOLUMN or LVITEM on
 * the stack and pass it to the pointer-taking form. Selected items are walked with a POSITION that
 * holds the index plus one, so null marks the end. The header is kept in a member CHeaderCtrl that
 * is re-attached whenever the list reports a different header handle.
 */
#include <vector>

#include "afxcmn.h"

namespace {

LPARAM param(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }

// A handle a message returned in its 32-bit result.
HWND handleFrom(LRESULT result) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(static_cast<ULONG>(result))); }

}  // namespace

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), param(pColumn)));
}

// The last argument is ignored. A negative width is estimated from the heading length: a
// 10-character heading gives 10 * 6 + 15 = 75 pixels.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int) {
  // The heading is copied because LVCOLUMN's pszText is non-const. The copy lives until the
  // message has returned.
  std::wstring heading = lpszColumnHeading != nullptr ? lpszColumnHeading : L"";
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  column.pszText = heading.data();
  column.fmt = nFormat;
  column.cx = nWidth >= 0 ? nWidth : static_cast<int>(heading.size()) * 6 + 15;
  return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const {
  return static_cast<BOOL>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), param(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), param(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const {
  return static_cast<int>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  // The width goes in the low word of lParam.
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

// Gives null when the list has no header or attaching fails. Otherwise it gives the same cached
// object on each call. A new header handle detaches the old one before attaching the new.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  const HWND header = handleFrom(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETHEADER));
  if (header == nullptr) return nullptr;
  if (header_.m_hWnd != header) {
    header_.Detach();
    if (!header_.Attach(header)) return nullptr;
  }
  return &header_;
}

int CListCtrl::InsertItem(const LVITEM* pItem) {
  return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, param(pItem)));
}

// Only LVIF_TEXT is set in the mask, so the zeros passed for state, image and lParam are not read
// by the control.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM item{};
  item.mask = nMask;
  item.iItem = nItem;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  item.state = nState;
  item.stateMask = nStateMask;
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, param(pItem))); }

BOOL CListCtrl::GetItem(LVITEM* pItem) const {
  return static_cast<BOOL>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETITEMW, 0, param(pItem)));
}

// Only iSubItem and pszText are read here; the item index travels in wParam.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPTSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), param(&item)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item{};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return static_cast<int>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), param(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Grows the buffer until the text fits, as the class library does.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    const int length = GetItemText(nItem, nSubItem, buffer.data(), static_cast<int>(buffer.size()));
    // A length of size - 1 may mean the text was cut, so the buffer doubles and the read repeats,
    // from 256 to 512 and so on. It stops once the length is at most size - 2.
    if (length < static_cast<int>(buffer.size()) - 1) return CString(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // An item that cannot be read gives 0, the same as stored data of 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item{};
  item.state = nState;
  item.stateMask = nMask;
  // As the control defines it, an index of -1 applies the state to every item.
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), param(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  // The flags go in the low word of lParam. An nItem of -1 makes the search start before the first
  // item.
  return static_cast<int>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETSELECTEDCOUNT));
}

// Index 0 is stored as 1, so a null POSITION can mean no selection.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first == -1 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(first) + 1);
}

// Returns the index pos stands for and moves pos to the next selected item, or to null after the
// last one. With items 2 and 5 selected, pos starts as 3. The first call returns 2 and sets pos to
// 6; the second returns 5 and sets pos to null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const int next = GetNextItem(current, LVNI_SELECTED);
  pos = next == -1 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
  return current;
}

int CListCtrl::GetItemCount() const {
  return static_cast<int>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETITEMCOUNT));
}

BOOL CListCtrl::DeleteItem(int nItem) {
  return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
  return static_cast<int>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart), param(pFindInfo)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

int CListCtrl::GetTopIndex() const {
  return static_cast<int>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const {
  return static_cast<int>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETCOUNTPERPAGE));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (lpRect == nullptr) return FALSE;
  // LVM_GETITEMRECT reads which part of the item to measure from left before it fills the
  // rectangle.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(
      const_cast<CListCtrl*>(this)->SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), param(lpRect)));
}

DWORD CListCtrl::GetExtendedStyle() const {
  return static_cast<DWORD>(const_cast<CListCtrl*>(this)->SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

// The caller's data goes in wParam and the comparison function in lParam. With the Ex message, the
// function receives item indexes rather than item lParam values.
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  return static_cast<BOOL>(
      SendMessage(LVM_SORTITEMSEX, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
}
