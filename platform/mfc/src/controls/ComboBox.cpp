/*
 * Wraps a combo box for the class library. Most calls become combo box messages sent to the
 * attached window, with results cast down to int. Row text read into a CString and item data skip
 * the messages and go straight to the ComboBoxWindow found from the handle. A null string argument
 * is replaced by an empty one before any message that carries text. The item data calls answer
 * CB_ERR when the object is not attached to a combo box or the window object gives no value for
 * the row.
 */
#include "../windows/ComboBoxWindow.h"
#include "afxwin.h"

using duvrak::mfc::ComboBoxWindow;
using duvrak::mfc::Window;

namespace {

// The combo box the object is attached to, or null. Item data travels outside the messages, whose
// result is 32-bit here.
ComboBoxWindow* comboOf(const CWnd& wnd) {
  // dynamic_cast yields null both when the handle maps to no window and when the window is of
  // another kind, so callers treat the two cases alike.
  return dynamic_cast<ComboBoxWindow*>(Window::fromHandle(wnd.GetSafeHwnd()));
}

// A null pointer becomes a pointer to an empty literal, so the text-carrying messages never
// receive a null lParam.
LPARAM textParam(LPCTSTR text) { return reinterpret_cast<LPARAM>(text != nullptr ? text : L""); }

}  // namespace

int CComboBox::GetCount() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::AddString(LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, textParam(lpszString)));
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), textParam(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

// The message is given no buffer size, so the caller's buffer must already hold GetLBTextLen + 1
// characters.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                                                                    reinterpret_cast<LPARAM>(lpszText)));
}

// Reads the row text from the combo box object rather than by message, so no buffer size has to be
// found first. An unattached object, or a row for which rowText gives null, leaves an empty
// string.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const ComboBoxWindow* combo = comboOf(*this);
  const std::wstring* text = combo != nullptr ? combo->rowText(nIndex) : nullptr;
  rString = text != nullptr ? CString(text->c_str(), static_cast<int>(text->size())) : CString();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}

// On failure the result is CB_ERR widened to DWORD_PTR, so stored data equal to that value reads
// the same as a failure.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  const ComboBoxWindow* combo = comboOf(*this);
  const DWORD_PTR* data = combo != nullptr ? combo->itemData(nIndex) : nullptr;
  return data != nullptr ? *data : static_cast<DWORD_PTR>(CB_ERR);
}

// Returns CB_OKAY only when the object is attached to a combo box and setItemData accepts the
// index.
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  ComboBoxWindow* combo = comboOf(*this);
  return combo != nullptr && combo->setItemData(nIndex, dwItemData) ? CB_OKAY : CB_ERR;
}

// As the combo box message defines it, nStartAfter of -1 searches the whole list from the top.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter),
                                                                    textParam(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRINGEXACT,
                                                                    static_cast<WPARAM>(nIndexStart),
                                                                    textParam(lpszFind)));
}

// CB_SELECTSTRING both searches and selects; the result is the new selected index, or CB_ERR with
// the selection left as it was.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), textParam(lpszString)));
}
