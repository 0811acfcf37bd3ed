/*
 * Turns a dialog template's control entries into window objects. windowOfClass picks the class by
 * name, ignoring case, and createControlWindow then places the window by converting the template's
 * dialog units to pixels. dialogRect applies the same conversion to the dialog itself.
 */
#include "ControlFactory.h"

#include "ActiveXWindow.h"
#include "ButtonWindow.h"
#include "ComboBoxWindow.h"
#include "EditWindow.h"
#include "ListBoxWindow.h"
#include "ListViewWindow.h"
#include "StaticWindow.h"
#include "StatusBarWindow.h"
#include "duvrak/CaseFold.h"

namespace duvrak::mfc {

namespace {

// Dialog units to pixels, by the dialog base units (GetDialogBaseUnits).
RECT pixelsOf(int x, int y, int cx, int cy) {
  const LONG units = GetDialogBaseUnits();
  const int baseX = LOWORD(units);
  const int baseY = HIWORD(units);
  // Example: with base units 8 wide and 16 high, x = 10 gives 10*8/4 = 20 pixels and y = 10 gives
  // 10*16/8 = 20. Each product is divided afterwards with truncation, and width and height are
  // converted on their own and then added.
  const int left = x * baseX / 4;
  const int top = y * baseY / 8;
  return RECT{left, top, left + cx * baseX / 4, top + cy * baseY / 8};
}

std::unique_ptr<Window> windowOfClass(const DialogControl& control) {
  const std::wstring& windowClass = control.windowClass;
  if (equalNoCase(windowClass, L"Button"))
    return std::make_unique<ButtonWindow>(control.id, control.style, control.text);
  if (equalNoCase(windowClass, L"Edit")) return std::make_unique<EditWindow>(control.id, control.style, control.text);
  if (equalNoCase(windowClass, L"ListBox")) return std::make_unique<ListBoxWindow>(control.id, control.style);
  if (equalNoCase(windowClass, L"ComboBox"))
    return std::make_unique<ComboBoxWindow>(control.id, control.style, control.text);
  if (equalNoCase(windowClass, L"Static"))
    return std::make_unique<StaticWindow>(control.id, control.style, control.text);
  if (equalNoCase(windowClass, WC_LISTVIEWW)) return std::make_unique<ListViewWindow>(control.id, control.style);
  if (equalNoCase(windowClass, STATUSCLASSNAMEW))
    return std::make_unique<StatusBarWindow>(control.id, control.style, control.text);
  // Tested after every named class, so only text that starts with '{' and parses as a class
  // identifier makes an ActiveX host. Any other text falls through to the plain Window.
  if (CLSID clsid; controlClassId(windowClass, clsid)) {
    return std::make_unique<ActiveXWindow>(clsid, windowClass, control.id, control.style, control.text);
  }
  // A class without behaviour of its own here still has its text, id, style and flags.
  return std::make_unique<Window>(windowClass, control.id, control.style, control.text);
}

}  // namespace

std::unique_ptr<Window> createControlWindow(const DialogControl& control) {
  std::unique_ptr<Window> window = windowOfClass(control);
  window->setRect(pixelsOf(control.x, control.y, control.cx, control.cy));
  return window;
}

RECT dialogRect(const DialogTemplate& dialogTemplate) {
  return pixelsOf(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
}

}  // namespace duvrak::mfc
