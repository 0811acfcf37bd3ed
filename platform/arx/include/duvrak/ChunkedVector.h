// A sequence that grows at its end and never moves what it holds: its elements live in chunks of
// `kChunkSize`, each allocated when the one before is full (one allocation per chunk, none per
// element, nothing constructed before it is added), so the address of an element stays valid as
// long as the sequence. The element of an index is found in constant time; a move takes the
// chunks along in constant time. The elements are destroyed newest first.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace duvrak::db {

template <typename T, std::size_t kChunkSize>
class ChunkedVector {
  static_assert(kChunkSize != 0 && (kChunkSize & (kChunkSize - 1)) == 0,
                "a power of two: an index splits into chunk and place by a shift and a mask");

  template <bool kConst>
  class Iterator;

 public:
  using value_type = T;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  ChunkedVector() = default;
  ChunkedVector(ChunkedVector&& other) noexcept
      : mChunks(std::exchange(other.mChunks, {})), mSize(std::exchange(other.mSize, 0)) {}
  ChunkedVector& operator=(ChunkedVector&& other) noexcept {
    if (this != &other) {
      destroyElements();
      mChunks = std::exchange(other.mChunks, {});
      mSize = std::exchange(other.mSize, 0);
    }
    return *this;
  }
  ChunkedVector(const ChunkedVector&) = delete;
  ChunkedVector& operator=(const ChunkedVector&) = delete;
  ~ChunkedVector() { destroyElements(); }

  std::size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }

  // `index` below size().
  T& operator[](std::size_t index) { return *place(index); }
  const T& operator[](std::size_t index) const { return *place(index); }

  // Constructs the new last element from `arguments`. When its constructor throws, nothing is added.
  template <typename... Arguments>
  T& emplace_back(Arguments&&... arguments) {
    if (mSize == mChunks.size() * kChunkSize) {
      mChunks.push_back(std::make_unique_for_overwrite<Chunk>());
    }
    T* element = ::new (static_cast<void*>(storage(mSize))) T(std::forward<Arguments>(arguments)...);
    ++mSize;
    return *element;
  }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, mSize}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, mSize}; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

 private:
  // Room for kChunkSize elements, left unconstructed until each is added.
  struct Chunk {
    alignas(T) std::byte bytes[sizeof(T) * kChunkSize];
  };

  std::byte* storage(std::size_t index) const {
    return mChunks[index / kChunkSize]->bytes + index % kChunkSize * sizeof(T);
  }
  T* place(std::size_t index) const { return std::launder(reinterpret_cast<T*>(storage(index))); }

  void destroyElements() {
    while (mSize != 0) {
      --mSize;
      place(mSize)->~T();
    }
    mChunks.clear();
  }

  std::vector<std::unique_ptr<Chunk>> mChunks;
  std::size_t mSize = 0;
};

// An element's position in the sequence; it stays valid while elements are added.
template <typename T, std::size_t kChunkSize>
template <bool kConst>
class ChunkedVector<T, kChunkSize>::Iterator {
  using Container = std::conditional_t<kConst, const ChunkedVector, ChunkedVector>;

 public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = std::conditional_t<kConst, const T*, T*>;
  using reference = std::conditional_t<kConst, const T&, T&>;

  Iterator() = default;
  Iterator(Container* container, std::size_t index) : mContainer(container), mIndex(index) {}

  reference operator*() const { return (*mContainer)[mIndex]; }
  pointer operator->() const { return &(*mContainer)[mIndex]; }
  Iterator& operator++() {
    ++mIndex;
    return *this;
  }
  Iterator operator++(int) { return {mContainer, mIndex++}; }
  Iterator& operator--() {
    --mIndex;
    return *this;
  }
  Iterator operator--(int) { return {mContainer, mIndex--}; }
  friend bool operator==(const Iterator& a, const Iterator& b) { return a.mIndex == b.mIndex; }

 private:
  Container* mContainer = nullptr;
  std::size_t mIndex = 0;
};

}  // namespace duvrak::db
