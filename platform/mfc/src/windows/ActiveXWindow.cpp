/*
 * Creates the hosted control in-process through CoCreateInstance, asking for IDispatch, and keeps
 * that one reference until the destructor releases it. When creation fails, control_ stays null
 * and the window remains. describe appends whatever text the control gives through
 * IDvControlDescription, if it implements that interface.
 */
#include "ActiveXWindow.h"

#include "duvrak/ControlDescription.h"
#include "oleauto.h"

namespace duvrak::mfc {

ActiveXWindow::ActiveXWindow(REFCLSID clsid, std::wstring classText, int id, DWORD style, std::wstring text)
    : Window(std::move(classText), id, style, std::move(text)), clsid_(clsid) {
  void* control = nullptr;
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDispatch), &control))) {
    control_ = static_cast<IDispatch*>(control);
  }
}

ActiveXWindow::~ActiveXWindow() {
  if (control_ != nullptr) control_->Release();
}

std::wstring ActiveXWindow::describe() const {
  std::wstring line = describeHeader();
  if (control_ == nullptr) return line + L" (controllo non disponibile)";
  IDvControlDescription* described = nullptr;
  // A control without that interface still gets the plain header, with no note added.
  if (FAILED(control_->QueryInterface(__uuidof(IDvControlDescription), reinterpret_cast<void**>(&described)))) {
    return line;
  }
  BSTR text = nullptr;
  if (SUCCEEDED(described->Describe(&text)) && text != nullptr) line += L" " + std::wstring(text);
  SysFreeString(text);
  described->Release();
  return line;
}

bool controlClassId(const std::wstring& classText, CLSID& clsid) {
  return !classText.empty() && classText.front() == L'{' && SUCCEEDED(CLSIDFromString(classText.c_str(), &clsid));
}

}  // namespace duvrak::mfc
