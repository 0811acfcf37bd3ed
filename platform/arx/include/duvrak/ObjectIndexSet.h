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
    if (mWords.empty()) mBase = index - index % kWordBits;
    if (index < mBase) extendDownTo(index);
    const std::size_t offset = index - mBase;
    const std::size_t word = offset / kWordBits;
    // Grown by doubling, so that a set filled in creation order is not copied at every member.
    if (word >= mWords.size()) mWords.resize(std::max(word + 1, 2 * mWords.size()), 0);
    const std::uint64_t bit = std::uint64_t{1} << (offset % kWordBits);
    if ((mWords[word] & bit) != 0) return false;
    mWords[word] |= bit;
    ++mSize;
    return true;
  }
  // False when the index was not held.
  bool erase(std::size_t index) {
    if (!contains(index)) return false;
    const std::size_t offset = index - mBase;
    mWords[offset / kWordBits] &= ~(std::uint64_t{1} << (offset % kWordBits));
    --mSize;
    return true;
  }
  bool contains(std::size_t index) const {
    if (index < mBase) return false;
    const std::size_t offset = index - mBase;
    const std::size_t word = offset / kWordBits;
    return word < mWords.size() && ((mWords[word] >> (offset % kWordBits)) & 1) != 0;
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
  static constexpr std::size_t kWordBits = 64;

  // Makes room below the lowest index, at least as much as the set spans already (down to index
  // 0), so that members added in falling order do not move the set at every one.
  void extendDownTo(std::size_t index) {
    const std::size_t wanted = (mBase - index + kWordBits - 1) / kWordBits;
    const std::size_t words = std::min(std::max(wanted, mWords.size()), mBase / kWordBits);
    mWords.insert(mWords.begin(), words, 0);
    mBase -= words * kWordBits;
  }

  std::vector<std::uint64_t> mWords;  // the bit of index mBase + i: bit i % 64 of word i / 64
  std::size_t mBase = 0;              // a multiple of 64
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
