// acedEntSel: one entity picked at a point, named by its handle, or handed over by acedCommand.
#include <optional>

#include "ed/HostMessages.h"
#include "ed/InputControl.h"
#include "ed/LastPoint.h"
#include "ed/PointInput.h"
#include "ed/PointPrompt.h"
#include "ed/PromptSession.h"
#include "SelectionFilters.h"
#include "SelectionQueries.h"
#include "SelectionSetStore.h"
#include "acedselection.h"
#include "adscodes.h"
#include "dbapserv.h"
#include "dbcurve.h"
#include "dbmain.h"
#include "dbxutil.h"
#include "duvrak/CommandAnswers.h"
#include "duvrak/Transcript.h"

namespace duvrak::ed {

namespace {

// What acedEntSel hands back; on a failed pick it stays default (null entity, origin), which
// notifyPickEnded still receives.
struct Pick {
  AcDbObjectId entity;
  AcGePoint3d point;  // UCS
};

// A point of the entity for a pick that gave none: a curve's start, else the origin (UCS).
AcGePoint3d pointOf(AcDbObjectId id) {
  AcGePoint3d point;
  AcDbCurve* curve = nullptr;
  // Opening as a curve fails for entities of other classes, which leaves the origin.
  if (acdbOpenObject(curve, id, AcDb::kForRead) == Acad::eOk) {
    AcGePoint3d start;
    if (curve->getStartPoint(start) == Acad::eOk) {
      ads_point world{start.x, start.y, start.z};
      ads_point ucs{start.x, start.y, start.z};
      // The start point is in WCS but picks are reported in UCS; false converts it as a point, not
      // a displacement.
      acdbWcs2Ucs(world, ucs, false);
      point.set(ucs[X], ucs[Y], ucs[Z]);
    }
    curve->close();
  }
  return point;
}

// An entity acedCommand queued for this prompt; nothing when none is queued.
std::optional<int> takeQueuedEntity(AcDbDatabase& database, const wchar_t* prompt, Pick& pick) {
  const CommandAnswer* answer = peekCommandAnswer();
  if (answer == nullptr || answer->type != RTENAME) return std::nullopt;
  const AcDbObjectId id = entityOf(answer->name);
  // The answer is dropped before the entity is checked, so a queued non-main entity ends this pick
  // with RTERROR instead of being read again.
  dropCommandAnswer();
  // Echoes the prompt as if it had been asked; a null prompt writes an empty string.
  transcript().write(prompt != nullptr ? prompt : L"");
  transcript().beginLine();
  if (!isMainEntity(database, id)) return RTERROR;
  pick = {id, pointOf(id)};
  return RTNORM;
}

int askForEntity(AcDbDatabase& database, const wchar_t* prompt, InputControl control, Pick& pick) {
  // A queued answer replaces asking, and its status, RTERROR included, is returned as is.
  if (const std::optional<int> queued = takeQueuedEntity(database, prompt, pick)) return *queued;
  // Enter is an empty pick here, whatever acedInitGet said.
  control.flags &= ~RSG_NONULL;
  const int status = askUntilTaken(prompt, control, messages::kPoint, [&](std::wstring_view text) {
    // A word such as "#2A" names an entity by handle; a lone "#" falls through to point parsing.
    if (text.size() > 1 && text.front() == L'#') {
      const AcDbObjectId id = entityOfHandle(database, text.substr(1));
      if (id.isNull()) return ValueReading::ended(RTERROR);
      pick = {id, pointOf(id)};
      return ValueReading::taken();
    }
    // Other text is parsed as a point relative to the last point; text that is no point goes back
    // to askUntilTaken as notAValue.
    const std::optional<AcGePoint3d> point = parsePoint(text, lastPoint());
    if (!point) return ValueReading::notAValue();
    setLastPoint(*point);
    const AcDbObjectId id = entityAtPoint(database, *point);
    // Empty space at the point ends the prompt with RTERROR; the typed point has already become
    // the last point.
    if (id.isNull()) return ValueReading::ended(RTERROR);
    pick = {id, *point};
    return ValueReading::taken();
  });
  // Enter gives RTNONE, which is reported as RTERROR: an entity pick has no empty answer.
  return status == RTNONE ? RTERROR : status;
}

}  // namespace

}  // namespace duvrak::ed

extern "C" int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point) {
  using namespace duvrak::ed;
  const InputControl control = takeInputControl();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (entity == nullptr || point == nullptr || database == nullptr) return RTERROR;
  Pick pick;
  const int status = askForEntity(*database, prompt, control, pick);
  // Filters of the current document hear every pick that was asked, failed ones included.
  notifyPickEnded(status, pick.entity, pick.point);
  if (status == RTNORM) {
    // The caller's name and point are written only on RTNORM; otherwise they keep what they held.
    entityName(pick.entity, entity);
    toAdsPoint(pick.point, point);
  }
  return status;
}
