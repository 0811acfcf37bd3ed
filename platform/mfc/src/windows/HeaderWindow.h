// The "SysHeader32" window class: the column headers of a list view, each with its text, width,
// format (alignment and the sort arrows HDF_SORTUP / HDF_SORTDOWN) and item data.
#pragma once

#include <string>
#include <vector>

#include "Window.h"

namespace duvrak::mfc {

class HeaderWindow : public Window {
 public:
  struct Item {
    std::wstring text;
    int width = 0;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM data = 0;
  };

  HeaderWindow() : Window(L"SysHeader32", 0, WS_CHILD | WS_VISIBLE, {}) {}

  int count() const { return static_cast<int>(items_.size()); }
  Item* item(int index) { return index >= 0 && index < count() ? &items_[static_cast<size_t>(index)] : nullptr; }
  const Item* item(int index) const { return const_cast<HeaderWindow*>(this)->item(index); }
  // The column's index (appended when index is past the end), or -1 for a negative index.
  int insert(int index, Item item);
  bool remove(int index);
  // The column a "#N" or a header text names; -1 when none.
  int named(const Action& action) const;

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool takesFocus() const override { return false; }

 private:
  std::vector<Item> items_;
};

}  // namespace duvrak::mfc
