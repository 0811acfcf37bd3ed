// The "Button" window class: push buttons (the default one marked), check boxes, radio buttons
// and group boxes. A click tells the parent BN_CLICKED; an automatic check box or radio button
// changes its own state first (a radio button unchecks the others of its group). Setting the
// state by program (BM_SETCHECK) notifies nobody, as on Windows.
#pragma once

#include "Window.h"

namespace duvrak::mfc {

class ButtonWindow : public Window {
 public:
  ButtonWindow(int id, DWORD style, std::wstring text) : Window(L"Button", id, style, std::move(text)) {}

  DWORD kind() const { return style() & BS_TYPEMASK; }
  bool isDefault() const { return kind() == BS_DEFPUSHBUTTON; }
  bool isPushButton() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON; }
  bool isCheckBox() const;
  bool isRadioButton() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
  bool isGroupBox() const { return kind() == BS_GROUPBOX; }
  UINT checkState() const { return check_; }

  // The person presses the button.
  ActionResult click();

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  ActionResult act(const Action& action) override;
  std::wstring describe() const override;
  bool takesFocus() const override { return !isGroupBox() && Window::takesFocus(); }

 private:
  // The automatic state change of a click, before the parent hears of it.
  void toggleByClick();
  void uncheckOtherRadiosOfGroup();
  ActionResult check(const Action& action);

  UINT check_ = BST_UNCHECKED;
};

}  // namespace duvrak::mfc
