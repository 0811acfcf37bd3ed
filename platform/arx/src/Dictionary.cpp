/*
 * Implements AcRxDictionary over a std::map whose ordering ignores case or not, as chosen at
 * construction. Keys are copied into the map, while objects are held as raw pointers and deleted
 * with the dictionary only when deletesObjects was asked for. Iterators read the live map rather
 * than a copy.
 */
#include "Dictionary.h"

#include <memory>

#include "duvrak/CaseFold.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionaryIterator, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

namespace duvrak::arx {

bool Dictionary::KeyOrder::operator()(std::wstring_view a, std::wstring_view b) const {
  // With case ignored, "Layer" and "LAYER" are the same key, and the spelling first stored is the
  // one kept.
  return caseSensitive ? a < b : compareNoCase(a, b) < 0;
}

class Dictionary::Iterator final : public AcRxDictionaryIterator {
 public:
  // Holds a reference to the map, so it walks the entries as they stand.
  explicit Iterator(const Entries& entries) : entries_(entries), position_(entries.begin()) {}

  bool done() const override { return position_ == entries_.end(); }
  bool next() override {
    if (!done()) {
      ++position_;
    }
    return !done();
  }
  const ACHAR* key() const override { return done() ? nullptr : position_->first.c_str(); }
  AcRxObject* object() const override { return done() ? nullptr : position_->second; }

 private:
  const Entries& entries_;
  Entries::const_iterator position_;
};

Dictionary::Dictionary(bool caseSensitive, bool deletesObjects)
    : caseSensitive_(caseSensitive), deletesObjects_(deletesObjects), entries_(KeyOrder{caseSensitive}) {}

Dictionary::~Dictionary() {
  if (deletesObjects_) {
    for (auto& [key, object] : entries_) {
      // The unique_ptr deletes the object at the end of each pass of the loop.
      std::unique_ptr<AcRxObject> owned(object);
    }
  }
}

AcRxObject* Dictionary::at(const ACHAR* key) const {
  if (key == nullptr) {
    return nullptr;
  }
  const auto found = entries_.find(std::wstring_view(key));
  return found != entries_.end() ? found->second : nullptr;
}

// Refuses a null key or object and stores nothing. A new key gives null. Replacing an entry
// returns the previous object for the caller to handle, except when the same object is put again.
AcRxObject* Dictionary::atPut(const ACHAR* key, AcRxObject* object) {
  if (key == nullptr || object == nullptr) {
    return nullptr;
  }
  const auto found = entries_.find(std::wstring_view(key));
  if (found == entries_.end()) {
    entries_.emplace(key, object);
    return nullptr;
  }
  AcRxObject* replaced = found->second;
  found->second = object;
  return replaced == object ? nullptr : replaced;
}

// Hands the object back without deleting it, even when deletesObjects is set.
AcRxObject* Dictionary::remove(const ACHAR* key) {
  if (key == nullptr) {
    return nullptr;
  }
  const auto found = entries_.find(std::wstring_view(key));
  if (found == entries_.end()) {
    return nullptr;
  }
  AcRxObject* removed = found->second;
  entries_.erase(found);
  return removed;
}

// atPut never stores null, so a null result from at means the key is absent.
bool Dictionary::has(const ACHAR* key) const { return at(key) != nullptr; }

Adesk::UInt32 Dictionary::numEntries() const { return static_cast<Adesk::UInt32>(entries_.size()); }

// The type is ignored and iteration is always in key order. The caller owns the iterator.
AcRxDictionaryIterator* Dictionary::newIterator(AcRx::DictIterType) {
  return std::make_unique<Iterator>(entries_).release();
}

}  // namespace duvrak::arx

// The caller owns the new dictionary.
AcRxDictionary* acrxMakeDictionary(bool caseSensitive, bool deletesObjects) {
  return std::make_unique<duvrak::arx::Dictionary>(caseSensitive, deletesObjects).release();
}
