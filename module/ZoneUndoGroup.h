// One zone's undo group, shared by the drawing of a new zone and the rebuild of one that exists. A
// zone given up after it changed the drawing is taken back whole: the group is ended, then the
// host undoes it as one step, which also gives back as they were the entities the zone took from
// the drawing. Every object the zone touched must be closed by then. A group still open when the
// object goes is ended as it stands.
#pragma once

class ZoneUndoGroup {
 public:
  ZoneUndoGroup();
  ~ZoneUndoGroup();
  ZoneUndoGroup(const ZoneUndoGroup&) = delete;
  ZoneUndoGroup& operator=(const ZoneUndoGroup&) = delete;

  // From now on, giving up undoes the group: it holds changes to the drawing.
  void noteChanges() { m_holdsChanges = true; }

  void end();
  void takeBack();

 private:
  bool m_open = true;
  bool m_holdsChanges = false;
};
