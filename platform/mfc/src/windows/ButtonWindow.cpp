/*
 * Carries the state and click behaviour of a Button window. click and check are the paths a person
 * drives, and both refuse unreachable buttons; defaultProcedure answers the BM_ messages without
 * notifying anyone. A click focuses the button, applies the automatic state change of its kind,
 * then sends BN_CLICKED, so the parent's handler already sees the new state.
 */
#include "ButtonWindow.h"

namespace duvrak::mfc {

bool ButtonWindow::isCheckBox() const {
  const DWORD k = kind();
  return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

void ButtonWindow::uncheckOtherRadiosOfGroup() {
  if (parent() == nullptr) return;
  // The group: from the nearest WS_GROUP at or before this button to the next WS_GROUP.
  const auto& siblings = parent()->children();
  size_t self = 0;
  while (siblings[self].get() != this) ++self;
  // Example: siblings A (WS_GROUP), B, C, D (WS_GROUP). Clicking C walks back to A, unchecks the
  // radio buttons A and B, and stops at D. Check boxes in the group keep their state, and writing
  // check_ directly notifies nobody.
  size_t first = self;
  while (first > 0 && (siblings[first]->style() & WS_GROUP) == 0) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    if (i > first && (siblings[i]->style() & WS_GROUP) != 0) break;
    auto* radio = dynamic_cast<ButtonWindow*>(siblings[i].get());
    if (radio != nullptr && radio != this && radio->isRadioButton()) radio->check_ = BST_UNCHECKED;
  }
}

void ButtonWindow::toggleByClick() {
  switch (kind()) {
    case BS_AUTOCHECKBOX: check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles unchecked, checked, indeterminate: 0, 1, 2, then back to 0.
    case BS_AUTO3STATE: check_ = (check_ + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
      uncheckOtherRadiosOfGroup();
      check_ = BST_CHECKED;
      break;
    default: break;  // push buttons and the manual kinds: the dialog's code decides
  }
}

ActionResult ButtonWindow::click() {
  if (isGroupBox()) return ActionResult::refused(L"il riquadro " + std::to_wstring(id()) + L" non è un pulsante");
  if (!reachable()) return ActionResult::refused(L"il pulsante " + std::to_wstring(id()) + L" non è disponibile");
  setFocus();
  toggleByClick();
  notifyParent(BN_CLICKED);
  return ActionResult::done();
}

ActionResult ButtonWindow::check(const Action& action) {
  // Kind is tested before reachability, so a push button is refused for its kind even when it is
  // disabled.
  if (!isCheckBox() && !isRadioButton()) {
    return ActionResult::refused(L"il pulsante " + std::to_wstring(id()) + L" non è una casella di controllo");
  }
  const UINT wanted = action.checked() ? BST_CHECKED : BST_UNCHECKED;
  if (!reachable()) return ActionResult::refused(L"il pulsante " + std::to_wstring(id()) + L" non è disponibile");
  if (check_ == wanted) return ActionResult::done();  // already so: the person clicks nothing
  if (isRadioButton() && wanted == BST_UNCHECKED) {
    return ActionResult::refused(L"un pulsante di opzione si toglie scegliendone un altro del gruppo");
  }
  ActionResult result = click();
  // A manual check box leaves its state to the dialog; a 3-state one may need a second click.
  if (result.taken && kind() == BS_AUTO3STATE && check_ != wanted) result = click();
  return result;
}

LRESULT ButtonWindow::defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK: return static_cast<LRESULT>(check_);
    case BM_SETCHECK:
      // Only 0 to 2 are kept; any larger value stores unchecked.
      check_ = static_cast<UINT>(wParam) <= BST_INDETERMINATE ? static_cast<UINT>(wParam) : BST_UNCHECKED;
      return 0;
    case BM_GETSTATE: return static_cast<LRESULT>(check_);
    case BM_CLICK: click(); return 0;
    default: return Window::defaultProcedure(message, wParam, lParam);
  }
}

ActionResult ButtonWindow::act(const Action& action) {
  switch (action.verb) {
    case ActionVerb::Click: return click();
    case ActionVerb::Check: return check(action);
    default: return Window::act(action);
  }
}

std::wstring ButtonWindow::describe() const {
  std::wstring line = describeHeader();
  if (isDefault()) line += L" (predefinito)";
  if (isCheckBox() || isRadioButton()) {
    line += check_ == BST_CHECKED ? L" [x]" : check_ == BST_INDETERMINATE ? L" [?]" : L" [ ]";
  }
  return line;
}

}  // namespace duvrak::mfc
