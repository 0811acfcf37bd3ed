// A selection being made: the entities gathered so far, each once, and the way candidates join
// it (the filter list first, then the selection filters registered on the current document).
// Candidates are entities of one database.
#pragma once

#include <vector>

#include "SelectionFilter.h"
#include "dbid.h"
#include "duvrak/ObjectIndexSet.h"

namespace duvrak::ed {

class SelectionBuilder {
 public:
  // `filter` may be null (everything passes); it must outlive the builder.
  SelectionBuilder(const SelectionFilter* filter, int ssgetFlags) : mFilter(filter), mFlags(ssgetFlags) {}

  struct Addition {
    std::vector<AcDbObjectId> added;  // the new entries
    std::size_t duplicates = 0;       // found again: held already
    std::size_t found() const { return added.size() + duplicates; }
  };
  // `passedFilterList`: the candidates are known to pass the filter list (found by it).
  Addition add(const std::vector<AcDbObjectId>& candidates, bool passedFilterList = false);

  const std::vector<AcDbObjectId>& entities() const { return mEntities; }
  bool empty() const { return mEntities.empty(); }

 private:
  bool passesFilterList(AcDbObjectId id) const;

  const SelectionFilter* mFilter;
  int mFlags;
  std::vector<AcDbObjectId> mEntities;
  db::ObjectIndexSet mHeld;
};

}  // namespace duvrak::ed
