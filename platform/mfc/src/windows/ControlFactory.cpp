#include "ControlFactory.h"

#include "ButtonWindow.h"
#include "ListBoxWindow.h"
#include "StaticWindow.h"
#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

std::unique_ptr<Window> createControlWindow(const DialogControl& control) {
  const std::wstring& windowClass = control.windowClass;
  if (equalNoCase(windowClass, L"Button")) return std::make_unique<ButtonWindow>(control.id, control.style, control.text);
  if (equalNoCase(windowClass, L"ListBox")) return std::make_unique<ListBoxWindow>(control.id, control.style);
  if (equalNoCase(windowClass, L"Static")) return std::make_unique<StaticWindow>(control.id, control.style, control.text);
  // A class without behaviour of its own here still has its text, id, style and flags.
  return std::make_unique<Window>(windowClass, control.id, control.style, control.text);
}

}  // namespace duvrak::mfc
