// acedSSGet and the acedSS* functions on the process's selection sets.
#include <optional>
#include <string_view>

#include "ed/PointPrompt.h"
#include "InteractiveSelection.h"
#include "SelectionBuilder.h"
#include "SelectionFilter.h"
#include "SelectionFilters.h"
#include "SelectionQueries.h"
#include "SelectionSetStore.h"
#include "acedselection.h"
#include "adscodes.h"
#include "dbapserv.h"
#include "dbmain.h"
#include "duvrak/CaseFold.h"
#include "duvrak/SelectionSets.h"

namespace duvrak::ed {

namespace {

// Null or empty text gives Interactive; text naming no mode gives Unknown, which selectEntities
// rejects.
enum class Mode { Interactive, Everything, Previous, Window, Crossing, Last, Unknown };

Mode modeOf(const ACHAR* text) {
  if (text == nullptr || *text == 0) return Mode::Interactive;
  std::wstring_view mode(text);
  // One leading underscore is dropped and the match ignores case, so "_w", "W" and "w" are the
  // same mode.
  if (mode.front() == L'_') mode.remove_prefix(1);
  struct Named {
    std::wstring_view name;
    Mode mode;
  };
  // Names must match whole, so "WP" or "X2" fall through to Unknown.
  constexpr Named kModes[] = {{L"X", Mode::Everything},
                              {L"P", Mode::Previous},
                              {L"W", Mode::Window},
                              {L"C", Mode::Crossing},
                              {L"L", Mode::Last}};
  for (const Named& named : kModes) {
    if (equalNoCase(mode, named.name)) return named.mode;
  }
  return Mode::Unknown;
}

// Can be null, and selectEntities then returns RTERROR.
AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The candidates of a selection, and whether each is known to pass the filter list already.
struct Candidates {
  std::vector<AcDbObjectId> ids;
  // When true, the builder takes these ids without testing the filter list again.
  bool passedFilterList = false;
};

// The whole drawing narrowed by the filter when it can be: through the index, and answered there
// when the filter asks only for layers and types.
Candidates candidatesOfEverySpace(AcDbDatabase& database, const SelectionFilter* filter) {
  // Only a filter asking for nothing but layers and types is answered fully by the index; any
  // other filter only narrows the list, and passedFilterList stays false.
  if (filter != nullptr && filter->asksOnlyLayerAndClass())
    return {entitiesOfEverySpacePassing(database, *filter), true};
  return {entitiesOfEverySpace(database, filter)};
}

// The candidates of a mode that asks nothing; nothing for missing points.
// The filter narrows the candidates of the whole drawing when it can; the builder tests the others.
std::optional<Candidates> candidatesOf(Mode mode, AcDbDatabase& database, const void* pt1, const void* pt2,
                                       const SelectionFilter* filter) {
  switch (mode) {
    case Mode::Everything: return candidatesOfEverySpace(database, filter);
    // Previous and Last ignore the filter here; since passedFilterList is false, the builder tests
    // them.
    case Mode::Previous: return Candidates{SelectionSetStore::instance().previous(database)};
    case Mode::Last: {
      const AcDbObjectId last = lastEntity(database);
      // A drawing with no last main entity gives an empty list, which selectEntities later turns
      // into RTERROR.
      return Candidates{last.isNull() ? std::vector<AcDbObjectId>{} : std::vector<AcDbObjectId>{last}};
    }
    case Mode::Window:
    case Mode::Crossing:
      // Window and Crossing need both points; a missing one gives nullopt, which the caller
      // reports as RTERROR.
      if (pt1 == nullptr || pt2 == nullptr) return std::nullopt;
      return Candidates{entitiesInWindow(database, toPoint(static_cast<const ads_real*>(pt1)),
                                         toPoint(static_cast<const ads_real*>(pt2)), mode == Mode::Crossing)};
    case Mode::Interactive:
    case Mode::Unknown: break;
  }
  // Interactive and Unknown have no candidates here: the caller handles Interactive itself and
  // rejects Unknown earlier.
  return std::nullopt;
}

int selectEntities(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filterList, ads_name ss) {
  const Mode mode = modeOf(str);
  AcDbDatabase* database = workingDatabase();
  // A list that fails to parse makes the call return RTERROR; with no list, the parsed filter is
  // not passed on and the builder gets null.
  const std::optional<SelectionFilter> filter = SelectionFilter::parse(filterList);
  if (ss == nullptr || database == nullptr || mode == Mode::Unknown || !filter) return RTERROR;
  // The same zero flags go to the builder and to the end notice.
  constexpr int kFlags = 0;
  const SelectionFilter* listFilter = filterList != nullptr ? &*filter : nullptr;
  SelectionBuilder selection(listFilter, kFlags);
  int status = RTNORM;
  if (mode == Mode::Interactive) {
    status = selectInteractively(*database, selection);
  } else if (const std::optional<Candidates> candidates = candidatesOf(mode, *database, pt1, pt2, listFilter)) {
    selection.add(candidates->ids, candidates->passedFilterList);
  } else {
    status = RTERROR;
  }
  // An empty result is an error even when the mode worked, so an empty set is never made.
  if (status == RTNORM && selection.empty()) status = RTERROR;
  // The filters are told of the end before the status is acted on, so they also hear of failures.
  notifySelectionEnded(status, kFlags, selection.entities());
  if (status != RTNORM) return status;
  makeSelectionSet(*database, selection.entities(), ss);
  // Only interactive selections replace the drawing's previous set; the other modes leave it
  // unchanged.
  if (mode == Mode::Interactive) setPreviousSelection(*database, selection.entities());
  return RTNORM;
}

// A null pointer or a name of two zeros counts as no name; acedSSAdd uses this to ask for a new
// set.
bool isNullName(const ads_name name) { return name == nullptr || (name[0] == 0 && name[1] == 0); }

}  // namespace

}  // namespace duvrak::ed

