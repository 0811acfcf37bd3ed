/*
 * Implements a list box as rows_ (text and item data) plus selection_, the selected row's index or
 * LB_ERR. Every insertion or deletion shifts selection_ so it keeps pointing at the same row.
 * defaultProcedure translates LB_ messages into the public methods. select and act perform the
 * person's clicks, and only they send notifications.
 */
#include "ListBoxWindow.h"

#include <cwchar>

namespace duvrak::mfc {

int ListBoxWindow::addString(std::wstring text) {
  const int index = rows_.add(std::move(text), sorted());
  // A new row at or before the selected index pushes the selection down. For example, with
  // selection 2 and a sorted add at index 1, the selection becomes 3.
  if (selection_ != LB_ERR && index <= selection_) ++selection_;  // the selection stays on its row
  return index;
}

int ListBoxWindow::insertString(int index, std::wstring text) {
  const int inserted = rows_.insert(index, std::move(text));
  // A failed insert changes nothing, the selection included.
  if (inserted == -1) return LB_ERR;
  if (selection_ != LB_ERR && inserted <= selection_) ++selection_;
  return inserted;
}

int ListBoxWindow::deleteString(int index) {
  if (!rows_.remove(index)) return LB_ERR;
  // Deleting the selected row clears the selection; deleting a row above it moves the selection up
  // (selection 4, delete 2, selection 3).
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

int ListBoxWindow::setCurrentSelection(int index) {
  // -1 is accepted and clears the selection but still answers LB_ERR; any other out-of-range index
  // leaves the selection as it was.
  if (index < -1 || index >= count()) return LB_ERR;
  selection_ = index;
  return index == -1 ? LB_ERR : index;
}

LRESULT ListBoxWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  // A null string pointer reads as empty; the lambda runs only for the messages that take a
  // string.
  const auto text = [lParam] { return std::wstring(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L""); };
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING: return addString(text());
    case LB_INSERTSTRING: return insertString(index, text());
    case LB_DELETESTRING: return deleteString(index);
    case LB_RESETCONTENT: resetContent(); return 0;
    case LB_GETCOUNT: return count();
    case LB_GETCURSEL: return currentSelection();
    case LB_SETCURSEL: return setCurrentSelection(index);
    case LB_GETTEXTLEN: return rowText(index) != nullptr ? static_cast<LRESULT>(rowText(index)->size()) : LB_ERR;
    case LB_GETTEXT: {
      const std::wstring* row = rowText(index);
      if (row == nullptr || lParam == 0) return LB_ERR;
      // Copies the text together with its terminator; the result is the length without the
      // terminator.
      std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), row->c_str(), row->size() + 1);
      return static_cast<LRESULT>(row->size());
    }
    case LB_GETITEMDATA: return itemData(index) != nullptr ? static_cast<LRESULT>(*itemData(index)) : LB_ERR;
    case LB_SETITEMDATA: return setItemData(index, static_cast<DWORD_PTR>(lParam)) ? LB_OKAY : LB_ERR;
    case LB_FINDSTRING: return findString(index, text(), false);
    case LB_FINDSTRINGEXACT: return findString(index, text(), true);
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

ActionResult ListBoxWindow::select(const Action& action, bool doubleClick) {
  if (!reachable()) return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non è disponibile");
  const int row = rows_.named(action);
  if (row == -1)
    return ActionResult::refused(L"l'elenco " + std::to_wstring(id()) + L" non ha la riga " + quotedText(action.text));
  setFocus();
  // LBN_SELCHANGE only fires when the row actually changes. LBN_DBLCLK fires even on the already
  // selected row. Both require LBS_NOTIFY.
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
  // Uses "riga" for exactly one row and "righe" for any other count, including zero.
  std::wstring text = describeHeader() + L", " + std::to_wstring(count()) + (count() == 1 ? L" riga" : L" righe");
  text += selection_ == LB_ERR ? L", nessuna selezione" : L", selezionata #" + std::to_wstring(selection_);
  return text + rows_.describe(selection_);
}

}  // namespace duvrak::mfc
