// A map from objects of one database to small values, kept by their creation index: a value for
// each index between the lowest and the highest held, so that finding, setting and taking out cost
// one access and a map of a whole drawing's entities is made without an allocation per member. As
// with ObjectIndexSet, whoever keeps a map keeps it to one database.
#pragma once

#include <cstddef>

#include "dbid.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/IndexSpan.h"

namespace duvrak::db {

template <class Value>
class ObjectIndexMap {
 public:
  // `absent`: what find gives for an object not held; it is never held itself.
  explicit ObjectIndexMap(Value absent) : mAbsent(absent), mValues(absent) {}

  Value find(std::size_t index) const {
    const Value* value = mValues.find(index);
    return value != nullptr ? *value : mAbsent;
  }
  // Holds the value (not the absent one) for the index, replacing its earlier one.
  void set(std::size_t index, Value value) {
    Value& held = mValues.at(index);
    if (held == mAbsent) ++mSize;
    held = value;
  }
  // False when the index was not held.
  bool erase(std::size_t index) {
    Value* held = mValues.find(index);
    if (held == nullptr || *held == mAbsent) return false;
    *held = mAbsent;
    --mSize;
    return true;
  }

  // The same for ids; a null id is never held.
  Value find(const AcDbObjectId& id) const { return id.isNull() ? mAbsent : find(id.slot()->index); }
  void set(const AcDbObjectId& id, Value value) { set(id.slot()->index, value); }
  bool erase(const AcDbObjectId& id) { return !id.isNull() && erase(id.slot()->index); }

  // Makes room for the objects of creation indexes `low` to `high` at once.
  void cover(std::size_t low, std::size_t high) { mValues.cover(low, high); }

  std::size_t size() const { return mSize; }
  void clear() {
    mValues.clear();
    mSize = 0;
  }

 private:
  Value mAbsent;
  IndexSpan<Value> mValues;
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
