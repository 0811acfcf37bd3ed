/*
 * Keeps the active window in an atomic shared by all threads, and uses one static object's address
 * as the desktop window.
 */
#include "duvrak/ActiveWindow.h"

#include <atomic>

#include "winuser.h"

namespace {

std::atomic<HWND> activeWindow{nullptr};
HWND__ desktopWindow{};

}  // namespace

namespace duvrak {

// Returns the window that was active before, so the caller can restore it.
HWND setActiveWindow(HWND window) { return activeWindow.exchange(window); }

}  // namespace duvrak

extern "C" HWND GetActiveWindow() { return activeWindow; }

extern "C" HWND GetDesktopWindow() { return &desktopWindow; }
