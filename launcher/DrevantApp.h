// The launcher's application object: one pass that prepares a CAD host for the family (or one
// module of it) and starts it, then the program ends.
#pragma once

#include <afxwin.h>

class DrevantApp : public CWinApp {
 public:
  DrevantApp() : CWinApp(nullptr) {}

  // The whole pass; always FALSE, so that no message loop runs.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};
