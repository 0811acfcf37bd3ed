/*
 * Sorts a report list on header clicks. OnChildNotify catches the reflected LVN_COLUMNCLICK, and
 * onColumnClick updates the sort column, direction and header arrows. Sort then hands
 * LVM_SORTITEMSEX the static compareRows with this object as its parameter, so each comparison
 * reaches the virtual CompareItems. The message passes current row indexes, which is why
 * CompareItems can read the rows' texts.
 */
#include "DvSortableListCtrl.h"

namespace {

// The header item's format with its sort arrows replaced by `arrow` (0 for none).
void setSortArrow(HWND header, int column, int arrow) {
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return;
  // Both arrow flags are cleared before one is added, so a column never shows up and down
  // together.
  item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
  SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

int CALLBACK CSortableListCtrl::compareRows(LPARAM rowA, LPARAM rowB, LPARAM list) {
  return reinterpret_cast<CSortableListCtrl*>(list)->CompareItems(static_cast<int>(rowA), static_cast<int>(rowB));
}

void CSortableListCtrl::Sort() {
  if (m_sortColumn < 0) return;
  SendMessage(LVM_SORTITEMSEX, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&compareRows));
}

int CSortableListCtrl::CompareItems(int rowA, int rowB) {
  const int order = _wcsicmp(GetItemText(rowA, m_sortColumn), GetItemText(rowB, m_sortColumn));
  return m_ascending ? order : -order;
}

void CSortableListCtrl::onColumnClick(int column) {
  // A handle travels in the message's 32-bit result.
  const auto header = reinterpret_cast<HWND>(static_cast<UINT_PTR>(static_cast<ULONG>(SendMessage(LVM_GETHEADER))));
  if (column == m_sortColumn) {
    m_ascending = !m_ascending;
  } else {
    // The old column's arrow is cleared before the sort column moves; with -1 there is none to
    // clear.
    if (m_sortColumn >= 0) setSortArrow(header, m_sortColumn, 0);
    m_sortColumn = column;
    m_ascending = true;
  }
  setSortArrow(header, m_sortColumn, m_ascending ? HDF_SORTUP : HDF_SORTDOWN);
  Sort();
}

BOOL CSortableListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
  if (message != WM_NOTIFY || notice == nullptr || notice->code != LVN_COLUMNCLICK) {
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  }
  onColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
  if (pResult != nullptr) *pResult = 0;
  return FALSE;  // the parent dialog still gets the click
}
