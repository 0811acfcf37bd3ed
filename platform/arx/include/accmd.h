// The command stack: commands registered by modules in named groups, found by global or local
// name without case. Groups form a stack: when two groups hold one name, the group added (or
// popped to the top) last wins.
#pragma once

#include "adesk.h"
#include "rxdict.h"
#include "windef.h"

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_PLOTONLY 0x00000080
#define ACRX_CMD_NOOEM 0x00000100
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_INPROGRESS 0x00000400
#define ACRX_CMD_DEFUN 0x00000800
#define ACRX_CMD_NONEWSTACK 0x00010000
#define ACRX_CMD_NOINTERNALLOCK 0x00020000
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000
#define ACRX_CMD_NO_UNDO_MARKER 0x01000000
#define ACRX_CMD_NOBEDIT 0x02000000

typedef void (*AcRxFunctionPtr)();

// A command's context menu; commands keep the pointer they were given.
class AcEdUIContext;

class AcEdCommand : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);

  virtual const ACHAR* globalName() const = 0;
  virtual const ACHAR* localName() const = 0;
  virtual Adesk::Int32 commandFlags() const = 0;
  virtual AcRxFunctionPtr functionAddr() const = 0;
  // The application id of the module that added the command (null when none was current).
  virtual void* commandApp() const = 0;
  virtual AcEdUIContext* UIContext() const = 0;
  virtual int functionCode() const = 0;
  // The resources the command's dialogs use; null for the module's current ones.
  virtual HINSTANCE resourceHandle() const = 0;
};

class AcEdCommandIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandIterator);

  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual const AcEdCommand* command() const = 0;
  virtual const ACHAR* commandGroup() const = 0;
};

class AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);

  // Adds a command to the group (made when new, on top of the others). eDuplicateKey when the
  // group holds the global or the local name already; eInvalidInput for a missing group or global
  // name, a name with blanks, or no function. A missing local name takes the global one.
  virtual Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                                       Adesk::Int32 commandFlags, AcRxFunctionPtr function,
                                       AcEdUIContext* uiContext = nullptr, int functionCode = -1,
                                       HINSTANCE resourceHandle = nullptr, AcEdCommand** addedCommand = nullptr) = 0;

  // By global (`globalFlag` true) or local name, without case; null when no group holds it.
  virtual AcEdCommand* lookupCmd(const ACHAR* name, bool globalFlag) = 0;
  AcEdCommand* lookupGlobalCmd(const ACHAR* name) { return lookupCmd(name, true); }
  AcEdCommand* lookupLocalCmd(const ACHAR* name) { return lookupCmd(name, false); }

  // eKeyNotFound for a group (or command) that is not there.
  virtual Acad::ErrorStatus popGroupToTop(const ACHAR* groupName) = 0;
  virtual Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) = 0;
  virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName) = 0;

  // A new iterator owned by the caller: the groups from the top down, each group's commands in
  // the order they were added. Changing the stack ends the iterator's validity.
  virtual AcEdCommandIterator* iterator() = 0;
};

#define acedRegCmds AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))
