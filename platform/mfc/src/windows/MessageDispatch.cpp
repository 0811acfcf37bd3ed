// Message maps that dispatch: the lookup along a class's chain of maps and the calls of the
// handlers by their signature.
#include <bit>

#include "Window.h"

namespace {

bool entryHandles(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID) {
  if (entry.nMessage != nMessage) return false;
  if (nMessage != WM_COMMAND) return true;
  return entry.nCode == nCode && nID >= entry.nID && nID <= entry.nLastID;
}

}  // namespace

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (entryHandles(*entry, nMessage, nCode, nID)) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (entry == nullptr || entry->nSig != AfxSigCmd_v) return FALSE;
  (this->*entry->pfn)();
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
  } else if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0)) {
    switch (entry->nSig) {
      case AfxSig_vv:
        (this->*entry->pfn)();
        handled = TRUE;
        break;
      case AfxSig_lwl: {
        // The entry holds the handler under the map's common type; it is called as it was written.
        const auto asWnd = static_cast<void (AFX_MSG_CALL CWnd::*)()>(entry->pfn);
        const auto handler = std::bit_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(asWnd);
        result = (this->*handler)(wParam, lParam);
        handled = TRUE;
        break;
      }
      default: break;
    }
  }
  if (pResult != nullptr) *pResult = result;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  duvrak::mfc::Window* target = window();
  return target != nullptr ? target->defaultProcedure(message, wParam, lParam) : 0;
}
