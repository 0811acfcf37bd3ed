// The class library's collection templates: CArray (a growable array) and CMap (a hash table
// iterated by POSITION), with the element helpers HashKey and CompareElements that a program
// may specialise for its own key types.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "afx.h"

namespace duvrak::mfc {

// Hash of NUL-terminated text, consistent between a CString key and its LPCTSTR form.
AFX_EXT_API UINT hashText(const wchar_t* text);
AFX_EXT_API UINT hashText(const char* text);

// Spreads the bits of an integer or address over the whole hash value.
inline UINT hashBits(uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return static_cast<UINT>(value);
}

}  // namespace duvrak::mfc

// The hash of a map key: text keys (CString, CStringA, LPCWSTR, LPCSTR) by their characters,
// integers, enumerations and pointers by value. Other key types need a specialisation.
template <class ARG_KEY>
AFX_INLINE UINT AFXAPI HashKey(ARG_KEY key) {
  using Key = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_same_v<Key, CStringW> || std::is_same_v<Key, CStringA>) {
    return duvrak::mfc::hashText(key.GetString());
  } else if constexpr (std::is_convertible_v<Key, const wchar_t*> || std::is_convertible_v<Key, const char*>) {
    return key == nullptr ? 0 : duvrak::mfc::hashText(key);
  } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
    return duvrak::mfc::hashBits(static_cast<uint64_t>(key));
  } else if constexpr (std::is_pointer_v<Key>) {
    return duvrak::mfc::hashBits(reinterpret_cast<uintptr_t>(key));
  } else {
    static_assert(std::is_void_v<Key>, "HashKey needs a specialisation for this key type");
    return 0;
  }
}

