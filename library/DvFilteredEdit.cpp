/*
 * Filters typed characters by mode before the edit control sees them, and writes or reads the text
 * as an integer or a real.
 */
#include "DvFilteredEdit.h"

#include <cwchar>

namespace {

bool isDigit(UINT character) { return character >= L'0' && character <= L'9'; }
bool isControl(UINT character) { return character < 0x20 || character == 0x7F; }

}  // namespace

BEGIN_MESSAGE_MAP(CFilteredEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

bool CFilteredEdit::accepts(UINT character) const {
  // Backspace and other control characters pass in every mode, so editing keys still reach CEdit.
  if (isControl(character) || isDigit(character)) return true;
  switch (m_mode) {
    case kInteger: return false;
    case kReal: return character != 0 && std::wcschr(L"+-.Ee", static_cast<wchar_t>(character)) != nullptr;
    default: return true;
  }
}

void CFilteredEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A refused character is swallowed here: CEdit::OnChar is not called, so the text stays as it
  // was.
  if (!accepts(nChar)) {
    MessageBeep(MB_ICONINFORMATION);
    return;
  }
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CFilteredEdit::SetInt(int value) {
  wchar_t text[16];
  SetWindowText(_itow(value, text, 10));
}

void CFilteredEdit::SetReal(double value) {
  wchar_t text[32];
  // _snwprintf leaves no terminator when the text fills the buffer; the next line puts one in.
  _snwprintf(text, 32, L"%.3f", value);
  text[31] = L'\0';
  SetWindowText(text);
}

int CFilteredEdit::GetInt() const {
  CString text;
  GetWindowText(text);
  // _wtoi reads up to the first character that is not part of a number: "12a" gives 12, text with
  // no leading number gives 0.
  return _wtoi(text);
}

double CFilteredEdit::GetReal() const {
  CString text;
  GetWindowText(text);
  return _wtof(text);
}
