/*
 * Decides which module resources come from: a handle set through AfxSetResourceHandle, else the
 * application's instance, else the executable. String lookup tries that module first, then each
 * extension module in order.
 */
#include <atomic>

#include "ExtensionChain.h"
#include "afxwin.h"

namespace {

std::atomic<HINSTANCE> g_resourceHandle{nullptr};

bool hasString(HINSTANCE instance, UINT nID) {
  const wchar_t* text = nullptr;
  // With a zero buffer size, LoadStringW only points at the text, so this check copies nothing.
  return instance != nullptr && LoadStringW(instance, nID, reinterpret_cast<LPWSTR>(&text), 0) > 0;
}

}  // namespace

HINSTANCE AFXAPI AfxGetInstanceHandle() {
  const CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_hInstance != nullptr) return app->m_hInstance;
  return GetModuleHandleW(nullptr);
}

HINSTANCE AFXAPI AfxGetResourceHandle() {
  const HINSTANCE handle = g_resourceHandle.load();
  return handle != nullptr ? handle : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { g_resourceHandle.store(hInstResource); }

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID) {
  const HINSTANCE current = AfxGetResourceHandle();
  if (hasString(current, nID)) return current;
  for (const HINSTANCE module : duvrak::mfc::extensionResourceHandles()) {
    if (hasString(module, nID)) return module;
  }
  return nullptr;
}
