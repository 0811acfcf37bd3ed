// CSortableListCtrl: a report list whose rows the person sorts by clicking a column header. A
// click on the sort column reverses the order; a click on another column sorts by it ascending.
// The header shows the sort arrow on the sort column (none until the first click). The click is
// not consumed: the parent dialog still hears LVN_COLUMNCLICK.
#pragma once

#include <afxcmn.h>

class CSortableListCtrl : public CListCtrl {
 public:
  // sortColumn -1 starts unsorted: the first click on any column sorts by it ascending.
  explicit CSortableListCtrl(int sortColumn = 0) : m_sortColumn(sortColumn) {}

  int GetSortColumn() const { return m_sortColumn; }
  bool IsAscending() const { return m_ascending; }

  // Sorts every row by the sort column and direction (nothing while unsorted).
  void Sort();
  // The order of two rows (by their current indexes): the texts of the sort column compared
  // without case, reversed when descending.
  virtual int CompareItems(int rowA, int rowB);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  static int CALLBACK compareRows(LPARAM rowA, LPARAM rowB, LPARAM list);
  void onColumnClick(int column);

  int m_sortColumn;
  bool m_ascending = true;
};