template <class TYPE, class ARG_TYPE>
AFX_INLINE BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// A growable array. Indexes out of range throw CInvalidArgException*, as the class library
// does; SetAtGrow and InsertAt past the end grow the array, filling the gap with
// value-initialised elements.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
  static_assert(!std::is_same_v<TYPE, bool>, "use BOOL elements");

 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(elements_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return elements_.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // nGrowBy is an allocation hint of the class library; growth here is always geometric.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    if (nNewSize < 0) AfxThrowInvalidArgException();
    if (nNewSize == 0) {
      RemoveAll();
    } else {
      elements_.resize(static_cast<size_t>(nNewSize));
    }
  }
  void FreeExtra() { elements_.shrink_to_fit(); }
  void RemoveAll() { std::vector<TYPE>().swap(elements_); }

  const TYPE& GetAt(INT_PTR nIndex) const { return elements_[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return elements_[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { elements_[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return elements_[Checked(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return elements_[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

  // The elements in one block; null when the array is empty.
  const TYPE* GetData() const { return elements_.empty() ? nullptr : elements_.data(); }
  TYPE* GetData() { return elements_.empty() ? nullptr : elements_.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (nIndex >= GetSize()) {
      TYPE copy(newElement);  // newElement may refer into this array
      elements_.resize(static_cast<size_t>(nIndex) + 1);
      elements_[static_cast<size_t>(nIndex)] = std::move(copy);
    } else {
      elements_[static_cast<size_t>(nIndex)] = newElement;
    }
  }

  // Returns the new element's index.
  INT_PTR Add(ARG_TYPE newElement) {
    elements_.push_back(newElement);
    return GetSize() - 1;
  }

  // Appends the elements of src; returns the index of the first one appended.
  INT_PTR Append(const CArray& src) {
    if (&src == this) AfxThrowInvalidArgException();
    const INT_PTR oldSize = GetSize();
    elements_.insert(elements_.end(), src.elements_.begin(), src.elements_.end());
    return oldSize;
  }

  void Copy(const CArray& src) {
    if (&src != this) elements_ = src.elements_;
  }

  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
    const TYPE copy(newElement);  // newElement may refer into this array
    GrowTo(nIndex);
    elements_.insert(elements_.begin() + nIndex, static_cast<size_t>(nCount), copy);
  }

  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
    if (pNewArray == nullptr || nStartIndex < 0) AfxThrowInvalidArgException();
    const std::vector<TYPE> inserted = pNewArray->elements_;  // pNewArray may be this array
    if (inserted.empty()) return;
    GrowTo(nStartIndex);
    elements_.insert(elements_.begin() + nStartIndex, inserted.begin(), inserted.end());
  }

  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex) AfxThrowInvalidArgException();
    const auto first = elements_.begin() + nIndex;
    elements_.erase(first, first + nCount);
  }

 private:
  size_t Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }
  // Inserting past the end first fills the gap up to nIndex.
  void GrowTo(INT_PTR nIndex) {
    if (nIndex > GetSize()) elements_.resize(static_cast<size_t>(nIndex));
  }

  std::vector<TYPE> elements_;
};

// A hash table from KEY to VALUE. Lookups take ARG_KEY (a CString-keyed map is usually looked
// up with LPCTSTR). Iteration: GetStartPosition, then GetNextAssoc until the position is null;
// every pair is visited once, in no particular order. The table grows with its contents, so
// lookups stay O(1) however large the map becomes.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  class CPair {
   public:
    const KEY key;
    VALUE value;

   protected:
    explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
  };

 private:
  class CAssoc : public CPair {
   public:
    CAssoc(ARG_KEY keyval, UINT hash) : CPair(keyval), nHashValue(hash) {}
    std::unique_ptr<CAssoc> pNext;
    const UINT nHashValue;
  };

 public:
  // nBlockSize is the class library's allocation hint; it has no effect here.
  explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }
  UINT GetHashTableSize() const { return static_cast<UINT>(buckets_.size()); }

  // Sets the number of buckets (the class library's default is 17); the table still grows
  // when the map holds more pairs than buckets.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    hashTableSize_ = std::max<UINT>(hashSize, 1);
    if (bAllocNow || count_ > 0) Rehash(hashTableSize_);
  }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* pAssoc = Find(key, HashKey<ARG_KEY>(key));
    if (pAssoc == nullptr) return FALSE;
    rValue = pAssoc->value;
    return TRUE;
  }
  const CPair* PLookup(ARG_KEY key) const { return Find(key, HashKey<ARG_KEY>(key)); }
  CPair* PLookup(ARG_KEY key) { return Find(key, HashKey<ARG_KEY>(key)); }

  // The value of key, added (value-initialised) when missing.
  VALUE& operator[](ARG_KEY key) {
    const UINT hash = HashKey<ARG_KEY>(key);
    if (CAssoc* pAssoc = Find(key, hash)) return pAssoc->value;
    if (buckets_.empty()) Rehash(hashTableSize_);
    if (static_cast<size_t>(count_) >= buckets_.size()) Rehash(static_cast<UINT>(buckets_.size() * 2 + 1));
    auto pAssoc = std::make_unique<CAssoc>(key, hash);
    CAssoc* added = pAssoc.get();
    std::unique_ptr<CAssoc>& head = buckets_[hash % buckets_.size()];
    pAssoc->pNext = std::move(head);
    head = std::move(pAssoc);
    ++count_;
    return added->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (buckets_.empty()) return FALSE;
    const UINT hash = HashKey<ARG_KEY>(key);
    for (std::unique_ptr<CAssoc>* link = &buckets_[hash % buckets_.size()]; *link; link = &(*link)->pNext) {
      if ((*link)->nHashValue == hash && CompareElements(&(*link)->key, &key)) {
        *link = std::move((*link)->pNext);
        --count_;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (auto& head : buckets_) {
      while (head) head = std::move(head->pNext);  // unlinks one by one: no deep recursion
    }
    buckets_.clear();
    count_ = 0;
  }

  POSITION GetStartPosition() const { return count_ == 0 ? nullptr : BEFORE_START_POSITION; }
  // Gives the pair at rNextPosition and moves it to the next pair (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (rNextPosition == nullptr) AfxThrowInvalidArgException();
    const CAssoc* pAssoc =
        rNextPosition == BEFORE_START_POSITION ? First() : reinterpret_cast<const CAssoc*>(rNextPosition);
    if (pAssoc == nullptr) AfxThrowInvalidArgException();
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(Next(pAssoc)));
  }
  const CPair* PGetFirstAssoc() const { return First(); }
  CPair* PGetFirstAssoc() { return const_cast<CAssoc*>(First()); }
  const CPair* PGetNextAssoc(const CPair* pAssoc) const { return Next(static_cast<const CAssoc*>(pAssoc)); }
  CPair* PGetNextAssoc(const CPair* pAssoc) { return const_cast<CAssoc*>(Next(static_cast<const CAssoc*>(pAssoc))); }

  ~CMap() override { RemoveAll(); }

 private:
  CAssoc* Find(ARG_KEY key, UINT hash) const {
    if (buckets_.empty()) return nullptr;
    for (CAssoc* pAssoc = buckets_[hash % buckets_.size()].get(); pAssoc != nullptr; pAssoc = pAssoc->pNext.get()) {
      if (pAssoc->nHashValue == hash && CompareElements(&pAssoc->key, &key)) return pAssoc;
    }
    return nullptr;
  }
  const CAssoc* FirstFrom(size_t bucket) const {
    for (; bucket < buckets_.size(); ++bucket) {
      if (buckets_[bucket]) return buckets_[bucket].get();
    }
    return nullptr;
  }
  const CAssoc* First() const { return FirstFrom(0); }
  const CAssoc* Next(const CAssoc* pAssoc) const {
    if (pAssoc->pNext) return pAssoc->pNext.get();
    return FirstFrom(pAssoc->nHashValue % buckets_.size() + 1);
  }
  void Rehash(UINT bucketCount) {
    std::vector<std::unique_ptr<CAssoc>> buckets(bucketCount);
    for (auto& head : buckets_) {
      while (head) {
        std::unique_ptr<CAssoc> pAssoc = std::move(head);
        head = std::move(pAssoc->pNext);
        std::unique_ptr<CAssoc>& target = buckets[pAssoc->nHashValue % bucketCount];
        pAssoc->pNext = std::move(target);
        target = std::move(pAssoc);
      }
    }
    buckets_ = std::move(buckets);
  }

  std::vector<std::unique_ptr<CAssoc>> buckets_;
  INT_PTR count_ = 0;
  UINT hashTableSize_ = 17;  // the buckets made at the first insertion
};
