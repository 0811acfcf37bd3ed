/*
 * Implements the list box wrapper without sending messages. Each call finds the ListBoxWindow
 * object behind the attached handle and asks it directly for counts, selection, rows, item data
 * and searches. When the object is not attached to a list box, the calls that return an index or
 * count give LB_ERR, ResetContent does nothing, and the CString form of GetText gives an empty
 * string. Null strings are passed on as empty ones. SelectString is built from FindString followed
 * by SetCurSel.
 */
#include <cwchar>

#include "../windows/ListBoxWindow.h"
#include "afxlistbox_.h"

using duvrak::mfc::ListBoxWindow;
using duvrak::mfc::Window;

namespace {

// The list box the object is attached to, or null (not attached, or not a list box).
ListBoxWindow* listBoxOf(const CWnd& wnd) {
  return dynamic_cast<ListBoxWindow*>(Window::fromHandle(wnd.GetSafeHwnd()));
}

}  // namespace

int CListBox::GetCount() const {
  const ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  const ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->currentSelection() : LB_ERR;
}

int CListBox::SetCurSel(int nSelect) {
  ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->setCurrentSelection(nSelect) : LB_ERR;
}

int CListBox::AddString(LPCTSTR lpszItem) {
  ListBoxWindow* list = listBoxOf(*this);
  // A null item is stored as an empty row rather than rejected.
  return list != nullptr ? list->addString(lpszItem != nullptr ? lpszItem : L"") : LB_ERR;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
  ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->insertString(nIndex, lpszItem != nullptr ? lpszItem : L"") : LB_ERR;
}

int CListBox::DeleteString(UINT nIndex) {
  ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->deleteString(static_cast<int>(nIndex)) : LB_ERR;
}

void CListBox::ResetContent() {
  if (ListBoxWindow* list = listBoxOf(*this)) list->resetContent();
}

// The copy takes text->size() + 1 characters, terminator included, with no bound from the caller.
// The return value leaves the terminator out: a five-character row writes 6 characters and returns
// 5.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  const ListBoxWindow* list = listBoxOf(*this);
  const std::wstring* text = list != nullptr ? list->rowText(nIndex) : nullptr;
  if (text == nullptr || lpszBuffer == nullptr) return LB_ERR;
  std::wmemcpy(lpszBuffer, text->c_str(), text->size() + 1);  // the caller's buffer holds GetTextLen + 1
  return static_cast<int>(text->size());
}

void CListBox::GetText(int nIndex, CString& rString) const {
  const ListBoxWindow* list = listBoxOf(*this);
  const std::wstring* text = list != nullptr ? list->rowText(nIndex) : nullptr;
  rString = text != nullptr ? CString(text->c_str(), static_cast<int>(text->size())) : CString();
}

// Gives the length without the terminator, the same value GetText returns for that row.
int CListBox::GetTextLen(int nIndex) const {
  const ListBoxWindow* list = listBoxOf(*this);
  const std::wstring* text = list != nullptr ? list->rowText(nIndex) : nullptr;
  return text != nullptr ? static_cast<int>(text->size()) : LB_ERR;
}

// Any failure gives LB_ERR widened to DWORD_PTR, so stored data equal to that value cannot be told
// apart from a failure.
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  const ListBoxWindow* list = listBoxOf(*this);
  const DWORD_PTR* data = list != nullptr ? list->itemData(nIndex) : nullptr;
  return data != nullptr ? *data : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr && list->setItemData(nIndex, dwItemData) ? LB_OKAY : LB_ERR;
}

// The last argument false asks findString for a non-exact match; FindStringExact passes true.
// ListBoxWindow decides what counts as a match.
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
  const ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->findString(nStartAfter, lpszItem != nullptr ? lpszItem : L"", false) : LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  const ListBoxWindow* list = listBoxOf(*this);
  return list != nullptr ? list->findString(nIndexStart, lpszFind != nullptr ? lpszFind : L"", true) : LB_ERR;
}

// With no match, the selection is left unchanged and LB_ERR is returned; otherwise the result is
// SetCurSel's.
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
  const int index = FindString(nStartAfter, lpszItem);
  return index == LB_ERR ? LB_ERR : SetCurSel(index);
}
