#include "duvrak/DrawOrderKeys.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace duvrak::db {

namespace {

// Chunks are laid out this full, and split in two when they grow to twice as much: a change copies
// at most kMaxChunk entries, and a copy of the table holds one pointer per kChunk entries or so.
constexpr std::size_t kChunk = 256;
constexpr std::size_t kMaxChunk = 2 * kChunk;

bool idBelow(const DrawOrderKeys::Entry& entry, AcDbObjectId id) { return entry.id < id; }

}  // namespace

void DrawOrderKeys::clear() {
  mChunks.clear();
  mSize = 0;
}

DrawOrderKeys::Position DrawOrderKeys::locate(AcDbObjectId id) const {
  if (mChunks.empty()) {
    return {0, 0};
  }
  const auto chunk = std::partition_point(mChunks.begin(), mChunks.end() - 1,
                                          [id](const std::shared_ptr<Chunk>& held) { return held->back().id < id; });
  const Chunk& entries = **chunk;
  const auto place = std::lower_bound(entries.begin(), entries.end(), id, idBelow);
  return {static_cast<std::size_t>(chunk - mChunks.begin()), static_cast<std::size_t>(place - entries.begin())};
}

std::optional<DrawOrderKeys::Position> DrawOrderKeys::positionOf(AcDbObjectId id) const {
  if (mChunks.empty()) {
    return std::nullopt;
  }
  const Position position = locate(id);
  const Chunk& entries = *mChunks[position.chunk];
  if (position.index < entries.size() && entries[position.index].id == id) {
    return position;
  }
  return std::nullopt;
}

const DrawOrderKeys::Key* DrawOrderKeys::find(AcDbObjectId id) const {
  const std::optional<Position> position = positionOf(id);
  return position ? &(*mChunks[position->chunk])[position->index].key : nullptr;
}

DrawOrderKeys::Chunk& DrawOrderKeys::writable(std::size_t chunk) {
  std::shared_ptr<Chunk>& held = mChunks[chunk];
  if (held.use_count() > 1) {
    held = std::make_shared<Chunk>(*held);
  }
  return *held;
}

void DrawOrderKeys::set(AcDbObjectId id, Key key) {
  if (const std::optional<Position> position = positionOf(id)) {
    writable(position->chunk)[position->index].key = key;
  }
}

void DrawOrderKeys::insertOne(const Entry& entry) {
  if (mChunks.empty()) {
    mChunks.push_back(std::make_shared<Chunk>(Chunk{entry}));
    ++mSize;
    return;
  }
  const Position position = locate(entry.id);
  Chunk& entries = writable(position.chunk);
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(position.index), entry);
  ++mSize;
  if (entries.size() >= kMaxChunk) {
    const auto half = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
    auto upper = std::make_shared<Chunk>(half, entries.end());
    entries.erase(half, entries.end());
    mChunks.insert(mChunks.begin() + static_cast<std::ptrdiff_t>(position.chunk) + 1, std::move(upper));
  }
}

void DrawOrderKeys::rebuild(const std::vector<Entry>& sorted) {
  mChunks.clear();
  for (std::size_t first = 0; first < sorted.size(); first += kChunk) {
    const auto begin = sorted.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(first + kChunk, sorted.size()));
    mChunks.push_back(std::make_shared<Chunk>(begin, end));
  }
  mSize = sorted.size();
}

void DrawOrderKeys::insert(std::vector<Entry> entries) {
  const auto byId = [](const Entry& left, const Entry& right) { return left.id < right.id; };
  std::sort(entries.begin(), entries.end(), byId);
  // A few entries go in one by one (a chunk copied and shifted for each); many are merged with
  // the others and laid out afresh, which costs the table's size once.
  if (entries.size() <= mChunks.size()) {
    for (const Entry& entry : entries) insertOne(entry);
    return;
  }
  std::vector<Entry> all;
  all.reserve(mSize + entries.size());
  forEach([&all](const Entry& entry) { all.push_back(entry); });
  const auto present = static_cast<std::ptrdiff_t>(all.size());
  all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  std::inplace_merge(all.begin(), all.begin() + present, all.end(), byId);
  rebuild(all);
}

}  // namespace duvrak::db
