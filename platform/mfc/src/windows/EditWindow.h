// The "Edit" window class: a line of text with a selection. The person's typing arrives as
// WM_CHAR through the window's procedure (so subclassing and message maps see every key); every
// change of the text, the program's included, tells the parent EN_UPDATE then EN_CHANGE.
#pragma once

#include "Window.h"

namespace duvrak::mfc {

class EditWindow : public Window {
 public:
  EditWindow(int id, DWORD style, std::wstring text) : Window(L"Edit", id, style, std::move(text)) {}

  bool readOnly() const { return (style() & ES_READONLY) != 0; }
  int selectionStart() const { return selStart_; }
  int selectionEnd() const { return selEnd_; }

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  // @set: the person selects the whole text and types the new one, key by key.
  ActionResult act(const Action& action) override;
  std::wstring describe() const override;

 private:
  void select(int start, int end);
  void replaceSelection(std::wstring_view text);
  void typed(wchar_t character);
  void changed();

  int selStart_ = 0;
  int selEnd_ = 0;
  int limit_ = 30000;
};

}  // namespace duvrak::mfc
