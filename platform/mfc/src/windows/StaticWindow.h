// The "Static" window class: labels. The person cannot act on them and they never take the focus.
#pragma once

#include "Window.h"

namespace duvrak::mfc {

class StaticWindow : public Window {
 public:
  StaticWindow(int id, DWORD style, std::wstring text) : Window(L"Static", id, style, std::move(text)) {}

  bool takesFocus() const override { return false; }
};

}  // namespace duvrak::mfc
