// Message maps: each class that handles messages declares its map with DECLARE_MESSAGE_MAP and
// defines it between BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(); a map links to its
// base class's map, so a lookup walks from the most derived class to CCmdTarget.
#pragma once

#include "afx.h"

class CCmdTarget;
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)();

// The handler's signature, as a number the dispatcher switches on; AfxSig_end ends a map.
enum AfxSig : UINT_PTR { AfxSig_end = 0 };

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
