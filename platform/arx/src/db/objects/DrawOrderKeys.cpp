/*
 * Keeps each entity's draw-order key in two indexes, mById and mByKey, which each method here
 * updates together.
 */
#include "duvrak/DrawOrderKeys.h"

#include <algorithm>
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
  // Ids without a key are ignored, and an unchanged key costs nothing.
  if (found == nullptr || found->key == key) {
    return;
  }
  mByKey.erase(*found);
  mByKey.insert({id, key});
  mById.replace({id, key});
}

void DrawOrderKeys::set(std::vector<Entry> entries) {
  if (mById.takesOneByOne(entries.size())) {
    for (const Entry& entry : entries) set(entry.id, entry.key);
    return;
  }
  // The merge walks mById in its own order against this list, so both must run by ascending id;
  // ids not already held are dropped.
  std::sort(entries.begin(), entries.end(), IdBefore());
  // Every entry by id with its new key where it has one, then the same by key.
  std::vector<Entry> all;
  all.reserve(mById.size());
  auto changed = entries.begin();
  mById.forEach([&](const Entry& entry) {
    while (changed != entries.end() && changed->id < entry.id) ++changed;
    all.push_back(changed != entries.end() && changed->id == entry.id ? *changed : entry);
  });
  mById.assignSorted(all);
  std::sort(all.begin(), all.end(), KeyBefore());
  mByKey.assignSorted(all);
}

void DrawOrderKeys::insert(std::vector<Entry> entries) {
  mByKey.insertMany(entries);
  // mByKey takes a copy before the vector is moved into mById.
  mById.insertMany(std::move(entries));
}

}  // namespace duvrak::db
