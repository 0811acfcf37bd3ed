// The framework's access to a dialog object's run state: its window and how it runs.
#pragma once

#include "../windows/DialogWindow.h"
#include "afxwin.h"

namespace duvrak::mfc {

class DialogRuns {
 public:
  // The dialog's window while it has one; null otherwise.
  static DialogWindow* windowOf(CDialog& dialog) { return dialog.window_.get(); }
};

}  // namespace duvrak::mfc
