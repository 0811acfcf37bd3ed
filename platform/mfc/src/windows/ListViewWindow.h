// The "SysListView32" window class in report view: columns (kept by its header child), rows of
// texts by column with item data and states (selected, focused). Every change of a row's state,
// the program's included, tells the parent LVN_ITEMCHANGING then LVN_ITEMCHANGED (WM_NOTIFY), as
// Windows does; the person's clicks add NM_CLICK, NM_DBLCLK and, on a header, LVN_COLUMNCLICK.
// Owner-drawn lists (LVS_OWNERDRAWFIXED) ask the parent to draw each shown row (WM_DRAWITEM, on a
// recording device context) whenever the dialog is shown or described, and describe those rows by
// the drawing calls they got.
#pragma once

#include <string>
#include <vector>

#include "HeaderWindow.h"
#include "Window.h"

namespace duvrak::mfc {

class ListViewWindow : public Window {
 public:
  ListViewWindow(int id, DWORD style);

  HeaderWindow& header() { return *header_; }
  int count() const { return static_cast<int>(rows_.size()); }
  int columnCount() const { return header_->count(); }

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  ActionResult act(const Action& action) override;
  std::wstring describe() const override;

  // The rows shown at once, from the window's height.
  int visibleRowCount() const;
  int topIndex() const { return top_; }
  // Asks the parent to draw the shown rows of an owner-drawn list (nothing for another list).
  void paint();

 private:
  struct Row {
    std::vector<std::wstring> texts;  // by column; missing columns are empty
    LPARAM data = 0;
    UINT state = 0;
  };

  bool valid(int index) const { return index >= 0 && index < count(); }
  const std::wstring& textOf(int row, int column) const;
  void setTextOf(int row, int column, std::wstring text);

  int insertColumn(int index, const LVCOLUMNW& column);
  bool columnInfo(int index, LVCOLUMNW& column) const;
  bool setColumnInfo(int index, const LVCOLUMNW& column);
  bool setColumnWidth(int index, int width);
  int insertRow(const LVITEMW& item);
  bool setItem(const LVITEMW& item);
  bool getItem(LVITEMW& item) const;
  int copyText(int row, int column, LPWSTR buffer, int size) const;
  bool deleteRow(int index);
  void deleteAll();
  // Changes the masked state bits of one row, with its two notifications; false when the parent
  // refused the change (LVN_ITEMCHANGING answered TRUE) or nothing changed.
  bool changeState(int index, UINT state, UINT mask);
  bool setState(int index, UINT state, UINT mask);  // index -1: every row
  // Selection and focus move off the other rows, as a single-selection list keeps them.
  void keepSingle(int index, UINT newState, UINT mask);
  int nextItem(int start, UINT flags) const;
  int findItem(int start, const LVFINDINFOW& find) const;
  void ensureVisible(int index);
  bool sortRows(PFNLVCOMPARE compare, LPARAM parameter);
  bool itemRect(int index, RECT& rect) const;
  LRESULT notifyRow(UINT code, int row, int column, UINT oldState, UINT newState, UINT changed);

  int rowNamed(const Action& action) const;
  ActionResult click(const Action& action, bool doubleClick);
  ActionResult clickHeader(const Action& action);

  HeaderWindow* header_;
  std::vector<Row> rows_;
  // The drawing calls of each row at the last paint (owner-drawn lists; rows not shown: none).
  std::vector<std::vector<std::wstring>> drawn_;
  DWORD extendedStyle_ = 0;
  int top_ = 0;
};

}  // namespace duvrak::mfc
