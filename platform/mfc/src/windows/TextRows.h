// The rows of text of a list box or of a combo box's list: each with its item data, kept in
// case-insensitive order when the control sorts, found by prefix or whole text without case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "duvrak/InputAction.h"
#include "windef.h"

namespace duvrak::mfc {

class TextRows {
 public:
  int count() const { return static_cast<int>(rows_.size()); }
  // Adds at the end, or at the text's place in case-insensitive order (after the rows that sort
  // equal). The row's index.
  int add(std::wstring text, bool sorted);
  // index -1 adds at the end. The row's index, or -1 for an index out of range.
  int insert(int index, std::wstring text);
  bool remove(int index);
  void clear() { rows_.clear(); }

  const std::wstring* text(int index) const;
  bool setData(int index, DWORD_PTR data);
  const DWORD_PTR* data(int index) const;

  // The first row after `startAfter` (-1 or out of range: from the top, wrapping around) whose
  // text equals `text` without case (exact) or begins with it; -1 when none.
  int find(int startAfter, std::wstring_view text, bool exact) const;
  // The row an action names: "#N", else its text (exact first, then without case); -1 when none.
  int named(const Action& action) const;

  // "    #N \"text\"" lines, the selected row marked with " *".
  std::wstring describe(int selected) const;

 private:
  struct Row {
    std::wstring text;
    DWORD_PTR data = 0;
  };
  bool valid(int index) const { return index >= 0 && index < count(); }

  std::vector<Row> rows_;
};

}  // namespace duvrak::mfc
