#include "duvrak/DrawOrderKeys.h"

#include <utility>

namespace duvrak::db {

void DrawOrderKeys::clear() {
  mById.clear();
  mByKey.clear();
}

const DrawOrderKeys::Key* DrawOrderKeys::find(AcDbObjectId id) const {
  const Entry* found = mById.find({id, 0});
  return found != nullptr ? &found->key : nullptr;
}

void DrawOrderKeys::set(AcDbObjectId id, Key key) {
  const Entry* found = mById.find({id, 0});
  if (found == nullptr || found->key == key) {
    return;
  }
  mByKey.erase(*found);
  mByKey.insert({id, key});
  mById.replace({id, key});
}

void DrawOrderKeys::insert(std::vector<Entry> entries) {
  mByKey.insertMany(entries);
  mById.insertMany(std::move(entries));
}

}  // namespace duvrak::db
