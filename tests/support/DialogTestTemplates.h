// The dialog kit's test templates (tests/platform/mfc/fixtures/DialogTests.rc), for a test
// program that carries other resources: while the object lives, the library that holds them is
// the resource handle, so CDialog finds IDD_CONTROLS and the others.
#pragma once

#include <stdexcept>

#include "afxwin.h"
#include "libloaderapi.h"

namespace duvrak::test {

class DialogTestTemplates {
 public:
  DialogTestTemplates() : module_(LoadLibraryW(L"DialogTestTemplates.dll")), previous_(AfxGetResourceHandle()) {
    if (module_ == nullptr) throw std::runtime_error("DialogTestTemplates.dll is not beside the test program");
    AfxSetResourceHandle(module_);
  }
  ~DialogTestTemplates() {
    AfxSetResourceHandle(previous_);
    FreeLibrary(module_);
  }
  DialogTestTemplates(const DialogTestTemplates&) = delete;
  DialogTestTemplates& operator=(const DialogTestTemplates&) = delete;

 private:
  HMODULE module_;
  HINSTANCE previous_;
};

}  // namespace duvrak::test
