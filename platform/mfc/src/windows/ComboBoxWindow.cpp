/*
 * Keeps a combo box's rows in TextRows and the chosen row in selection_. selection_ holds CB_ERR
 * (-1) when no row is chosen, and it shifts with each insertion or deletion before it so that it
 * keeps naming the same row. defaultProcedure maps the CB_ messages and WM_SETTEXT onto the public
 * methods without notifying anyone. choose and type are the person's paths and send the
 * notifications.
 */
#include "ComboBoxWindow.h"

#include <cwchar>

namespace duvrak::mfc {

int ComboBoxWindow::setCurrentSelection(int index) {
  if (index < -1 || index >= count()) return CB_ERR;
  selection_ = index;
  setText(index == -1 ? std::wstring() : *rows_.text(index));
  // Passing -1 does clear the selection, yet the answer is still CB_ERR, the value that means no
  // selection.
  return index == -1 ? CB_ERR : index;
}

int ComboBoxWindow::addString(std::wstring text) {
  const int index = rows_.add(std::move(text), sorted());
  // Example: with row 3 selected, a sorted add landing at 2 makes the selected row 4. The guard
  // leaves "no selection" at CB_ERR.
  if (selection_ != CB_ERR && index <= selection_) ++selection_;
  return index;
}

int ComboBoxWindow::insertString(int index, std::wstring text) {
  const int inserted = rows_.insert(index, std::move(text));
  if (inserted == -1) return CB_ERR;
  if (selection_ != CB_ERR && inserted <= selection_) ++selection_;
  return inserted;
}

int ComboBoxWindow::deleteString(int index) {
  // Deleting the selected row clears the selection; deleting a row above it moves it up by one.
  // The answer is the number of rows left.
  if (!rows_.remove(index)) return CB_ERR;
  if (selection_ == index)
    selection_ = CB_ERR;
  else if (selection_ > index)
    --selection_;
  return count();
}

void ComboBoxWindow::resetContent() {
  rows_.clear();
  selection_ = CB_ERR;
  // An editable field keeps its typed text after the rows are gone.
  if (!editable()) setText({});
}

LRESULT ComboBoxWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto text = [lParam] { return std::wstring(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L""); };
  // The cast through INT_PTR keeps a wParam of -1 as the int -1 rather than a large unsigned
  // value.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case WM_SETTEXT: {
      // A drop-down list shows only its rows: the text must name one.
      const int row = rows_.find(-1, text(), true);
      // In a drop-down list, text naming no row exactly is refused with CB_ERR, while a match
      // selects that row, which also sets the field text. An editable box takes any text and
      // selects the exact match, or -1.
      if (!editable()) return row == -1 ? CB_ERR : (setCurrentSelection(row), TRUE);
      setText(text());
      selection_ = row;
      return TRUE;
    }
    case CB_ADDSTRING: return addString(text());
    case CB_INSERTSTRING: return insertString(index, text());
    case CB_DELETESTRING: return deleteString(index);
    case CB_RESETCONTENT: resetContent(); return CB_OKAY;
    case CB_GETCOUNT: return count();
    case CB_GETCURSEL: return selection_;
    case CB_SETCURSEL: return setCurrentSelection(index);
    case CB_GETLBTEXTLEN: return rowText(index) != nullptr ? static_cast<LRESULT>(rowText(index)->size()) : CB_ERR;
    case CB_GETLBTEXT: {
      const std::wstring* row = rowText(index);
      if (row == nullptr || lParam == 0) return CB_ERR;
      std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), row->c_str(), row->size() + 1);
      return static_cast<LRESULT>(row->size());
    }
    case CB_GETITEMDATA: return itemData(index) != nullptr ? static_cast<LRESULT>(*itemData(index)) : CB_ERR;
    case CB_SETITEMDATA: return setItemData(index, static_cast<DWORD_PTR>(lParam)) ? CB_OKAY : CB_ERR;
    case CB_FINDSTRING: return findString(index, text(), false);
    case CB_FINDSTRINGEXACT: return findString(index, text(), true);
    case CB_SELECTSTRING: {
      const int row = findString(index, text(), false);
      // The search is the non-exact one; the row it finds is selected and its index returned.
      return row == -1 ? CB_ERR : setCurrentSelection(row);
    }
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

ActionResult ComboBoxWindow::choose(const Action& action) {
  if (!reachable()) return ActionResult::refused(L"la casella " + std::to_wstring(id()) + L" non è disponibile");
  const int row = rows_.named(action);
  if (row == -1)
    return ActionResult::refused(L"la casella " + std::to_wstring(id()) + L" non ha la riga " +
                                 quotedText(action.text));
  setFocus();
  notifyParent(CBN_DROPDOWN);
  // The selection changes between CBN_DROPDOWN and CBN_SELCHANGE, so handlers of CBN_SELCHANGE and
  // of the later notifications already read the new row.
  setCurrentSelection(row);
  notifyParent(CBN_SELCHANGE);
  notifyParent(CBN_SELENDOK);
  notifyParent(CBN_CLOSEUP);
  return ActionResult::done();
}

ActionResult ComboBoxWindow::type(const Action& action) {
  if (!editable())
    return ActionResult::refused(L"la casella " + std::to_wstring(id()) + L" non si scrive: usare @select");
  if (!reachable()) return ActionResult::refused(L"la casella " + std::to_wstring(id()) + L" non è disponibile");
  setFocus();
  setText(action.text);
  // The selection follows the typed text: the row it names exactly, otherwise -1.
  selection_ = rows_.find(-1, action.text, true);
  notifyParent(CBN_EDITUPDATE);
  notifyParent(CBN_EDITCHANGE);
  return ActionResult::done();
}

ActionResult ComboBoxWindow::act(const Action& action) {
  switch (action.verb) {
    case ActionVerb::Select: return choose(action);
    case ActionVerb::Set: return type(action);
    default: return Window::act(action);
  }
}

std::wstring ComboBoxWindow::describe() const {
  std::wstring line = describeHeader(true) + L", " + std::to_wstring(count()) + (count() == 1 ? L" riga" : L" righe");
  line += selection_ == CB_ERR ? L", nessuna selezione" : L", selezionata #" + std::to_wstring(selection_);
  return line + rows_.describe(selection_);
}

}  // namespace duvrak::mfc
