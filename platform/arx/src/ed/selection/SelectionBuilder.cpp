#include "SelectionBuilder.h"

#include "SelectionFilters.h"
#include "dbmain.h"

namespace duvrak::ed {

bool SelectionBuilder::passesFilterList(AcDbObjectId id) const {
  if (mFilter == nullptr) return true;
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool accepted = mFilter->accepts(*entity);
  entity->close();
  return accepted;
}

SelectionBuilder::Addition SelectionBuilder::add(const std::vector<AcDbObjectId>& candidates) {
  Addition result;
  std::vector<AcDbObjectId> fresh;
  std::unordered_set<AcDbObjectId> seen;
  seen.reserve(candidates.size());
  for (const AcDbObjectId& id : candidates) {
    if (id.isNull() || !seen.insert(id).second || !passesFilterList(id)) continue;
    if (mHeld.count(id) != 0) {
      ++result.duplicates;
    } else {
      fresh.push_back(id);
    }
  }
  result.added = runAddFilters(mFlags, mEntities, fresh);
  for (const AcDbObjectId& id : result.added) {
    mHeld.insert(id);
    mEntities.push_back(id);
  }
  return result;
}

}  // namespace duvrak::ed
