// Message maps: each class that handles messages declares its map with DECLARE_MESSAGE_MAP and
// defines it between BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(); a map links to its
// base class's map, so a lookup walks from the most derived class to CCmdTarget.
#pragma once

#include <bit>

#include "afx.h"

class CCmdTarget;
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)();

// The handler's signature, as a number the dispatcher switches on; AfxSig_end ends a map.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSigCmd_v,     // void (): a command or a control notification (WM_COMMAND)
  AfxSig_vv,       // void (): a window message without arguments (WM_CLOSE, WM_DESTROY)
  AfxSig_lwl,      // LRESULT (WPARAM, LPARAM): any message (ON_MESSAGE)
  AfxSigNotify_v,  // void (NMHDR*, LRESULT*): a control's WM_NOTIFY (ON_NOTIFY, ON_NOTIFY_REFLECT)
  AfxSig_vwww,     // void (UINT, UINT, UINT): WM_CHAR (character, repeat count, flags)
  AfxSig_vwii,     // void (UINT, int, int): WM_SIZE (kind, width, height)
  AfxSig_vOWNER,   // void (int, LPDRAWITEMSTRUCT): WM_DRAWITEM
};

// A notification a parent reflects to the control that sent it is looked up in the control's map
// under this offset from its message (ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT).
#define WM_REFLECT_BASE 0xBC00

// The notification code of a plain command (a menu item, an accelerator, a button's click).
#define CN_COMMAND 0

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, or WM_COMMAND / WM_NOTIFY
  UINT nCode;     // control notification code
  UINT nID;       // control id (or first of a range)
  UINT nLastID;   // last control id of a range
  UINT_PTR nSig;  // handler signature
  AFX_PMSG pfn;   // handler
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// clang-format off
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();         \
  const AFX_MSGMAP* GetMessageMap() const override;            \
                                                               \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
  const AFX_MSGMAP* theClass::GetMessageMap() const {                       \
    return GetThisMessageMap();                                             \
  }                                                                         \
  const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                  \
    typedef theClass ThisClass;                                             \
    typedef baseClass TheBaseClass;                                         \
    (void)sizeof(ThisClass*);                                               \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                   \
  { 0, 0, 0, 0, AfxSig_end, static_cast<AFX_PMSG>(nullptr) }                \
  };                                                                        \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,   \
                                        &_messageEntries[0]};               \
  return &messageMap;                                                       \
  }

struct tagNMHDR;
struct tagDRAWITEMSTRUCT;

// Map entries. The handler is named as a member of the class whose map is being defined
// (ON_BN_CLICKED(IDC_APPLY, OnApply)); inherited members such as OnOK are found the same way.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_MESSAGE(message, memberFxn)                                                             \
  {(UINT)(message), 0, 0, 0, AfxSig_lwl,                                                           \
   static_cast<AFX_PMSG>(std::bit_cast<void (AFX_MSG_CALL CWnd::*)()>(                            \
       static_cast<LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)))},
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE, (UINT)(wNotifyCode), 0, 0, AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},

#define AFX_NOTIFY_PMSG(memberFxn)                                                    \
  static_cast<AFX_PMSG>(std::bit_cast<void (AFX_MSG_CALL CWnd::*)()>(                \
      static_cast<void (AFX_MSG_CALL CWnd::*)(tagNMHDR*, LRESULT*)>(&ThisClass::memberFxn)))
// A control's WM_NOTIFY with the code (LVN_ITEMCHANGED, NM_DBLCLK, ...): handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_v, AFX_NOTIFY_PMSG(memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_v, AFX_NOTIFY_PMSG(memberFxn)},
// In a control's own map: the notification it sent, reflected back by its parent first.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(wNotifyCode), 0, 0, AfxSigNotify_v, AFX_NOTIFY_PMSG(memberFxn)},
#define ON_WM_CHAR()                                                                               \
  {WM_CHAR, 0, 0, 0, AfxSig_vwww,                                                                  \
   static_cast<AFX_PMSG>(std::bit_cast<void (AFX_MSG_CALL CWnd::*)()>(                            \
       static_cast<void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT)>(&ThisClass::OnChar)))},
#define ON_WM_SIZE()                                                                               \
  {WM_SIZE, 0, 0, 0, AfxSig_vwii,                                                                  \
   static_cast<AFX_PMSG>(std::bit_cast<void (AFX_MSG_CALL CWnd::*)()>(                            \
       static_cast<void (AFX_MSG_CALL CWnd::*)(UINT, int, int)>(&ThisClass::OnSize)))},
#define ON_WM_DRAWITEM()                                                                           \
  {WM_DRAWITEM, 0, 0, 0, AfxSig_vOWNER,                                                            \
   static_cast<AFX_PMSG>(std::bit_cast<void (AFX_MSG_CALL CWnd::*)()>(                            \
       static_cast<void (AFX_MSG_CALL CWnd::*)(int, tagDRAWITEMSTRUCT*)>(&ThisClass::OnDrawItem)))},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnClose)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AfxSig_vv, static_cast<AFX_PMSG>(&ThisClass::OnDestroy)},
// clang-format on

// The entry of a map chain that handles the message (nCode and nID for WM_COMMAND and WM_NOTIFY,
// nCode for their reflected forms), or null.
AFX_EXT_API const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                                               UINT nID);
