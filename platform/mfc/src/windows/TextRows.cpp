/*
 * Rows are text with item data in one vector, so every later index shifts when a row is inserted
 * or removed. A sorted add finds its place by binary search under compareNoCase, which assumes the
 * rows are already in that order. Rows placed with insert can break that order. find and named
 * compare without case through equalNoCase, and describe renders the rows for the transcript.
 */
#include "TextRows.h"

#include <algorithm>

#include "Window.h"
#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

int TextRows::add(std::wstring text, bool sorted) {
  if (!sorted) return insert(-1, std::move(text));
  // upper_bound places the new row after the rows that compare equal. With rows "apple", "Banana",
  // "banana", adding "BANANA" lands at index 3.
  const auto place = std::upper_bound(rows_.begin(), rows_.end(), text, [](const std::wstring& t, const Row& row) {
    return compareNoCase(t, row.text) < 0;
  });
  return insert(static_cast<int>(place - rows_.begin()), std::move(text));
}

int TextRows::insert(int index, std::wstring text) {
  // An index above count() or below -1 is refused; index count() appends.
  if (index < -1 || index > count()) return -1;
  if (index == -1) index = count();
  rows_.insert(rows_.begin() + index, Row{std::move(text), 0});
  return index;
}

bool TextRows::remove(int index) {
  if (!valid(index)) return false;
  rows_.erase(rows_.begin() + index);
  return true;
}

const std::wstring* TextRows::text(int index) const {
  return valid(index) ? &rows_[static_cast<size_t>(index)].text : nullptr;
}

bool TextRows::setData(int index, DWORD_PTR data) {
  if (!valid(index)) return false;
  rows_[static_cast<size_t>(index)].data = data;
  return true;
}

const DWORD_PTR* TextRows::data(int index) const {
  return valid(index) ? &rows_[static_cast<size_t>(index)].data : nullptr;
}

int TextRows::find(int startAfter, std::wstring_view text, bool exact) const {
  const int n = count();
  if (n == 0) return -1;
  // With 5 rows and startAfter 2, the rows are searched in the order 3, 4, 0, 1, 2. With
  // startAfter -1 or out of range, the order is 0 through 4.
  const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
  for (int step = 0; step < n; ++step) {
    const int index = (first + step) % n;
    const std::wstring_view row = rows_[static_cast<size_t>(index)].text;
    const bool matches =
        exact ? equalNoCase(row, text) : (row.size() >= text.size() && equalNoCase(row.substr(0, text.size()), text));
    if (matches) return index;
  }
  return -1;
}

int TextRows::named(const Action& action) const {
  // A "#N" whose N is past the last row gives -1 without trying the text.
  if (const std::optional<size_t> index = action.index()) return *index < rows_.size() ? static_cast<int>(*index) : -1;
  // A case-sensitive match comes first, so the text "Ok" picks a row "Ok" even when an earlier row
  // reads "OK".
  const auto exact = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.text == action.text; });
  if (exact != rows_.end()) return static_cast<int>(exact - rows_.begin());
  return find(-1, action.text, true);
}

std::wstring TextRows::describe(int selected) const {
  std::wstring text;
  for (int index = 0; index < count(); ++index) {
    text += L"\n    #" + std::to_wstring(index) + L" " + quotedText(rows_[static_cast<size_t>(index)].text);
    if (index == selected) text += L" *";
  }
  return text;
}

}  // namespace duvrak::mfc
