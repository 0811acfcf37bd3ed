// The window of a dialog ("#32770"), with its controls made from the template.
#pragma once

#include "Window.h"
#include "duvrak/ResourceScript.h"

namespace duvrak::mfc {

class DialogWindow : public Window {
 public:
  explicit DialogWindow(const DialogTemplate& dialogTemplate);

  UINT templateId() const { return templateId_; }
  // The default push button's id (IDOK when the template marks none).
  int defaultButtonId() const;
  // The control an "@" action names: its number, or IDOK / IDCANCEL.
  Window* controlNamed(std::wstring_view name) const;
  // The first control that takes the focus and the person can reach.
  Window* firstFocusControl() const;

  // The caption, then one line per control.
  std::wstring describe() const override;

 private:
  UINT templateId_;
};

}  // namespace duvrak::mfc
