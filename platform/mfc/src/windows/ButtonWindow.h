// The "Button" window class: push buttons (the default one marked). A click tells the parent
// BN_CLICKED.
#pragma once

#include "Window.h"

namespace duvrak::mfc {

class ButtonWindow : public Window {
public:
  ButtonWindow(int id, DWORD style, std::wstring text) : Window(L"Button", id, style, std::move(text)) {}

  bool isDefault() const { return (style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }
  // The person presses the button.
  ActionResult click();

  ActionResult act(const Action& action) override;
  std::wstring describe() const override;
};

}  // namespace duvrak::mfc
