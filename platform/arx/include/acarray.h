// AcArray<T>: the host's growable array. Every physical slot holds a constructed T (so T must be
// default-constructible and copyable, as the host requires); the logical length is how many of them
// are in use. When an append finds no free slot the array grows by at least its growth length and
// at least by half its size, so a run of appends costs linear time in all.
//
// An index outside [0, logicalLength()) is a programming error; it never reads or writes outside the
// array: at(), operator[], setAt(), insertAt(), removeAt(), first(), last() and the like throw
// std::out_of_range in every build. A negative length or growth length is refused the same way.
//
// The second parameter names the host's reallocation policy; both of the host's policies are
// accepted and behave alike here, since elements are always moved as objects.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

template <class T>
class AcArrayMemCopyReallocator {};
template <class T>
class AcArrayObjectCopyReallocator {};

template <class T, class R = AcArrayMemCopyReallocator<T>>
class AcArray {
 public:
  explicit AcArray(int physicalLength = 0, int growLength = 8)
      : mData(storage(checkedCount(physicalLength, "physical length"))),
        mPhysicalLen(physicalLength),
        mGrowLen(checkedCount(growLength, "growth length")) {}
  AcArray(const AcArray& other) : mGrowLen(other.mGrowLen) { assignFrom(other); }
  AcArray(AcArray&& other) noexcept { swapContents(other); }
  AcArray& operator=(const AcArray& other) {
    if (this != &other) assignFrom(other);
    return *this;
  }
  AcArray& operator=(AcArray&& other) noexcept {
    if (this != &other) swapContents(other);
    return *this;
  }
  ~AcArray() = default;

  // Element-wise equality of the logical parts.
  bool operator==(const AcArray& other) const {
    return mLogicalLen == other.mLogicalLen && std::equal(begin(), end(), other.begin());
  }
  bool operator!=(const AcArray& other) const { return !(*this == other); }

