/*
 * Sends wide header control messages to the attached window, to count its columns and to read or
 * write one column's HDITEM.
 */
#include "afxcmn.h"

namespace {

LPARAM param(const void* pointer) { return reinterpret_cast<LPARAM>(pointer); }

}  // namespace

int CHeaderCtrl::GetItemCount() const {
  return static_cast<int>(const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETITEMCOUNT));
}

// The caller's mask in pHeaderItem chooses which fields the control fills.
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
  return static_cast<BOOL>(
      const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETITEMW, static_cast<WPARAM>(nPos), param(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(nPos), param(pHeaderItem)));
}
