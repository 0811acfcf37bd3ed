// CAdUiDialog: the host's resizable dialog base. On top of CDialog it keeps, under the current
// profile's key "Dialogs\<name>" (SetDialogName), the dialog's place and size, list column widths
// and named values from one run to the next; it moves and stretches its controls by rules kept as
// data when its size changes; and it hands the drawing to the person while it stays open
// (BeginEditorCommand ... CompleteEditorCommand).
//
// Place and size are restored by OnInitDialog and written when the window is destroyed. Column
// widths are written by SaveColumnSizes and restored by GetColumnSizes. Without a host profile
// nothing is kept.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

// Sent by the host to a shown modeless dialog: a TRUE answer keeps the keyboard focus in the
// dialog while it is active.
#define WM_ACAD_KEEPFOCUS (WM_USER + 0x6D01)

class CAdUiDialog : public CDialog {
 public:
  // hDialogResource: not used; the template is looked up where CDialog looks (push the module's
  // resources around the dialog).
  explicit CAdUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr);
  ~CAdUiDialog() override;

  // --- Persistence ---
  // The key of the dialog's persistence ("Zavotrek:Select"); set before OnInitDialog restores.
  void SetDialogName(LPCTSTR name);
  LPCTSTR GetDialogName() const { return dialogName_.c_str(); }
  // Named values under the dialog's key. The getters return FALSE (and leave the output) when
  // the value is not there or has another type; the setters FALSE when it cannot be written.
  BOOL GetDialogData(LPCTSTR valueName, CString& data) const;
  BOOL GetDialogData(LPCTSTR valueName, DWORD& data) const;
  BOOL SetDialogData(LPCTSTR valueName, LPCTSTR data);
  BOOL SetDialogData(LPCTSTR valueName, DWORD data);
  // The list's column widths, kept under the list's control id.
  void GetColumnSizes(CListCtrl* pList);
  void SaveColumnSizes(CListCtrl* pList);

  // --- Resizing: percentages of the dialog's growth (negative shrinks) ---
  BOOL MoveControlX(UINT id, LONG lMovePct);
  BOOL MoveControlY(UINT id, LONG lMovePct);
  BOOL MoveControlXY(UINT id, LONG lMoveXPct, LONG lMoveYPct);
  BOOL StretchControlX(UINT id, LONG lStretchPct);
  BOOL StretchControlY(UINT id, LONG lStretchPct);
  BOOL StretchControlXY(UINT id, LONG lStretchXPct, LONG lStretchYPct);
  // The dialog keeps its width or height whatever it is asked.
  void LockDialogWidth();
  void LockDialogHeight();

  // --- The person works in the drawing while the dialog waits ---
  // Hides the dialog and closes the drawing's changes so far into an undo step of their own.
  void BeginEditorCommand();
  // Shows the dialog again (when bRestoreDialogs).
  void CompleteEditorCommand(BOOL bRestoreDialogs = TRUE);
  // Shows the dialog again and ends it as cancelled.
  void CancelEditorCommand();

  // Restores place and size (moving the controls by the rules) after CDialog's initialisation.
  BOOL OnInitDialog() override;

 protected:
  void OnSize(UINT nType, int cx, int cy);
  void OnDestroy();
  // By default the dialog does not keep the focus.
  LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  struct ResizeRule {
    UINT id;
    RECT baseRect;  // the control's place when the dialog had baseSize
    SIZE baseSize;
    LONG moveX = 0, moveY = 0, stretchX = 0, stretchY = 0;  // per cent of the growth
  };
  struct ControlPlace {
    UINT id;
    RECT rect;
  };

  ResizeRule& ruleFor(UINT id);
  void applyRule(const ResizeRule& rule) const;
  // Sets the two percentages of the control's rule and applies it; FALSE for no such control.
  BOOL setRule(UINT id, LONG ResizeRule::*xPart, LONG ResizeRule::*yPart, LONG xPct, LONG yPct);
  void captureLayout();

  std::wstring dialogName_;
  std::vector<ResizeRule> rules_;
  std::vector<ControlPlace> layout_;  // the controls where the template put them
  SIZE templateSize_{};
  bool widthLocked_ = false;
  bool heightLocked_ = false;
  bool layoutCaptured_ = false;
};
