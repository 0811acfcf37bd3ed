// A set of objects of one database, kept by their creation index: a bit for each index between
// the lowest and the highest held, so that adding, taking out and testing cost one bit's access, a
// set of a whole drawing is made without an allocation per member, and a set of a few objects made
// about the same time stays small however large the drawing. The objects of two databases share
// indexes: whoever keeps a set keeps it to one database.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dbid.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/IndexSpan.h"

namespace duvrak::db {

class ObjectIndexSet {
 public:
  // False when the index was held already.
  bool insert(std::size_t index) {
    std::uint64_t& word = mWords.at(index / kWordBits);
    const std::uint64_t bit = bitOf(index);
    if ((word & bit) != 0) return false;
    word |= bit;
    ++mSize;
    return true;
  }
  // False when the index was not held.
  bool erase(std::size_t index) {
    std::uint64_t* word = mWords.find(index / kWordBits);
    if (word == nullptr || (*word & bitOf(index)) == 0) return false;
    *word &= ~bitOf(index);
    --mSize;
    return true;
  }
  bool contains(std::size_t index) const {
    const std::uint64_t* word = mWords.find(index / kWordBits);
    return word != nullptr && (*word & bitOf(index)) != 0;
  }

  // The same for ids; a null id is never held.
  bool insert(const AcDbObjectId& id) { return !id.isNull() && insert(id.slot()->index); }
  bool contains(const AcDbObjectId& id) const { return !id.isNull() && contains(id.slot()->index); }
  bool erase(const AcDbObjectId& id) { return !id.isNull() && erase(id.slot()->index); }
  template <class Iterator>
  void insert(Iterator first, Iterator last) {
    for (; first != last; ++first) insert(*first);
  }

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  void clear() {
    mWords.clear();
    mSize = 0;
  }

 private:
  static constexpr std::size_t kWordBits = 64;
  static std::uint64_t bitOf(std::size_t index) { return std::uint64_t{1} << (index % kWordBits); }

  IndexSpan<std::uint64_t> mWords{0};  // the bit of index i: bit i % 64 of the word at i / 64
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
