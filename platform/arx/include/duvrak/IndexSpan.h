// Units for a run of positions [base, base + count), made on demand: growing upwards by doubling
// and downwards by at least as much as the run spans already (down to position 0), so that units
// asked for in rising or in falling order do not move the run at every one. The store behind the
// sets and maps of objects by creation index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace duvrak::db {

template <class Unit>
class IndexSpan {
 public:
  // `fill`: the value of a unit not set yet.
  explicit IndexSpan(Unit fill) : mFill(fill) {}

  // The unit at the position, the run made to reach it.
  Unit& at(std::size_t position) {
    if (mUnits.empty()) {
      mBase = position;
    } else if (position < mBase) {
      extendDownTo(position);
    }
    const std::size_t offset = position - mBase;
    if (offset >= mUnits.size()) mUnits.resize(std::max(offset + 1, 2 * mUnits.size()), mFill);
    return mUnits[offset];
  }
  // The unit at the position; null outside the run.
  const Unit* find(std::size_t position) const {
    if (position < mBase || position - mBase >= mUnits.size()) return nullptr;
    return &mUnits[position - mBase];
  }
  Unit* find(std::size_t position) { return const_cast<Unit*>(static_cast<const IndexSpan&>(*this).find(position)); }
  // Makes the run reach from `low` to `high` at once (before units are asked for in no order).
  void cover(std::size_t low, std::size_t high) {
    at(low);
    at(high);
  }
  void clear() {
    mUnits.clear();
    mBase = 0;
  }

 private:
  void extendDownTo(std::size_t position) {
    const std::size_t added = std::min(std::max(mBase - position, mUnits.size()), mBase);
    mUnits.insert(mUnits.begin(), added, mFill);
    mBase -= added;
  }

  Unit mFill;
  std::vector<Unit> mUnits;  // the unit of position mBase + i at i
  std::size_t mBase = 0;
};

}  // namespace duvrak::db
