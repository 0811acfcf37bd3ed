#include "ButtonWindow.h"

namespace duvrak::mfc {

ActionResult ButtonWindow::click() {
  if (!reachable()) return ActionResult::refused(L"il pulsante " + std::to_wstring(id()) + L" non è disponibile");
  setFocus();
  notifyParent(BN_CLICKED);
  return ActionResult::done();
}

ActionResult ButtonWindow::act(const Action& action) {
  if (action.verb == ActionVerb::Click) return click();
  return Window::act(action);
}

std::wstring ButtonWindow::describe() const {
  std::wstring line = describeHeader();
  if (isDefault()) line += L" (predefinito)";
  return line;
}

}  // namespace duvrak::mfc
