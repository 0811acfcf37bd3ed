// The small pieces of the module's dialogs: the check of a control's text against a kind of value
// (with the problem told to the person), exchange of reals and check states, enabling and showing
// items, the name filter of edit fields (the characters a symbol name may not hold are refused),
// the colour of the host's colour combo box and a status bar along a resizable dialog's bottom.
#pragma once

#include <windows.h>
#include <afxwin.h>

#include "acuiComboBox.h"
#include "aduiDialog.h"
#include "dbcolor.h"

// Kinds of value for DvDlgCtrlValue; the flags mean per kind:
//   DvValueText      1 not empty, 2 no blanks
//   DvValueInteger   (always a whole number) 2 not zero, 4 not negative
//   DvValueReal      (always a number) 2 not zero, 4 not negative
//   DvValueFile      1 not empty nor "<nessuno>", 2 the file or folder exists
//   DvValueBlock     1 not empty nor "<nessuno>", 2 the drawing has the block
//   DvValueLayer     1 not empty, 2 the drawing has the layer
//   DvValueTextStyle 1 the drawing has the text style
enum DvValueKind {
  DvValueText = 0,
  DvValueInteger = 1,
  DvValueReal = 2,
  DvValueFile = 3,
  DvValueBlock = 4,
  DvValueLayer = 6,
  DvValueTextStyle = 7,
};

// 1 when the control's text is valid for the kind and flags, else 0: with showMessage the problem
// is told in a warning box "Zavotrek" owned by the dialog; with selectOnError the control then
// gets the focus with its whole text selected. An unknown kind is a programming error: the error
// box "Fatal error in DvDlgCtrlValue()!" and 0, nothing else.
int DvDlgCtrlValue(HWND hDlg, int id, int kind, int flags, int showMessage, int selectOnError);

// The item's text: the value by acdbRToS in decimal units with the precision (-1: the drawing's).
void DvSetDlgItemReal(HWND hDlg, int id, double value);
void DvSetDlgItemReal(HWND hDlg, int id, double value, int precision);
// _wtof of the item's text (0 for a text that is no number).
double DvGetDlgItemReal(HWND hDlg, int id);
// The button's check state; DvSetDlgCheck checks it when `on` is non-zero.
int DvGetDlgCheck(HWND hDlg, int id);
void DvSetDlgCheck(HWND hDlg, int id, int on);
// Nothing happens for an id the dialog does not hold.
void DvEnableItem(HWND hDlg, int id, BOOL enable);
void DvShowItem(HWND hDlg, int id, int showCommand);

// Puts `procedure` in front of the item's window procedure, keeping the previous one in the item's
// user data (GWLP_USERDATA, which is then not free for other uses). A second call with the same
// procedure does nothing.
void DvSetItemWndProc(HWND hDlg, int id, WNDPROC procedure);
// DvSetItemWndProc with DvNameEditProc.
void DvSetNameEditFilter(HWND hDlg, int id);
// Refuses (with a warning beep) the characters " / : ; < = > \ | typed into the field; every other
// message goes to the procedure kept in the user data.
LRESULT CALLBACK DvNameEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Selects the colour's row, adding the colour to the recent colours when it is not listed.
void DvSetComboColor(CAcUiTrueColorComboBox& combo, const AcCmColor& color);
// How a control follows a resize of the dialog, in per cent of the dialog's growth.
struct DvControlResize {
  UINT id;
  LONG moveX, moveY, stretchX, stretchY;
};
// Sets the move and stretch rule of each control of the list.
void DvSetResizeRules(CAdUiDialog* dialog, const DvControlResize* rules, size_t count);
template <size_t N>
void DvSetResizeRules(CAdUiDialog* dialog, const DvControlResize (&rules)[N]) {
  DvSetResizeRules(dialog, rules, N);
}

// A status bar (WS_CHILD | WS_VISIBLE) with the text along the dialog's bottom, stretched with the
// dialog's width and moved with its height; null when it cannot be made.
HWND DvDlgStatusBar(CAdUiDialog* dialog, LPCTSTR text, UINT id);
