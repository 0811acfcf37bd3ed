/*
 * Checks and exchanges the values of dialog controls through plain window handles. DvDlgCtrlValue
 * reads the control's text, has problemOf find the first rule of the kind and flags that the text
 * breaks, and only then shows the problem and selects the text. The name filter subclasses an edit
 * field by swapping its window procedure and keeping the old one in GWLP_USERDATA, which
 * DvNameEditProc reads back to pass on each message it does not refuse. The rest sets reals, check
 * states, a colour, a status bar and resize rules on the host's dialog classes.
 */
#include "DvDlgCtrl.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "DvMessageBox.h"
#include "DvSymbolTables.h"
#include "acdbutil.h"
#include "adscodes.h"

namespace {

// Bits of DvDlgCtrlValue's flags; what each bit checks depends on the kind.
constexpr int kNotEmpty = 1;
constexpr int kSecondCheck = 2;  // no blanks, not zero, exists, or held by the drawing
constexpr int kNotNegative = 4;
constexpr int kScientificUnits = 1;
constexpr int kDecimalUnits = 2;

// The text a file or block field shows for no choice; flag 1 refuses it like an empty text.
const wchar_t kNone[] = L"<nessuno>";
const wchar_t kRefusedNameCharacters[] = L"\"/:;<=>\\|";

// The buffer is sized from the text length plus the terminator; a missing item reads as an empty
// text.
CString itemText(HWND hDlg, int id) {
  const HWND item = GetDlgItem(hDlg, id);
  const int length = item != nullptr ? GetWindowTextLengthW(item) : 0;
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  GetDlgItemTextW(hDlg, id, text.data(), length + 1);
  return CString(text.data());
}

bool isEmpty(const CString& text) { return text.IsEmpty(); }
bool isEmptyOrNone(const CString& text) { return text.IsEmpty() || text == kNone; }

// The problem with the text for the kind and flags: empty when the text is valid.
CString problemOf(const CString& text, int kind, int flags) {
  // Rules are tested in a fixed order and the first broken one is returned, so a text with several
  // problems shows only one.
  const bool first = (flags & kNotEmpty) != 0;
  const bool second = (flags & kSecondCheck) != 0;
  const bool positive = (flags & kNotNegative) != 0;
  switch (kind) {
    case DvValueText:
      if (first && isEmpty(text)) return L"Non può essere vuoto!";
      if (second && text.Find(L' ') >= 0) return L"Non può contenere spazi!";
      return {};
    case DvValueInteger: {
      ads_real value = 0;
      // The text must parse as a number before any other test; after that any '.' is refused, so
      // '12' passes while '12.5' and even '12.0' fail as not whole.
      if (acdbDisToF(text, kScientificUnits, &value) != RTNORM) return L"Valore errato!";
      if (text.Find(L'.') >= 0) return L"Richiede un valore intero!";
      const long whole = _wtol(text);
      if (second && whole == 0) return L"Non zero!";
      if (positive && whole < 0) return L"Richiede un valore positivo!";
      return {};
    }
    case DvValueReal: {
      ads_real value = 0;
      if (acdbDisToF(text, kScientificUnits, &value) != RTNORM) return L"Valore errato!";
      // Reals are tested on the parsed value, so '0.0' counts as zero.
      if (second && value == 0) return L"Non zero!";
      if (positive && value < 0) return L"Richiede un valore positivo!";
      return {};
    }
    case DvValueFile:
      if (first && isEmptyOrNone(text)) return L"Selezionare un file.";
      // _waccess with mode 0 tests existence only, so a folder passes as well as a file.
      if (second && _waccess(text, 0) != 0) {
        CString message;
        message.Format(L"%s\n%s", L"ERRORE: File non trovato!", text.GetString());
        return message;
      }
      return {};
    case DvValueBlock:
      if (first && isEmptyOrNone(text)) return L"Non può essere vuoto!";
      if (second && !DvHasBlock(text)) return L"Blocco inesistente";
      return {};
    case DvValueLayer:
      if (first && isEmpty(text)) return L"Non può essere vuoto!";
      if (second && !DvHasLayer(text)) return L"Layer non presente!";
      return {};
    case DvValueTextStyle:
      if (first && !DvHasTextStyle(text)) return L"Stile non presente!";
      return {};
    // Unknown kinds are stopped by DvDlgCtrlValue before this is called.
    default: return {};
  }
}

// The same kinds as the switch in problemOf; a kind added there must be added here as well, or
// DvDlgCtrlValue refuses it.
bool isKnownKind(int kind) {
  switch (kind) {
    case DvValueText:
    case DvValueInteger:
    case DvValueReal:
    case DvValueFile:
    case DvValueBlock:
    case DvValueLayer:
    case DvValueTextStyle: return true;
    default: return false;
  }
}

}  // namespace