  T& operator[](int index) { return at(index); }
  const T& operator[](int index) const { return at(index); }
  T& at(int index) { return mData[checkedIndex(index)]; }
  const T& at(int index) const { return mData[checkedIndex(index)]; }
  AcArray& setAt(int index, const T& value) {
    mData[checkedIndex(index)] = value;
    return *this;
  }
  AcArray& setAll(const T& value) {
    std::fill(begin(), end(), value);
    return *this;
  }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(mLogicalLen - 1); }
  const T& last() const { return at(mLogicalLen - 1); }

  // Appends and returns the new element's index.
  int append(const T& value) {
    T copy(value);  // value may live in this array
    reserveFor(mLogicalLen + 1);
    mData[mLogicalLen] = std::move(copy);
    return mLogicalLen++;
  }
  AcArray& append(const AcArray& other) { return appendList(other.asArrayPtr(), other.length()); }
  // Appends count elements read from items.
  AcArray& appendList(const T* items, int count) {
    checkedCount(count, "count");
    if (count == 0) return *this;
    if (items >= begin() && items < begin() + mPhysicalLen) {  // a part of this array itself
      const AcArray copy(*this);
      return appendList(copy.asArrayPtr() + (items - asArrayPtr()), count);
    }
    reserveFor(mLogicalLen + count);
    std::copy(items, items + count, mData.get() + mLogicalLen);
    mLogicalLen += count;
    return *this;
  }
  // Inserts before index; index == length() appends.
  AcArray& insertAt(int index, const T& value) {
    if (index < 0 || index > mLogicalLen) throwOutOfRange(index);
    T copy(value);
    reserveFor(mLogicalLen + 1);
    std::move_backward(mData.get() + index, mData.get() + mLogicalLen, mData.get() + mLogicalLen + 1);
    mData[index] = std::move(copy);
    ++mLogicalLen;
    return *this;
  }
  AcArray& removeAt(int index) {
    checkedIndex(index);
    std::move(mData.get() + index + 1, mData.get() + mLogicalLen, mData.get() + index);
    --mLogicalLen;
    return *this;
  }
  // Removes the elements from startIndex to endIndex, both included.
  AcArray& removeSubArray(int startIndex, int endIndex) {
    checkedIndex(startIndex);
    checkedIndex(endIndex);
    if (endIndex < startIndex) throwOutOfRange(endIndex);
    std::move(mData.get() + endIndex + 1, mData.get() + mLogicalLen, mData.get() + startIndex);
    mLogicalLen -= endIndex - startIndex + 1;
    return *this;
  }
  AcArray& removeFirst() { return removeAt(0); }
  AcArray& removeLast() { return removeAt(mLogicalLen - 1); }
  // Removes the first element equal to value at or after startIndex; false when there is none.
  bool remove(const T& value, int startIndex = 0) {
    int foundAt = -1;
    if (!find(value, foundAt, startIndex)) return false;
    removeAt(foundAt);
    return true;
  }
  AcArray& removeAll() {
    mLogicalLen = 0;
    return *this;
  }

  bool contains(const T& value, int startIndex = 0) const { return findFrom(value, startIndex) >= 0; }
  bool find(const T& value, int& foundAt, int startIndex = 0) const {
    const int index = findFrom(value, startIndex);
    if (index < 0) return false;
    foundAt = index;
    return true;
  }
  int find(const T& value) const { return findFrom(value, 0); }
  // The index of the first element equal to value at or after startIndex, or -1.
  int findFrom(const T& value, int startIndex) const {
    if (startIndex < 0) startIndex = 0;
    for (int i = startIndex; i < mLogicalLen; ++i)
      if (mData[i] == value) return i;
    return -1;
  }

  int length() const { return mLogicalLen; }
  int logicalLength() const { return mLogicalLen; }
  int physicalLength() const { return mPhysicalLen; }
  int growLength() const { return mGrowLen; }
  bool isEmpty() const { return mLogicalLen == 0; }

  // Growing exposes default-constructed elements (slots freed earlier are reset, never stale).
  AcArray& setLogicalLength(int length) {
    checkedCount(length, "logical length");
    if (length > mPhysicalLen) reallocate(length);
    if (length > mLogicalLen) std::fill(mData.get() + mLogicalLen, mData.get() + length, T());
    mLogicalLen = length;
    return *this;
  }
  // Keeps the first min(length, logicalLength()) elements.
  AcArray& setPhysicalLength(int length) {
    checkedCount(length, "physical length");
    reallocate(length);
    return *this;
  }
  AcArray& setGrowLength(int length) {
    mGrowLen = checkedCount(length, "growth length");
    return *this;
  }

  AcArray& reverse() {
    std::reverse(begin(), end());
    return *this;
  }
  AcArray& swap(int i1, int i2) {
    std::swap(at(i1), at(i2));
    return *this;
  }

  T* asArrayPtr() { return mData.get(); }
  const T* asArrayPtr() const { return mData.get(); }

  T* begin() { return mData.get(); }
  T* end() { return mData.get() + mLogicalLen; }
  const T* begin() const { return mData.get(); }
  const T* end() const { return mData.get() + mLogicalLen; }

 private:
  [[noreturn]] static void throwOutOfRange(int index) {
    throw std::out_of_range("AcArray index " + std::to_string(index) + " out of range");
  }
  static int checkedCount(int count, const char* what) {
    if (count < 0) throw std::out_of_range(std::string("AcArray: negative ") + what);
    return count;
  }
  int checkedIndex(int index) const {
    if (index < 0 || index >= mLogicalLen) throwOutOfRange(index);
    return index;
  }

  void reserveFor(int needed) {
    if (needed <= mPhysicalLen) return;
    const int step = std::max({mGrowLen, mPhysicalLen / 2, 1});
    reallocate(std::max(needed, mPhysicalLen + step));
  }
  // Room for `count` elements; an empty array holds no allocation.
  static std::unique_ptr<T[]> storage(int count) {
    return count == 0 ? nullptr : std::make_unique<T[]>(static_cast<std::size_t>(count));
  }
  void reallocate(int physicalLength) {
    auto data = storage(physicalLength);
    const int kept = std::min(mLogicalLen, physicalLength);
    if (kept > 0) std::move(mData.get(), mData.get() + kept, data.get());
    mData = std::move(data);
    mPhysicalLen = physicalLength;
    mLogicalLen = kept;
  }
  void assignFrom(const AcArray& other) {
    mGrowLen = other.mGrowLen;
    mLogicalLen = 0;
    reallocate(other.mPhysicalLen);
    std::copy(other.begin(), other.end(), mData.get());
    mLogicalLen = other.mLogicalLen;
  }
  void swapContents(AcArray& other) noexcept {
    std::swap(mData, other.mData);
    std::swap(mPhysicalLen, other.mPhysicalLen);
    std::swap(mLogicalLen, other.mLogicalLen);
    std::swap(mGrowLen, other.mGrowLen);
  }

  std::unique_ptr<T[]> mData;
  int mPhysicalLen = 0;
  int mLogicalLen = 0;
  int mGrowLen = 8;
};
