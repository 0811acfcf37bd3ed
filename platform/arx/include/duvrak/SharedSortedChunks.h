// Distinct entries kept sorted by an order of theirs, in chunks shared with the container's
// copies: a copy costs a pointer per chunk whatever the size, and a change copies only the chunk
// it touches (at most twice the chunk size of entries). Finding, adding and removing an entry cost
// about log n plus a chunk; walking on from a place costs the entries walked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace duvrak::db {

// `Before(a, b)`: whether a comes before b; no two entries of the container are equivalent.
template <class Entry, class Before>
class SharedSortedChunks {
 public:
  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  void clear() {
    mChunks.clear();
    mSize = 0;
  }

  // The entry equivalent to `probe`, or null.
  const Entry* find(const Entry& probe) const {
    const Position at = lowerBound(probe);
    return holds(at, probe) ? &(*mChunks[at.chunk])[at.index] : nullptr;
  }

  // Puts `entry` in the place of the entry equivalent to it; false, nothing changed, when none is.
  bool replace(const Entry& entry) {
    const Position at = lowerBound(entry);
    if (!holds(at, entry)) return false;
    writable(at.chunk)[at.index] = entry;
    return true;
  }

  // Adds an entry that has no equivalent in the container.
  void insert(const Entry& entry) {
    if (mChunks.empty()) {
      mChunks.push_back(std::make_shared<Chunk>(Chunk{entry}));
      mSize = 1;
      return;
    }
    const Position at = lowerBound(entry);
    Chunk& entries = writable(at.chunk);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at.index), entry);
    ++mSize;
    if (entries.size() >= kMaxChunk) {
      const auto half = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
      auto upper = std::make_shared<Chunk>(half, entries.end());
      entries.erase(half, entries.end());
      mChunks.insert(mChunks.begin() + static_cast<std::ptrdiff_t>(at.chunk) + 1, std::move(upper));
    }
  }

  // Removes the entry equivalent to `probe`; false when there is none.
  bool erase(const Entry& probe) {
    const Position at = lowerBound(probe);
    if (!holds(at, probe)) return false;
    Chunk& entries = writable(at.chunk);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at.index));
    --mSize;
    if (entries.empty()) mChunks.erase(mChunks.begin() + static_cast<std::ptrdiff_t>(at.chunk));
    return true;
  }

  // Adds entries that have no equivalent in the container nor among themselves. A few go in one
  // by one; many are merged with the others and laid out afresh, which costs the size once.
  void insertMany(std::vector<Entry> entries) {
    const Before before;
    std::sort(entries.begin(), entries.end(), before);
    if (takesOneByOne(entries.size())) {
      for (const Entry& entry : entries) insert(entry);
      return;
    }
    std::vector<Entry> all;
    all.reserve(mSize + entries.size());
    forEach([&all](const Entry& entry) { all.push_back(entry); });
    const auto present = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    std::inplace_merge(all.begin(), all.begin() + present, all.end(), before);
    assignSorted(all);
  }

  // Replaces the whole content with `sorted`, distinct entries already in order; costs its size.
  void assignSorted(const std::vector<Entry>& sorted) {
    mChunks.clear();
    mChunks.reserve((sorted.size() + kChunk - 1) / kChunk);
    for (std::size_t first = 0; first < sorted.size(); first += kChunk) {
      const auto begin = sorted.begin() + static_cast<std::ptrdiff_t>(first);
      const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(first + kChunk, sorted.size()));
      mChunks.push_back(std::make_shared<Chunk>(begin, end));
    }
    mSize = sorted.size();
  }

  // Whether `changes` entries cost less changed one by one than the whole laid out afresh.
  bool takesOneByOne(std::size_t changes) const { return changes <= mChunks.size(); }

  // Calls `visit(const Entry&)` for every entry, in order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const auto& chunk : mChunks) {
      for (const Entry& entry : *chunk) visit(entry);
    }
  }

  // Calls `visit(const Entry&)`, in order, for the entries after those `inFront(entry)` holds for
  // (which must be a leading run of the order), until it returns false.
  template <class InFront, class Visit>
  void walkForwardFrom(InFront&& inFront, Visit&& visit) const {
    Position at = partitionPoint(inFront);
    for (; at.chunk < mChunks.size(); ++at.chunk, at.index = 0) {
      const Chunk& entries = *mChunks[at.chunk];
      for (; at.index < entries.size(); ++at.index) {
        if (!visit(entries[at.index])) return;
      }
    }
  }

  // Calls `visit(const Entry&)`, backwards, for the entries `inFront(entry)` holds for (a leading
  // run of the order), from the last of them, until it returns false.
  template <class InFront, class Visit>
  void walkBackwardFrom(InFront&& inFront, Visit&& visit) const {
    const Position end = partitionPoint(inFront);
    for (std::size_t chunk = std::min(end.chunk + 1, mChunks.size()); chunk > 0; --chunk) {
      const Chunk& entries = *mChunks[chunk - 1];
      std::size_t index = chunk - 1 == end.chunk ? end.index : entries.size();
      for (; index > 0; --index) {
        if (!visit(entries[index - 1])) return;
      }
    }
  }

 private:
  // Chunks are laid out this full, and split in two when they grow to twice as much.
  static constexpr std::size_t kChunk = 256;
  static constexpr std::size_t kMaxChunk = 2 * kChunk;
  static constexpr std::size_t kCopySlack = 16;
  using Chunk = std::vector<Entry>;
  struct Position {
    std::size_t chunk;
    std::size_t index;
  };

  // The place of the first entry `inFront` does not hold for: in the first chunk whose last entry
  // it does not hold for (the last chunk when it holds for all), and there.
  template <class InFront>
  Position partitionPoint(InFront&& inFront) const {
    if (mChunks.empty()) return {0, 0};
    const auto chunk = std::partition_point(mChunks.begin(), mChunks.end() - 1,
                                            [&](const std::shared_ptr<Chunk>& held) { return inFront(held->back()); });
    const Chunk& entries = **chunk;
    const auto place = std::partition_point(entries.begin(), entries.end(), inFront);
    return {static_cast<std::size_t>(chunk - mChunks.begin()), static_cast<std::size_t>(place - entries.begin())};
  }

  Position lowerBound(const Entry& probe) const {
    const Before before;
    return partitionPoint([&](const Entry& entry) { return before(entry, probe); });
  }

  bool holds(const Position& at, const Entry& probe) const {
    if (at.chunk >= mChunks.size() || at.index >= mChunks[at.chunk]->size()) return false;
    return !Before()(probe, (*mChunks[at.chunk])[at.index]);
  }

  // The chunk, copied first when a copy of the container shares it. The copy has room for a few
  // more entries, so that the inserts that usually follow (new entities come in small batches) do
  // not copy it once more to grow it.
  Chunk& writable(std::size_t chunk) {
    std::shared_ptr<Chunk>& held = mChunks[chunk];
    if (held.use_count() > 1) {
      auto copy = std::make_shared<Chunk>();
      copy->reserve(std::min(held->size() + kCopySlack, kMaxChunk));
      copy->assign(held->begin(), held->end());
      held = std::move(copy);
    }
    return *held;
  }

  std::vector<std::shared_ptr<Chunk>> mChunks;
  std::size_t mSize = 0;
};

}  // namespace duvrak::db
