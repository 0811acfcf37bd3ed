/*
 * Construction begins the undo group; end closes it only once, and takeBack closes it and then
 * undoes one step only when changes were noted.
 */
#include "ZoneUndoGroup.h"

#include <tchar.h>

#include "DvCommandLine.h"
#include "acedcommand.h"
#include "adscodes.h"

ZoneUndoGroup::ZoneUndoGroup() { DvUndoBegin(); }

ZoneUndoGroup::~ZoneUndoGroup() {
  if (m_open) DvUndoEnd();
}

void ZoneUndoGroup::end() {
  if (!m_open) return;
  m_open = false;
  DvUndoEnd();
}

void ZoneUndoGroup::takeBack() {
  end();
  if (m_holdsChanges) acedCommand(RTSTR, _T("_.UNDO"), RTSHORT, 1, RTNONE);
  m_holdsChanges = false;
}
