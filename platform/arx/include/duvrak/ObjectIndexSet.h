// A set of objects of one database, kept by their creation index: a bit for each index up to the
// highest held, so that adding, taking out and testing cost one bit's access and a set of a whole
// drawing is made without an allocation per member. The objects of two databases share indexes:
// whoever keeps a set keeps it to one database.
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
    // Grown by doubling, so that a set filled in creation order is not copied at every member.
    if (index >= mBits.size()) mBits.resize(std::max(index + 1, 2 * mBits.size()), false);
    if (mBits[index]) return false;
    mBits[index] = true;
    ++mSize;
    return true;
  }
  // False when the index was not held.
  bool erase(std::size_t index) {
    if (!contains(index)) return false;
    mBits[index] = false;
    --mSize;
    return true;
  }
  bool contains(std::size_t index) const { return index < mBits.size() && mBits[index]; }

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
  std::vector<bool> mBits;
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
