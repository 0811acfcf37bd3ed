// The "msctls_statusbar32" window class: a bar of parts along the bottom of its parent, each with
// its right edge and its text (SB_SETPARTS, SB_SETTEXT). Its window text is the first part's.
#pragma once

#include <string>
#include <vector>

#include "Window.h"

namespace duvrak::mfc {

class StatusBarWindow : public Window {
 public:
  static constexpr int kHeight = 20;  // pixels

  StatusBarWindow(int id, DWORD style, std::wstring text);

  int partCount() const { return static_cast<int>(parts_.size()); }
  const std::wstring& partText(int part) const { return parts_[static_cast<size_t>(part)].text; }

  LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::wstring describe() const override;
  bool takesFocus() const override { return false; }

 private:
  struct Part {
    int rightEdge = -1;  // -1: to the right end of the bar
    std::wstring text;
  };
  std::vector<Part> parts_;
};

}  // namespace duvrak::mfc
