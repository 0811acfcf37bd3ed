// The draw-order key of each entity of a block, sorted by id, for AcDbSortentsTable. The entries
// are kept in chunks shared with the table's copies (the before-images kept for cancel and undo):
// a copy costs a pointer per chunk whatever the block's size, and a change copies only the chunks
// it touches, so moving two entities in a large drawing keeps a few hundred entries, not all.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dbid.h"

namespace duvrak::db {

class DrawOrderKeys {
 public:
  using Key = long long;
  struct Entry {
    AcDbObjectId id;
    Key key;
  };

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  void clear();

  // The key of `id`, or null when it holds none.
  const Key* find(AcDbObjectId id) const;
  // Gives `id` another key; an id that holds none is left without.
  void set(AcDbObjectId id, Key key);
  // Adds the entries, whose ids are distinct and hold no key yet.
  void insert(std::vector<Entry> entries);

  // Calls `visit(const Entry&)` for every entry, by id.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (const auto& chunk : mChunks) {
      for (const Entry& entry : *chunk) visit(entry);
    }
  }

 private:
  using Chunk = std::vector<Entry>;
  struct Position {
    std::size_t chunk;
    std::size_t index;
  };

  // Where `id` is or would go: the first chunk whose last id is not below it (the last chunk
  // for an id above all), and the place in it.
  Position locate(AcDbObjectId id) const;
  // Where `id` is; nothing when it holds no key.
  std::optional<Position> positionOf(AcDbObjectId id) const;
  // The chunk, copied first when a copy of the table shares it.
  Chunk& writable(std::size_t chunk);
  void insertOne(const Entry& entry);
  // Lays the entries (sorted by id) out afresh in new chunks.
  void rebuild(const std::vector<Entry>& sorted);

  std::vector<std::shared_ptr<Chunk>> mChunks;
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
