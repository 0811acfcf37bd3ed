/*
 * Keeps the status bar's parts, each a right edge with a text, and answers the SB_ messages on
 * them. Part 0's text and the window text follow each other both ways: SB_SETTEXT on part 0 sets
 * the window text, and WM_SETTEXT sets part 0. A new bar has one part that reaches the right end
 * and holds the creation text. Messages the bar does not know go on to Window's behaviour.
 */
#include "StatusBarWindow.h"

#include <algorithm>
#include <cwchar>

namespace duvrak::mfc {

namespace {

// SB_SETPARTS refuses a count above this, a count of zero or less, or a null array of edges.
constexpr int kMaxParts = 256;

}  // namespace

StatusBarWindow::StatusBarWindow(int id, DWORD style, std::wstring text)
    : Window(L"msctls_statusbar32", id, style, text), parts_{Part{-1, std::move(text)}} {}

LRESULT StatusBarWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SB_SETPARTS: {
      const int count = static_cast<int>(wParam);
      const auto* edges = reinterpret_cast<const int*>(lParam);
      if (count <= 0 || count > kMaxParts || edges == nullptr) return FALSE;
      // Growing the vector adds parts with edge -1 and empty text before the loop writes their
      // edges. Shrinking drops the texts of the last parts.
      parts_.resize(static_cast<size_t>(count));  // the texts of the parts kept stay
      for (int part = 0; part < count; ++part) parts_[static_cast<size_t>(part)].rightEdge = edges[part];
      return TRUE;
    }
    case SB_GETPARTS: {
      auto* edges = reinterpret_cast<int*>(lParam);
      const int wanted = std::min(static_cast<int>(wParam), partCount());
      for (int part = 0; edges != nullptr && part < wanted; ++part)
        edges[part] = parts_[static_cast<size_t>(part)].rightEdge;
      return partCount();
    }
    case SB_SETTEXTW: {
      // For example, wParam 0x0102 names part 2, because 0x0102 & 0xFF is 2.
      const int part = static_cast<int>(wParam & 0xFF);  // the high byte holds the drawing kind
      if (part >= partCount()) return FALSE;
      parts_[static_cast<size_t>(part)].text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      if (part == 0) setText(parts_.front().text);
      return TRUE;
    }
    case SB_GETTEXTLENGTHW: {
      const int part = static_cast<int>(wParam);
      return part < partCount() ? static_cast<LRESULT>(partText(part).size()) : 0;
    }
    case SB_GETTEXTW: {
      const int part = static_cast<int>(wParam);
      if (part >= partCount()) return 0;
      const std::wstring& text = partText(part);
      // The copy includes the terminator, so the caller's buffer must hold the text's size plus
      // one.
      if (lParam != 0) std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), text.c_str(), text.size() + 1);
      // The low word is the length; the high word, which would be the drawing kind, is always 0
      // here.
      return static_cast<LRESULT>(MAKELONG(text.size(), 0));
    }
    case WM_SETTEXT:
      // The base behaviour stores the text first (a null text becomes empty), and part 0 then
      // copies it.
      Window::defaultProcedure(message, wParam, lParam);
      parts_.front().text = text();
      return TRUE;
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

std::wstring StatusBarWindow::describe() const {
  std::wstring line = L"[" + std::to_wstring(id()) + L"] " + windowClass();
  for (const Part& part : parts_) line += L" | " + quotedText(part.text);
  if (!visible()) line += L" (nascosto)";
  return line;
}

}  // namespace duvrak::mfc
