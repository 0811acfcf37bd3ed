// The "ListBox" window class: rows of text with item data and one current selection. With
// LBS_SORT a new row goes to its place in case-insensitive order; with LBS_NOTIFY the parent is
// told of the person's selections (LBN_SELCHANGE) and double clicks (LBN_DBLCLK). Changes made
// by the program notify nobody, as on Windows.
#pragma once

#include <string>

#include "TextRows.h"
#include "Window.h"

namespace duvrak::mfc {

class ListBoxWindow : public Window {
 public:
  ListBoxWindow(int id, DWORD style) : Window(L"ListBox", id, style, {}) {}

  int count() const { return rows_.count(); }
  // The row's index, or LB_ERR for an index past the end (-1: add at the end / sorted place).
  int addString(std::wstring text);
  int insertString(int index, std::wstring text);
  // The number of rows left, or LB_ERR.
  int deleteString(int index);
  void resetContent();

  const std::wstring* rowText(int index) const { return rows_.text(index); }
  bool setItemData(int index, DWORD_PTR data) { return rows_.setData(index, data); }
  const DWORD_PTR* itemData(int index) const { return rows_.data(index); }

  int currentSelection() const { return selection_; }
  // -1 clears the selection (and returns LB_ERR, as Windows does); LB_ERR for an index out of range.
  int setCurrentSelection(int index);
  // The first row after `startAfter` (wrapping around) whose text equals `text` without case
  // (exact) or begins with it; LB_ERR when none.
  int findString(int startAfter, std::wstring_view text, bool exact) const {
    return rows_.find(startAfter, text, exact);
  }

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  ActionResult act(const Action& action) override;
  std::wstring describe() const override;

 private:
  bool sorted() const { return (style() & LBS_SORT) != 0; }
  bool notifies() const { return (style() & LBS_NOTIFY) != 0; }
  ActionResult select(const Action& action, bool doubleClick);

  TextRows rows_;
  int selection_ = LB_ERR;
};

}  // namespace duvrak::mfc
