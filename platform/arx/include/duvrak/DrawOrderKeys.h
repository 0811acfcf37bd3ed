// The draw-order key of each entity of a block, for AcDbSortentsTable: found by id, and walked in
// key order from any key. The entries are kept in chunks shared with the table's copies (the
// before-images kept for cancel and undo): a copy costs a pointer per chunk whatever the block's
// size, and a change copies only the chunks it touches, so moving two entities in a large drawing
// keeps a few hundred entries, not all, and finding an entity's neighbour in the order costs
// about log n, not a look at every key.
#pragma once

#include <cstddef>
#include <vector>

#include "dbid.h"
#include "duvrak/SharedSortedChunks.h"

namespace duvrak::db {

class DrawOrderKeys {
 public:
  using Key = long long;
  struct Entry {
    AcDbObjectId id;
    Key key;
  };

  std::size_t size() const { return mById.size(); }
  bool empty() const { return mById.empty(); }
  void clear();

  // The key of `id`, or null when it holds none.
  const Key* find(AcDbObjectId id) const;
  // Gives `id` another key; an id that holds none is left without.
  void set(AcDbObjectId id, Key key);
  // Gives each entry's id (distinct ids) the entry's key, as set(id, key) does one by one; many
  // at once cost the size once (n log n), not a change of the chunks per entry.
  void set(std::vector<Entry> entries);
  // Adds the entries, whose ids are distinct and hold no key yet.
  void insert(std::vector<Entry> entries);

  // Calls `visit(const Entry&)` for every entry, by id.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    mById.forEach(visit);
  }
  // Calls `visit(const Entry&)` for every entry, by key (entries of one key by id).
  template <typename Visit>
  void forEachByKey(Visit&& visit) const {
    mByKey.forEach(visit);
  }
  // Calls `visit(const Entry&)` for the entries of keys above `key`, lowest first, until it
  // returns false.
  template <typename Visit>
  void walkUpFrom(Key key, Visit&& visit) const {
    mByKey.walkForwardFrom([key](const Entry& entry) { return entry.key <= key; }, visit);
  }
  // Calls `visit(const Entry&)` for the entries of keys below `key`, highest first, until it
  // returns false.
  template <typename Visit>
  void walkDownFrom(Key key, Visit&& visit) const {
    mByKey.walkBackwardFrom([key](const Entry& entry) { return entry.key < key; }, visit);
  }

 private:
  struct IdBefore {
    bool operator()(const Entry& left, const Entry& right) const { return left.id < right.id; }
  };
  struct KeyBefore {
    bool operator()(const Entry& left, const Entry& right) const {
      return left.key != right.key ? left.key < right.key : left.id < right.id;
    }
  };

  SharedSortedChunks<Entry, IdBefore> mById;
  SharedSortedChunks<Entry, KeyBefore> mByKey;
};

}  // namespace duvrak::db
