// Dialog data exchange: controls to members and back, with the class library's validation.
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "../windows/Window.h"
#include "StandardPrompts.h"
#include "afxdlg_.h"

using duvrak::mfc::Window;

// m_bSaveAndValidate TRUE moves control contents into members, with validation; FALSE moves
// members into the controls.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Records the control as the last one touched, so that Fail can return focus to it. A missing
// dialog or control records null and returns null. Each call clears the edit flag.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  const CWnd* control = m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
  m_hWndLastControl = control != nullptr ? control->GetSafeHwnd() : nullptr;
  m_bEditLastControl = FALSE;
  return m_hWndLastControl;
}

// Marks the control as an edit, so Fail also selects its text and DDV_MaxChars may limit its
// length.
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  const HWND hWnd = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWnd;
}

// Gives focus to the last prepared control if it still maps to a window, then throws a user
// exception that ends the exchange; it does not return.
void CDataExchange::Fail() {
  if (Window* control = Window::fromHandle(m_hWndLastControl)) {
    control->setFocus();
    if (m_bEditLastControl) control->send(EM_SETSEL, 0, -1);  // the wrong value selected, ready to retype
  }
  AfxThrowUserException();
}

// Does nothing when the object already has a window, so repeated exchanges keep the first
// attachment. A missing control or a failed attach throws.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;
  const HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (hWndCtrl == nullptr || !rControl.Attach(hWndCtrl)) AfxThrowNotSupportedException();
}

namespace {

// The control the exchange works on; a missing one is a programming error, as DDX_Control's.
HWND controlFor(CDataExchange* pDX, int nIDC, bool edit) {
  const HWND control = edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
  if (control == nullptr) AfxThrowNotSupportedException();
  return control;
}

// Allocates length + 1 to leave room for the terminator, then trims the string to the count
// GetWindowTextW returns.
std::wstring textOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

// Tells the person the class library's prompt (with its inserts) and fails the exchange.
[[noreturn]] void failWith(CDataExchange* pDX, UINT promptId, LPCWSTR first = nullptr, LPCWSTR second = nullptr) {
  CString prompt;
  // A prompt missing from the module's string table falls back to the built-in text for the same
  // id.
  if (!prompt.LoadString(promptId)) prompt = duvrak::mfc::standardPrompt(promptId);
  if (first != nullptr) {
    CString text;
    // FormatMessage fills the %1 and %2 inserts; a missing second insert is passed as empty.
    text.FormatMessage(prompt.GetString(), first, second != nullptr ? second : L"");
    prompt = text;
  }
  // The prompt id also serves as the help context.
  AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION, promptId);
  pDX->Fail();
}

bool onlyBlanksFrom(const wchar_t* end) {
  while (*end != L'\0' && std::iswspace(static_cast<wint_t>(*end))) ++end;
  return *end == L'\0';
}

// A whole text that is a number of the kind, blanks around it allowed; nothing otherwise.
bool parseLong(const std::wstring& text, long long& value) {
  const wchar_t* start = text.c_str();
  while (std::iswspace(static_cast<wint_t>(*start))) ++start;
  if (*start == L'\0') return false;
  wchar_t* end = nullptr;
  errno = 0;
  value = std::wcstoll(start, &end, 10);
  // errno catches overflow, end != start catches a missing number, and the blank check rejects
  // trailing text. " 42 " gives 42, while "42x" and "" fail.
  return errno == 0 && end != start && onlyBlanksFrom(end);
}

bool parseDouble(const std::wstring& text, double& value) {
  const wchar_t* start = text.c_str();
  while (std::iswspace(static_cast<wint_t>(*start))) ++start;
  if (*start == L'\0') return false;
  wchar_t* end = nullptr;
  value = std::wcstod(start, &end);
  // Accepts whatever wcstod consumes, with only blanks allowed after it; leading blanks were
  // already skipped.
  return end != start && onlyBlanksFrom(end);
}

