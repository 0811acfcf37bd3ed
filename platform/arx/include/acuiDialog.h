// CAcUiDialog: the dialog base of the host's modules, a CAdUiDialog (aduiDialog.h).
#pragma once

#include "aduiDialog.h"

class CAcUiDialog : public CAdUiDialog {
 public:
  explicit CAcUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr)
      : CAdUiDialog(idd, pParent, hDialogResource) {}
};
