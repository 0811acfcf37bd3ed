/*
 * Adds candidate entities to a selection in two stages: each candidate is checked once for repeats
 * and against the filter list, then those not yet held pass through the registered add filters
 * before joining mEntities and mHeld.
 */
#include "SelectionBuilder.h"

#include "SelectionFilters.h"
#include "dbmain.h"

namespace duvrak::ed {

bool SelectionBuilder::passesFilterList(AcDbObjectId id) const {
  if (mFilter == nullptr) return true;
  AcDbEntity* entity = nullptr;
  // An entity that cannot be opened fails the filter list.
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool accepted = mFilter->accepts(*entity);
  entity->close();
  return accepted;
}

SelectionBuilder::Addition SelectionBuilder::add(const std::vector<AcDbObjectId>& candidates, bool passedFilterList) {
  Addition result;
  std::vector<AcDbObjectId> fresh;
  fresh.reserve(candidates.size());
  db::ObjectIndexSet seen;
  for (const AcDbObjectId& id : candidates) {
    // A candidate repeated within one call counts once, and one that fails the filter list counts
    // neither as found nor as a duplicate.
    if (!seen.insert(id) || (!passedFilterList && !passesFilterList(id))) continue;
    if (mHeld.contains(id)) {
      ++result.duplicates;
    } else {
      fresh.push_back(id);
    }
  }
  // The set so far is passed as it stood before this addition joins it.
  result.added = runAddFilters(mFlags, mEntities, fresh);
  for (const AcDbObjectId& id : result.added) {
    mHeld.insert(id);
    mEntities.push_back(id);
  }
  return result;
}

}  // namespace duvrak::ed
