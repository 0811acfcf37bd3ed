#include "ListBoxWindow.h"

#include <algorithm>

#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

int ListBoxWindow::addString(std::wstring text) {
  if (!sorted()) return insertString(-1, std::move(text));
  // After the rows that sort equal, as a person adding them one by one would expect.
  const auto place = std::upper_bound(rows_.begin(), rows_.end(), text, [](const std::wstring& t, const Row& row) {
    return compareNoCase(t, row.text) < 0;
  });
  return insertString(static_cast<int>(place - rows_.begin()), std::move(text));
}

int ListBoxWindow::insertString(int index, std::wstring text) {
  if (index < -1 || index > count()) return LB_ERR;
  if (index == -1) index = count();
  rows_.insert(rows_.begin() + index, Row{std::move(text), 0});
  if (selection_ != LB_ERR && index <= selection_) ++selection_;  // the selection stays on its row
  return index;
}

int ListBoxWindow::deleteString(int index) {
  if (index < 0 || index >= count()) return LB_ERR;
  rows_.erase(rows_.begin() + index);
  if (selection_ == index)
    selection_ = LB_ERR;
  else if (selection_ > index)
    --selection_;
  return count();
}

void ListBoxWindow::resetContent() {
  rows_.clear();
  selection_ = LB_ERR;
}

const std::wstring* ListBoxWindow::rowText(int index) const {
  return index >= 0 && index < count() ? &rows_[static_cast<size_t>(index)].text : nullptr;
}

bool ListBoxWindow::setItemData(int index, DWORD_PTR data) {
  if (index < 0 || index >= count()) return false;
  rows_[static_cast<size_t>(index)].data = data;
  return true;
}

const DWORD_PTR* ListBoxWindow::itemData(int index) const {
  return index >= 0 && index < count() ? &rows_[static_cast<size_t>(index)].data : nullptr;
}

int ListBoxWindow::setCurrentSelection(int index) {
  if (index < -1 || index >= count()) return LB_ERR;
  selection_ = index;
  return index == -1 ? LB_ERR : index;
}

int ListBoxWindow::findString(int startAfter, std::wstring_view text, bool exact) const {
  const int n = count();
  if (n == 0) return LB_ERR;
  const int first = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
  for (int step = 0; step < n; ++step) {
    const int index = (first + step) % n;
    const std::wstring_view row = rows_[static_cast<size_t>(index)].text;
    const bool matches = exact ? equalNoCase(row, text) : (row.size() >= text.size() && equalNoCase(row.substr(0, text.size()), text));
    if (matches) return index;
  }
  return LB_ERR;
}

int ListBoxWindow::rowNamed(const Action& action) const {
  if (const std::optional<size_t> index = action.index()) return *index < rows_.size() ? static_cast<int>(*index) : LB_ERR;
  const auto exact = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.text == action.text; });
  if (exact != rows_.end()) return static_cast<int>(exact - rows_.begin());
  return findString(-1, action.text, true);
}

ActionResult ListBoxWindow::select(const Action& action, bool doubleClick) {
  if (!reachable()) return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non è disponibile");
  const int row = rowNamed(action);
  if (row == LB_ERR) return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non ha la riga " + quotedText(action.text));
  setFocus();
  const bool changed = row != selection_;
  selection_ = row;
  if (notifies() && changed) notifyParent(LBN_SELCHANGE);
  if (notifies() && doubleClick) notifyParent(LBN_DBLCLK);
  return ActionResult::done();
}

ActionResult ListBoxWindow::act(const Action& action) {
  switch (action.verb) {
    case ActionVerb::Select: return select(action, false);
    case ActionVerb::DoubleClick: return select(action, true);
    default: return Window::act(action);
  }
}

std::wstring ListBoxWindow::describe() const {
  std::wstring text = describeHeader() + L", " + std::to_wstring(count()) + (count() == 1 ? L" riga" : L" righe");
  text += selection_ == LB_ERR ? L", nessuna selezione" : L", selezionata #" + std::to_wstring(selection_);
  for (int index = 0; index < count(); ++index) {
    text += L"\n    #" + std::to_wstring(index) + L" " + quotedText(rows_[static_cast<size_t>(index)].text);
    if (index == selection_) text += L" *";
  }
  return text;
}

}  // namespace duvrak::mfc