int DvDlgCtrlValue(HWND hDlg, int id, int kind, int flags, int showMessage, int selectOnError) {
  if (!isKnownKind(kind)) {
    DvAlert(DvAlertError, L"Fatal error in DvDlgCtrlValue()!");
    return 0;
  }
  const CString problem = problemOf(itemText(hDlg, id), kind, flags);
  if (problem.IsEmpty()) return 1;
  // The box is owned by hDlg, so it stays in front of the dialog.
  if (showMessage) MessageBoxW(hDlg, problem, L"Zavotrek", MB_ICONWARNING | MB_OK);
  if (selectOnError) {
    const HWND item = GetDlgItem(hDlg, id);
    SetFocus(item);
    // EM_SETSEL with 0 and -1 selects the whole text.
    SendMessageW(item, EM_SETSEL, 0, -1);
  }
  return 0;
}

void DvSetDlgItemReal(HWND hDlg, int id, double value) { DvSetDlgItemReal(hDlg, id, value, -1); }

void DvSetDlgItemReal(HWND hDlg, int id, double value, int precision) {
  ACHAR text[512] = L"";
  acdbRToS(value, kDecimalUnits, precision, text);
  SetDlgItemTextW(hDlg, id, text);
}

// Unlike the checks, _wtof reads the leading number only: '12abc' gives 12 and a text with no
// number gives 0.
double DvGetDlgItemReal(HWND hDlg, int id) { return _wtof(itemText(hDlg, id)); }

int DvGetDlgCheck(HWND hDlg, int id) { return static_cast<int>(SendMessageW(GetDlgItem(hDlg, id), BM_GETCHECK, 0, 0)); }

// Any non-zero `on` becomes state 1, checked.
void DvSetDlgCheck(HWND hDlg, int id, int on) { SendMessageW(GetDlgItem(hDlg, id), BM_SETCHECK, on ? 1 : 0, 0); }

void DvEnableItem(HWND hDlg, int id, BOOL enable) {
  const HWND item = GetDlgItem(hDlg, id);
  // IsWindow also covers the null handle GetDlgItem gives for an id the dialog lacks.
  if (IsWindow(item)) EnableWindow(item, enable);
}

void DvShowItem(HWND hDlg, int id, int showCommand) {
  const HWND item = GetDlgItem(hDlg, id);
  if (IsWindow(item)) ShowWindow(item, showCommand);
}

void DvSetItemWndProc(HWND hDlg, int id, WNDPROC procedure) {
  const HWND item = GetDlgItem(hDlg, id);
  if (item == nullptr || procedure == nullptr) return;
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(item, GWLP_WNDPROC));
  if (current == procedure) return;  // the kept procedure stays the one before the filter
  // The previous procedure is stored before the new one is installed, because DvNameEditProc reads
  // it from GWLP_USERDATA as soon as it runs.
  SetWindowLongPtrW(item, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(current));
  SetWindowLongPtrW(item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

void DvSetNameEditFilter(HWND hDlg, int id) { DvSetItemWndProc(hDlg, id, &DvNameEditProc); }

LRESULT CALLBACK DvNameEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A zero wParam is let through, since wcschr would match the list's terminator; a refused
  // character returns 0 without reaching the edit control.
  if (message == WM_CHAR && wParam != 0 && wcschr(kRefusedNameCharacters, static_cast<wchar_t>(wParam)) != nullptr) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  return CallWindowProcW(previous, hWnd, message, wParam, lParam);
}

void DvSetComboColor(CAcUiTrueColorComboBox& combo, const AcCmColor& color) {
  // FindItemByColor gives -1 for a colour not listed; the row AddColorToMRU returns is then the
  // one selected.
  int row = combo.FindItemByColor(color);
  if (row == -1) row = combo.AddColorToMRU(color);
  combo.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

HWND DvDlgStatusBar(CAdUiDialog* dialog, LPCTSTR text, UINT id) {
  if (dialog == nullptr) return nullptr;
  const HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, text, dialog->GetSafeHwnd(), id);
  if (bar == nullptr) return nullptr;
  // Stretching with all of the width growth and moving with all of the height growth keeps the bar
  // along the bottom edge.
  dialog->StretchControlX(id, 100);
  dialog->MoveControlY(id, 100);
  return bar;
}

void DvSetResizeRules(CAdUiDialog* dialog, const DvControlResize* rules, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Each rule sets both the move and the stretch of its control: {id, 0, 100, 100, 0} keeps a
    // control at the bottom while it widens with the dialog.
    dialog->MoveControlXY(rules[i].id, rules[i].moveX, rules[i].moveY);
    dialog->StretchControlXY(rules[i].id, rules[i].stretchX, rules[i].stretchY);
  }
}