template <class Integer>
void exchangeInteger(CDataExchange* pDX, int nIDC, Integer& value, long long low, long long high, UINT promptId) {
  const HWND control = controlFor(pDX, nIDC, true);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextW(control, std::to_wstring(value).c_str());
    return;
  }
  long long parsed = 0;
  if (!parseLong(textOf(control), parsed) || parsed < low || parsed > high) failWith(pDX, promptId);
  value = static_cast<Integer>(parsed);
}

std::wstring shownNumber(double value) {
  wchar_t text[64];
  // %.15g gives up to 15 significant digits without trailing zeros: 0.1 shows as 0.1 and 1e20 as
  // 1e+20.
  std::swprintf(text, 64, L"%.15g", value);
  return text;
}

}  // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  const HWND control = controlFor(pDX, nIDC, true);
  if (pDX->m_bSaveAndValidate)
    value = textOf(control).c_str();
  else
    SetWindowTextW(control, value.GetString());
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  exchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  exchangeInteger(pDX, nIDC, value, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT);  // a Windows long is 32-bit
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  exchangeInteger(pDX, nIDC, value, 0, UINT32_MAX, AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  const HWND control = controlFor(pDX, nIDC, true);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextW(control, shownNumber(value).c_str());
    return;
  }
  double parsed = 0;
  if (!parseDouble(textOf(control), parsed)) failWith(pDX, AFX_IDP_PARSE_REAL);
  value = parsed;
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  const HWND control = controlFor(pDX, nIDC, false);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
  else
    SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks the dialog's children from control nIDC until a later child with WS_GROUP, and gives
// indexes only to radio buttons; other children inside the group are skipped. Reading sets value
// to the index of the last checked button, or -1 if none is checked. Writing checks the button
// whose index equals value and unchecks the rest.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  const HWND first = controlFor(pDX, nIDC, false);
  Window* start = Window::fromHandle(first);
  Window* dialog = start->parent();
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group: the radio buttons from the first one to the next control that starts a group.
  bool inGroup = false;
  int index = 0;
  for (const auto& control : dialog->children()) {
    // The first button may carry WS_GROUP itself, so it is matched before the check for the end of
    // the group.
    if (control.get() == start) {
      inGroup = true;
    } else if (inGroup && (control->style() & WS_GROUP) != 0) {
      break;
    }
    if (!inGroup) continue;
    const DWORD kind = control->style() & BS_TYPEMASK;
    if (control->windowClass() != L"Button" || (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (control->send(BM_GETCHECK) == BST_CHECKED) value = index;
    } else {
      control->send(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

// Reading takes the combo box's text, not the selected row. Writing searches the whole list,
// because -1 is passed, and selects the first row that begins with the value.
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  const HWND control = controlFor(pDX, nIDC, false);
  if (pDX->m_bSaveAndValidate) {
    value = textOf(control).c_str();
    return;
  }
  if (SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
      CB_ERR) {
    SetWindowTextW(control, value.GetString());  // an editable combo box shows any text
  }
}

// CB_GETCURSEL gives CB_ERR, which is -1, when no row is selected.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  const HWND control = controlFor(pDX, nIDC, false);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  else
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Checks only when saving. The member was already read by the DDX call before it, and a failure
// refocuses the control that call prepared.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  failWith(pDX, AFX_IDP_PARSE_INT_RANGE, std::to_wstring(minVal).c_str(), std::to_wstring(maxVal).c_str());
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  failWith(pDX, AFX_IDP_PARSE_REAL_RANGE, shownNumber(minVal).c_str(), shownNumber(maxVal).c_str());
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  // Saving checks the length. Loading instead caps how many characters the last prepared edit
  // control accepts.
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    failWith(pDX, AFX_IDP_PARSE_STRING_SIZE, std::to_wstring(nChars).c_str());
  }
  if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
    SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
