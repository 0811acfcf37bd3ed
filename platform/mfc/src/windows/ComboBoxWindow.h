// The "ComboBox" window class: a list of rows (sorted with CBS_SORT) and the text shown in its
// field, editable unless the style is CBS_DROPDOWNLIST. Choosing a row tells the parent, in the
// order Windows does, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP; typing in the
// field CBN_EDITUPDATE and CBN_EDITCHANGE. Changes made by the program notify nobody.
#pragma once

#include "TextRows.h"
#include "Window.h"

namespace duvrak::mfc {

class ComboBoxWindow : public Window {
 public:
  ComboBoxWindow(int id, DWORD style, std::wstring text) : Window(L"ComboBox", id, style, std::move(text)) {}

  bool editable() const { return (style() & CBS_TYPEMASK) != CBS_DROPDOWNLIST; }
  int count() const { return rows_.count(); }
  int currentSelection() const { return selection_; }
  // The field shows the row's text; -1 clears both. CB_ERR for an index out of range (and -1).
  int setCurrentSelection(int index);
  int addString(std::wstring text);
  int insertString(int index, std::wstring text);
  int deleteString(int index);
  void resetContent();
  const std::wstring* rowText(int index) const { return rows_.text(index); }
  bool setItemData(int index, DWORD_PTR data) { return rows_.setData(index, data); }
  const DWORD_PTR* itemData(int index) const { return rows_.data(index); }
  int findString(int startAfter, std::wstring_view text, bool exact) const {
    return rows_.find(startAfter, text, exact);
  }

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  ActionResult act(const Action& action) override;
  std::wstring describe() const override;

 private:
  bool sorted() const { return (style() & CBS_SORT) != 0; }
  ActionResult choose(const Action& action);
  ActionResult type(const Action& action);

  TextRows rows_;
  int selection_ = CB_ERR;
};

}  // namespace duvrak::mfc
