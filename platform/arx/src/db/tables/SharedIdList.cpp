/*
 * Appends to a list that sees only the first mCount ids of a vector it may share with copies. A
 * longer shared vector is first copied to that length, and a sole-owned one is trimmed.
 */
#include "duvrak/SharedIdList.h"

namespace duvrak::db {

void SharedIdList::append(const AcDbObjectId& id) {
  if (mStore == nullptr) {
    mStore = std::make_shared<std::vector<AcDbObjectId>>();
  } else if (mStore->size() != mCount) {
    if (mStore.use_count() == 1) {
      mStore->resize(mCount);
    } else {
      const auto kept = mStore->begin() + static_cast<std::ptrdiff_t>(mCount);
      mStore = std::make_shared<std::vector<AcDbObjectId>>(mStore->begin(), kept);
    }
  }
  mStore->push_back(id);
  ++mCount;
}

}  // namespace duvrak::db
