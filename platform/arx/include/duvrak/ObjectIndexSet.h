// A set of objects of one database, kept by their creation index: a bit for each index between
// the lowest and the highest held, so that adding, taking out and testing cost one bit's access, a
// set of a whole drawing is made without an allocation per member, and a set of a few objects made
// about the same time stays small however large the drawing. The objects of two databases share
// indexes: whoever keeps a set keeps it to one database.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dbid.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

class ObjectIndexSet {
 public:
  // False when the index was held already.
  bool insert(std::size_t index) {
    if (mBits.empty()) mBase = index;
    if (index < mBase) extendDownTo(index);
    const std::size_t offset = index - mBase;
    // Grown by doubling, so that a set filled in creation order is not copied at every member.
    if (offset >= mBits.size()) mBits.resize(std::max(offset + 1, 2 * mBits.size()), false);
    if (mBits[offset]) return false;
    mBits[offset] = true;
    ++mSize;
    return true;
  }
  // False when the index was not held.
  bool erase(std::size_t index) {
    if (!contains(index)) return false;
    mBits[index - mBase] = false;
    --mSize;
    return true;
  }
  bool contains(std::size_t index) const {
    return index >= mBase && index - mBase < mBits.size() && mBits[index - mBase];
  }

  // The same for ids; a null id is never held.
  bool insert(const AcDbObjectId& id) { return !id.isNull() && insert(id.slot()->index); }
  bool contains(const AcDbObjectId& id) const { return !id.isNull() && contains(id.slot()->index); }
  template <class Iterator>
  void insert(Iterator first, Iterator last) {
    for (; first != last; ++first) insert(*first);
  }

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }

 private:
  // Makes room below the lowest index, at least as much as the set spans already, so that
  // members added in falling order do not move the set at every one.
  void extendDownTo(std::size_t index) {
    const std::size_t room = std::max(mBase - index, mBits.size());
    const std::size_t base = mBase > room ? mBase - room : 0;
    mBits.insert(mBits.begin(), mBase - base, false);
    mBase = base;
  }

  std::vector<bool> mBits;  // the bit of index mBase + i at i
  std::size_t mBase = 0;
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
