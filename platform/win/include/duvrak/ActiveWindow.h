// The active window that GetActiveWindow returns: a dialog makes itself active while it is shown
// and gives the place back when it ends.
#pragma once

#include "windef.h"

namespace duvrak {

// Makes `window` the active window (NULL: none) and returns the one it replaces.
HWND setActiveWindow(HWND window);

}  // namespace duvrak
