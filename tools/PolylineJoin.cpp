#include "PolylineJoin.h"

#include <tchar.h>

#include <optional>
#include <vector>

#include "DvCommandLine.h"
#include "DvProgressMeter.h"
#include "DvSSGetNoLocked.h"
#include "JoinCurve.h"
#include "JoinEndIndex.h"
#include "OwnedSelectionSet.h"
#include "acedselection.h"
#include "acutads.h"

namespace {

// How the other curve touches this one: which ends, and so where it goes and which way round.
struct Contact {
  bool atStart;
  bool reverse;
};

Contact contactOf(const JoinCurve& curve, const JoinCurve& other) {
  if (curve.end.isEqualTo(other.start)) return {false, false};
  if (curve.end.isEqualTo(other.end)) return {false, true};
  if (curve.start.isEqualTo(other.start)) return {true, true};
  return {true, false};
}

// The new end of the curve after the other one joined it.
void moveEnd(JoinCurve& curve, const JoinCurve& other, const Contact& contact) {
  const AcGePoint3d& reached = contact.reverse ? other.start : other.end;
  if (contact.atStart) {
    curve.start = contact.reverse ? other.end : other.start;
  } else {
    curve.end = reached;
  }
}

// Record i takes in every curve that touches its ends, the lowest record first and again from the
// lowest after each join, as a scan over all records would, until none touches it or it closes.
void growCurve(std::vector<JoinCurve>& records, size_t i, JoinEndIndex& ends) {
  JoinCurve& curve = records[i];
  size_t from = 0;
  for (;;) {
    const std::optional<size_t> touching = ends.firstTouching(curve.start, curve.end, from, i);
    if (!touching) break;
    JoinCurve& other = records[*touching];
    const Contact contact = contactOf(curve, other);
    if (curve.join(other, contact.atStart, contact.reverse) != Acad::eOk) {
      from = *touching + 1;
      continue;
    }
    moveEnd(curve, other, contact);
    other.lose();
    ends.remove(*touching);
    if (curve.isClosed()) break;
    ends.place(i, curve.start, curve.end);
    from = 0;
  }
  curve.settle();
  if (curve.isClosed()) ends.remove(i);
}

}  // namespace

int joinCurves(const ads_name set, AcDbObjectIdArray& ids, bool accept3d) {
  Adesk::Int32 length = 0;
  if (acedSSLength(set, &length) != RTNORM || length <= 0) return RTERROR;

  std::vector<JoinCurve> records(static_cast<size_t>(length));
  size_t kept = 0;
  long left3d = 0;
  for (Adesk::Int32 index = 0; index < length; ++index) {
    ads_name entity;
    if (acedSSName(set, index, entity) != RTNORM || records[kept].fill(entity) != Acad::eOk) continue;
    if (!accept3d && records[kept].is3d) {
      ++left3d;
      continue;
    }
    ++kept;
  }

  JoinEndIndex ends(kept);
  for (size_t i = 0; i < kept; ++i) ends.place(i, records[i].start, records[i].end);
  int status = RTNORM;
  DvProgressMeter meter;
  meter.start(_T("Elaborazione..."), 0, static_cast<int>(kept));
  for (size_t i = 0; i < kept; ++i) {
    meter.setPos(static_cast<int>(i));
    if (DvUserBreak(1)) {
      status = RTCAN;
      break;
    }
    if (records[i].holds()) growCurve(records, i, ends);
  }
  if (status == RTNORM) meter.complete();
  meter.stop();
  if (left3d > 0) acutPrintf(_T("Ignorati %ld oggetti 3D.\n"), left3d);

  for (size_t i = 0; i < kept; ++i) {
    if (records[i].holds()) ids.append(records[i].curve->objectId());
  }
  return status;
}

void PolyJoin() {
  acutPrintf(_T("Selezionare le entità da unire (linee, polilinee, archi)..."));
  OwnedSet selection;
  int status = DvSSGetByType(nullptr, nullptr, nullptr, _T("LINE,*POLYLINE,ARC"), selection.name());
  if (status == RTNORM) {
    selection.hold();
    AcDbObjectIdArray ids;
    status = joinCurves(selection.name(), ids, true);
  }
  if (status == RTCAN) DvCancelled(TRUE);
}
