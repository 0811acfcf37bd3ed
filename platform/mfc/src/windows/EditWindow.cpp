/*
 * Implements an edit control's text, selection and length limit on top of the base window. WM_CHAR
 * goes to typed, which refuses keys when read-only, handles backspace and printable characters,
 * and passes every edit through replaceSelection. replaceSelection trims the insertion to limit_,
 * replaces the range [selStart_, selEnd_), leaves the caret after the inserted text and notifies
 * the parent through changed. The EM_ messages read and write the selection and limit directly.
 * act performs a "set" by sending EM_SETSEL and WM_CHAR messages rather than editing the text
 * itself.
 */
#include "EditWindow.h"

#include <algorithm>

#include "winuser.h"

namespace duvrak::mfc {

namespace {

// The person cannot type into a read-only field; Windows beeps at the attempt.
constexpr UINT kRefusedKeyBeep = MB_OK;

}  // namespace

// An end of -1, or any end past the text, means the end of the text; both ends are then clamped
// and ordered. For example, with "hello", select(5, 2) gives 2..5 and select(0, -1) selects all
// five characters.
void EditWindow::select(int start, int end) {
  const int length = static_cast<int>(text().size());
  if (start == -1) {  // -1 takes the selection away, leaving the caret where it was
    selStart_ = selEnd_;
    return;
  }
  if (end == -1 || end > length) end = length;
  start = std::clamp(start, 0, length);
  end = std::clamp(end, 0, length);
  selStart_ = std::min(start, end);
  selEnd_ = std::max(start, end);
}

// EN_UPDATE always comes before EN_CHANGE, so the parent sees both for each change.
void EditWindow::changed() {
  notifyParent(EN_UPDATE);
  notifyParent(EN_CHANGE);
}

void EditWindow::replaceSelection(std::wstring_view inserted) {
  std::wstring updated = text();
  // What the limit leaves room for once the selection is gone (a text the program set may already
  // be longer).
  const long long kept = static_cast<long long>(updated.size()) - (selEnd_ - selStart_);
  // Clamping at 0 keeps a negative room from wrapping as size_t. For example, a limit of 10, a
  // 12-character text and a 1-character selection give kept 11 and room 0, so nothing is inserted.
  const size_t room = static_cast<size_t>(std::max(0LL, static_cast<long long>(limit_) - kept));
  // A too-long insertion is cut and EN_MAXTEXT is sent, but the selected text is still replaced,
  // and EN_UPDATE and EN_CHANGE still follow.
  if (inserted.size() > room) {
    inserted = inserted.substr(0, room);
    notifyParent(EN_MAXTEXT);
  }
  updated.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selEnd_ - selStart_), inserted);
  setText(std::move(updated));
  selStart_ = selEnd_ = selStart_ + static_cast<int>(inserted.size());
  changed();
}

void EditWindow::typed(wchar_t character) {
  if (readOnly()) {
    MessageBeep(kRefusedKeyBeep);
    return;
  }
  // With no selection, backspace widens the selection one character to the left so that
  // replaceSelection deletes that character. At position 0 nothing changes and nothing is
  // notified. With a selection, the selection is deleted.
  if (character == VK_BACK) {
    if (selStart_ == selEnd_) {
      if (selStart_ == 0) return;
      --selStart_;
    }
    replaceSelection({});
    return;
  }
  if (character < L' ') return;  // other control characters (Ctrl+C, Tab, Enter) change no text
  replaceSelection(std::wstring_view(&character, 1));
}

LRESULT EditWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The base stores the text; the caret then returns to 0, and the program's change notifies the
    // parent like a typed one.
    case WM_SETTEXT:
      Window::defaultProcedure(message, wParam, lParam);
      selStart_ = selEnd_ = 0;
      changed();
      return TRUE;
    case WM_CHAR: typed(static_cast<wchar_t>(wParam)); return 0;
    // Going through INT_PTR keeps a wParam of -1 as -1, which select treats as removing the
    // selection.
    case EM_SETSEL: select(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam)); return 0;
    case EM_GETSEL:
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selStart_);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selEnd_);
      return static_cast<LRESULT>(MAKELONG(selStart_, selEnd_));
    case EM_REPLACESEL: replaceSelection(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L""); return 0;
    case EM_SETREADONLY:
      setStyle(wParam ? style() | ES_READONLY : style() & ~static_cast<DWORD>(ES_READONLY));
      return TRUE;
    // A limit of 0 means the largest limit.
    case EM_LIMITTEXT: limit_ = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam); return 0;
    case EM_GETLIMITTEXT: return limit_;
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

// Unreachable and read-only fields are refused before focus moves. All the text is selected first,
// so the first typed character replaces it. An empty text sends one backspace, which deletes the
// whole selection.
ActionResult EditWindow::act(const Action& action) {
  if (action.verb != ActionVerb::Set) return Window::act(action);
  if (!reachable()) return ActionResult::refused(L"il campo " + std::to_wstring(id()) + L" non è disponibile");
  if (readOnly()) return ActionResult::refused(L"il campo " + std::to_wstring(id()) + L" è di sola lettura");
  setFocus();
  send(EM_SETSEL, 0, -1);
  if (action.text.empty()) send(WM_CHAR, VK_BACK, 1);
  for (const wchar_t character : action.text) send(WM_CHAR, static_cast<WPARAM>(character), 1);
  return ActionResult::done();
}

std::wstring EditWindow::describe() const {
  std::wstring line = describeHeader(true);
  if (readOnly()) line += L" (sola lettura)";
  return line;
}

}  // namespace duvrak::mfc
