/*
 * Builds a dialog window from its template, converting its rect and adding one child per template
 * control in template order. The lookups then search those children in that order: the first
 * default push button, the first focusable and reachable control, or the control an "@" name
 * gives.
 */
#include "DialogWindow.h"

#include <cwctype>

#include "ButtonWindow.h"
#include "ControlFactory.h"

namespace duvrak::mfc {

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate)
    : Window(L"#32770", 0, dialogTemplate.style, dialogTemplate.caption), templateId_(dialogTemplate.id) {
  setRect(dialogRect(dialogTemplate));
  for (const DialogControl& control : dialogTemplate.controls) addChild(createControlWindow(control));
}

int DialogWindow::defaultButtonId() const {
  for (const auto& control : children()) {
    const auto* button = dynamic_cast<const ButtonWindow*>(control.get());
    if (button != nullptr && button->isDefault()) return button->id();
  }
  return IDOK;
}

Window* DialogWindow::controlNamed(std::wstring_view name) const {
  if (name == L"IDOK") return child(IDOK);
  if (name == L"IDCANCEL") return child(IDCANCEL);
  // Only the exact names "IDOK" and "IDCANCEL" are accepted as names. Anything else must be one to
  // six decimal digits, which keeps the id within an int; for example, "1001" gives 1001.
  if (name.empty() || name.size() > 6) return nullptr;
  int id = 0;
  for (wchar_t c : name) {
    if (!std::iswdigit(static_cast<wint_t>(c))) return nullptr;
    id = id * 10 + (c - L'0');
  }
  return child(id);
}

Window* DialogWindow::firstFocusControl() const {
  for (const auto& control : children()) {
    if (control->takesFocus() && control->reachable()) return control.get();
  }
  return nullptr;
}

std::wstring DialogWindow::describe() const {
  std::wstring text = L"Dialogo " + quotedText(this->text()) + L" (" + std::to_wstring(templateId_) + L")\n";
  for (const auto& control : children()) text += L"  " + control->describe() + L"\n";
  return text;
}

}  // namespace duvrak::mfc
