// A list of object ids that grows at its end and that copies of its owner share (a block's
// entities, a table's records): the owner's before-images, kept for cancel and undo, cost a
// pointer whatever the list's length, and an append adds one id without touching what the copies
// see.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "dbid.h"

namespace duvrak::db {

// The ids of a SharedIdList as they were when asked: the first size() ids of its store. Reads go
// through the store, so a view stays valid while the list grows (it keeps the length it had).
class EntityIdView {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = AcDbObjectId;
    using difference_type = std::ptrdiff_t;
    using pointer = const AcDbObjectId*;
    using reference = const AcDbObjectId&;

    Iterator() = default;
    Iterator(const std::vector<AcDbObjectId>* store, std::size_t position) : mStore(store), mPosition(position) {}
    reference operator*() const { return (*mStore)[mPosition]; }
    pointer operator->() const { return &(*mStore)[mPosition]; }
    Iterator& operator++() {
      ++mPosition;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++mPosition;
      return before;
    }
    bool operator==(const Iterator& other) const { return mPosition == other.mPosition; }
    std::size_t position() const { return mPosition; }

   private:
    const std::vector<AcDbObjectId>* mStore = nullptr;
    std::size_t mPosition = 0;
  };

  EntityIdView() = default;
  EntityIdView(const std::vector<AcDbObjectId>* store, std::size_t count) : mStore(store), mCount(count) {}

  Iterator begin() const { return Iterator(mStore, 0); }
  Iterator end() const { return Iterator(mStore, mCount); }
  std::size_t size() const { return mCount; }
  bool empty() const { return mCount == 0; }
  const AcDbObjectId& operator[](std::size_t position) const { return (*mStore)[position]; }
  // A copy of the ids, for a caller that keeps them.
  operator std::vector<AcDbObjectId>() const {
    return mCount == 0
               ? std::vector<AcDbObjectId>()
               : std::vector<AcDbObjectId>(mStore->begin(), mStore->begin() + static_cast<std::ptrdiff_t>(mCount));
  }

 private:
  const std::vector<AcDbObjectId>* mStore = nullptr;
  std::size_t mCount = 0;
};

// The list is the first size() ids of a store shared with the copies. A list behind its store's
// end (put back to an earlier state) trims the store when it is the only holder, and otherwise
// takes its own copy, before it appends.
class SharedIdList {
 public:
  EntityIdView view() const { return {mStore.get(), mCount}; }
  std::size_t size() const { return mCount; }
  // The store the ids live in (null while the list was never appended to).
  const std::vector<AcDbObjectId>* store() const { return mStore.get(); }
  void append(const AcDbObjectId& id);

 private:
  std::shared_ptr<std::vector<AcDbObjectId>> mStore;
  std::size_t mCount = 0;
};

}  // namespace duvrak::db
