// Makes the window of a dialog template's control, by its window class.
#pragma once

#include <memory>

#include "Window.h"
#include "duvrak/ResourceScript.h"

namespace duvrak::mfc {

std::unique_ptr<Window> createControlWindow(const DialogControl& control);

}  // namespace duvrak::mfc
