// Makes the window of a dialog template's control, by its window class.
#pragma once

#include <memory>

#include "Window.h"
#include "duvrak/ResourceScript.h"

namespace duvrak::mfc {

// The control's window, placed in pixels of its dialog's client area.
std::unique_ptr<Window> createControlWindow(const DialogControl& control);
// Where a dialog made from the template lies, in pixels.
RECT dialogRect(const DialogTemplate& dialogTemplate);

}  // namespace duvrak::mfc
