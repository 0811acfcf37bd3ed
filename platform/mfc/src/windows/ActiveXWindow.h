// The window of a hosted ActiveX control: a dialog template's control entry whose class is a
// class identifier ("{...}"), or a window made by CWnd::CreateControl. The control object is made
// with the window (CoCreateInstance of the class, in-process) and released with it; the window
// stays, empty, when the class cannot be made, so that the dialog still works.
#pragma once

#include "Window.h"
#include "objbase.h"

namespace duvrak::mfc {

class ActiveXWindow : public Window {
 public:
  ActiveXWindow(REFCLSID clsid, std::wstring classText, int id, DWORD style, std::wstring text);
  ~ActiveXWindow() override;

  // The control's dispatch interface (no reference added); null when it could not be made.
  IDispatch* control() const { return control_; }
  REFCLSID clsid() const { return clsid_; }

  // The header, then the control's own description, or that no control could be made.
  std::wstring describe() const override;

 private:
  CLSID clsid_;
  IDispatch* control_ = nullptr;  // one reference
};

// The class identifier a template's class text names ("{...}"); false for any other class.
bool controlClassId(const std::wstring& classText, CLSID& clsid);

}  // namespace duvrak::mfc