// --- The platform's view of the sets ---

bool duvrak::isSelectionSetName(const ads_name name) { return ed::SelectionSetStore::isSetName(name); }

std::optional<std::vector<AcDbObjectId>> duvrak::selectionSetEntities(const ads_name set) {
  const ed::SelectionSet* found = ed::SelectionSetStore::instance().find(set);
  if (found == nullptr) return std::nullopt;
  // ids() drops entities erased since they were added, so this list can be shorter than
  // acedSSLength reports.
  return found->ids();
}

// The new set is tied to `database`, so add refuses any id from another drawing.
void duvrak::makeSelectionSet(AcDbDatabase& database, const std::vector<AcDbObjectId>& entities, ads_name set) {
  ed::SelectionSet& made = ed::SelectionSetStore::instance().create(&database, set);
  for (const AcDbObjectId& id : entities) {
    ads_name name;
    ed::entityName(id, name);
    made.add(name);
  }
}

std::vector<AcDbObjectId> duvrak::previousSelection(AcDbDatabase& database) {
  return ed::SelectionSetStore::instance().previous(database);
}

void duvrak::setPreviousSelection(AcDbDatabase& database, std::vector<AcDbObjectId> entities) {
  ed::SelectionSetStore::instance().setPrevious(database, entities);
}

// --- The ADS functions ---

using duvrak::ed::SelectionSet;
using duvrak::ed::SelectionSetStore;

extern "C" int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const struct resbuf* filter, ads_name ss) {
  return duvrak::ed::selectEntities(str, pt1, pt2, filter, ss);
}

extern "C" int acedSSLength(const ads_name ss, Adesk::Int32* length) {
  const SelectionSet* set = SelectionSetStore::instance().find(ss);
  if (set == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<Adesk::Int32>(set->size());
  return RTNORM;
}

extern "C" int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity) {
  const SelectionSet* set = SelectionSetStore::instance().find(ss);
  // A negative index or one at or past the end gives RTERROR.
  if (set == nullptr || entity == nullptr || index < 0 || static_cast<std::size_t>(index) >= set->size()) {
    return RTERROR;
  }
  // The stored name is returned even if its entity has since been erased.
  set->nameAt(static_cast<std::size_t>(index), entity);
  return RTNORM;
}

extern "C" int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
  using duvrak::ed::isNullName;
  SelectionSetStore& store = SelectionSetStore::instance();
  // A null or all-zero entity name means no entity.
  const bool withEntity = !isNullName(entity);
  const AcDbObjectId id = withEntity ? duvrak::ed::entityOf(entity) : AcDbObjectId();
  // A non-null entity name that resolves to no object fails before any set is touched.
  if (result == nullptr || (withEntity && id.isNull())) return RTERROR;
  if (isNullName(ss)) {
    ads_name made;
    // With no entity the new set has key 0, and the first name added to it later ties the set to
    // that name's drawing.
    SelectionSet& set = store.create(withEntity ? id.database() : nullptr, made);
    if (withEntity) set.add(entity);
    result[0] = made[0];
    result[1] = made[1];
    return RTNORM;
  }
  SelectionSet* set = store.find(ss);
  // An existing set needs an entity; a null entity with a real set fails.
  if (set == nullptr || !withEntity) return RTERROR;
  // add also returns false for a duplicate, and holds tells the two cases apart, so adding a
  // member again still succeeds.
  if (!set->add(entity) && !set->holds(entity)) return RTERROR;  // an entity of another drawing
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

extern "C" int acedSSDel(const ads_name entity, const ads_name ss) {
  SelectionSet* set = SelectionSetStore::instance().find(ss);
  // Fails when the entity is not in the set, including one from another drawing.
  return set != nullptr && entity != nullptr && set->remove(entity) ? RTNORM : RTERROR;
}

extern "C" int acedSSMemb(const ads_name entity, const ads_name ss) {
  const SelectionSet* set = SelectionSetStore::instance().find(ss);
  return set != nullptr && entity != nullptr && set->holds(entity) ? RTNORM : RTERROR;
}

// Freeing an unknown or already freed name fails, and later finds of that name return null.
extern "C" int acedSSFree(const ads_name ss) { return SelectionSetStore::instance().free(ss) ? RTNORM : RTERROR; }
