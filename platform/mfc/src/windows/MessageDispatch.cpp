// Message maps that dispatch: the lookup along a class's chain of maps, the calls of the handlers
// by their signature, and the reflection of a control's notifications to the control's own object
// before its parent's map sees them.
#include <bit>

#include "Window.h"

namespace {

// Messages whose entries also name a notification code (and, unreflected, a control id range).
bool carriesCode(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_COMMAND + WM_REFLECT_BASE ||
         message == WM_NOTIFY + WM_REFLECT_BASE;
}

bool entryHandles(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID) {
  if (entry.nMessage != nMessage) return false;
  // Messages without a code match on the message number alone, whatever nCode and nID are.
  if (!carriesCode(nMessage)) return true;
  if (entry.nCode != nCode) return false;
  // Reflected entries match any id, since the control itself is the target. A direct entry's
  // nID..nLastID range is inclusive: ids 100..105 take 103 but not 106.
  return nMessage >= WM_REFLECT_BASE || (nID >= entry.nID && nID <= entry.nLastID);
}

// The entry's handler, called as it was written (the map keeps it under one common type).
template <class Signature>
Signature handlerOf(const AFX_MSGMAP_ENTRY& entry) {
  // The stored pointer goes back to the common member-pointer type, then its bits are
  // reinterpreted as Signature. std::bit_cast requires the two types to have the same size.
  return std::bit_cast<Signature>(static_cast<void (AFX_MSG_CALL CWnd::*)()>(entry.pfn));
}

using NotifyHandler = void (AFX_MSG_CALL CWnd::*)(NMHDR*, LRESULT*);

// The object of the control a notification came from (null when none is attached).
CWnd* controlObject(HWND control) { return CWnd::FromHandlePermanent(control); }

}  // namespace

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  // The walk goes from the class's own map to its bases through pfnGetBaseMap, so a derived map's
  // entry wins over a base map's. Within one map the first matching entry wins, and a map without
  // a base-map function ends the walk.
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    // Each entry table ends with an entry whose nSig is AfxSig_end.
    for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (entryHandles(*entry, nMessage, nCode, nID)) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
  // Only no-argument command entries are called. A matching entry with another signature counts as
  // unhandled and gives FALSE.
  if (entry == nullptr || entry->nSig != AfxSigCmd_v) return FALSE;
  (this->*entry->pfn)();
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // When no map entry handled the message, the window class's behaviour answers it through
  // DefWindowProc.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
  } else if (message == WM_NOTIFY) {
    handled = OnNotify(wParam, lParam, &result);
  } else {
    // The OnChildNotify defined in this file handles only WM_COMMAND and WM_NOTIFY and answers
    // FALSE for WM_DRAWITEM.
    if (message == WM_DRAWITEM && lParam != 0) {
      // The control draws itself when its object says so.
      CWnd* control = controlObject(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem);
      if (control != nullptr && control->OnChildNotify(message, wParam, lParam, &result)) {
        if (pResult != nullptr) *pResult = result;
        return TRUE;
      }
    }
    // Other messages are looked up with code and id 0; carriesCode is false for them, so only the
    // message number matters.
    if (const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0)) {
      handled = TRUE;
      // nSig tells how the stored handler is called and how wParam and lParam are split into its
      // arguments.
      switch (entry->nSig) {
        case AfxSig_vv: (this->*entry->pfn)(); break;
        case AfxSig_lwl:
          result = (this->*handlerOf<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(*entry))(wParam, lParam);
          break;
        case AfxSig_vwww:
          (this->*handlerOf<void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT)>(*entry))(static_cast<UINT>(wParam),
                                                                                    LOWORD(lParam), HIWORD(lParam));
          break;
        // The casts through short keep negative coordinates: a low word of 0xFFFF gives -1, not
        // 65535.
        case AfxSig_vwii:
          (this->*handlerOf<void (AFX_MSG_CALL CWnd::*)(UINT, int, int)>(*entry))(static_cast<UINT>(wParam),
                                                                                  static_cast<short>(LOWORD(lParam)),
                                                                                  static_cast<short>(HIWORD(lParam)));
          break;
        // The control id comes from wParam and the DRAWITEMSTRUCT pointer from lParam.
        case AfxSig_vOWNER:
          (this->*handlerOf<void (AFX_MSG_CALL CWnd::*)(int, LPDRAWITEMSTRUCT)>(
                      *entry))(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
          break;
        // An entry with an unlisted signature counts as unhandled, so WindowProc falls back to
        // DefWindowProc.
        default: handled = FALSE; break;
      }
    }
  }
  // An unhandled message still writes 0 to the result.
  if (pResult != nullptr) *pResult = result;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND control = reinterpret_cast<HWND>(lParam);
  // A command is first reflected to the sending control's own object, but a window that sends
  // itself a command is not reflected to itself. An lParam of 0 skips reflection.
  if (CWnd* child = control != nullptr ? controlObject(control) : nullptr; child != nullptr && child != this) {
    LRESULT ignored = 0;
    // The reflected handler's result is dropped; a taken reflection ends the command here.
    if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  }
  // Otherwise this window's command map is searched with the control id from the low word and the
  // code from the high word.
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  if (CWnd* child = controlObject(header->hwndFrom); child != nullptr && child != this) {
    // The reflected call gets idFrom as wParam, and its result goes straight to the caller's
    // pResult.
    if (child->OnChildNotify(WM_NOTIFY, static_cast<WPARAM>(header->idFrom), lParam, pResult)) return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry =
      AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (entry == nullptr || entry->nSig != AfxSigNotify_v) return FALSE;
  LRESULT result = 0;
  (this->*handlerOf<NotifyHandler>(*entry))(header, &result);
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The id is 0 because entryHandles ignores the id for reflected messages.
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), WM_NOTIFY + WM_REFLECT_BASE, header->code, 0);
    if (entry == nullptr || entry->nSig != AfxSigNotify_v) return FALSE;
    LRESULT result = 0;
    (this->*handlerOf<NotifyHandler>(*entry))(header, &result);
    if (pResult != nullptr) *pResult = result;
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const AFX_MSGMAP_ENTRY* entry =
        AfxFindMessageEntry(GetMessageMap(), WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
    if (entry == nullptr || entry->nSig != AfxSigCmd_v) return FALSE;
    (this->*entry->pfn)();
    return TRUE;
  }
  // Reflection covers only commands and notifications.
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  duvrak::mfc::Window* target = window();
  // A CWnd with no window behind it answers 0.
  return target != nullptr ? target->defaultProcedure(message, wParam, lParam) : 0;
}

// The default handlers repack their arguments into the message's wParam and lParam, then pass them
// to the window class's behaviour.
void CWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { DefWindowProc(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags)); }

// The width goes in the low word and the height in the high word, as WM_SIZE carries them.
void CWnd::OnSize(UINT nType, int cx, int cy) { DefWindowProc(WM_SIZE, nType, MAKELPARAM(cx, cy)); }

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  DefWindowProc(WM_DRAWITEM, static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpDrawItemStruct));
}

void CWnd::OnDestroy() { DefWindowProc(WM_DESTROY, 0, 0); }

void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }
