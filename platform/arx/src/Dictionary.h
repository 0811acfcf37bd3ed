// The dictionary behind AcRxDictionary: a sorted map from key to object.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "rxdict.h"

namespace duvrak::arx {

// Copying is deleted, since the entries may own their objects and would be deleted twice.
class Dictionary final : public AcRxDictionary {
 public:
  Dictionary(bool caseSensitive, bool deletesObjects);
  ~Dictionary() override;
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  AcRxObject* at(const ACHAR* key) const override;
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object) override;
  AcRxObject* remove(const ACHAR* key) override;
  bool has(const ACHAR* key) const override;
  Adesk::UInt32 numEntries() const override;
  AcRxDictionaryIterator* newIterator(AcRx::DictIterType type) override;
  bool deletesObjects() const override { return deletesObjects_; }
  bool isCaseSensitive() const override { return caseSensitive_; }

 private:
  // is_transparent lets find take a string_view without building a wstring.
  struct KeyOrder {
    using is_transparent = void;
    // Chooses between plain ordering and compareNoCase for the whole map.
    bool caseSensitive;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
  };
  using Entries = std::map<std::wstring, AcRxObject*, KeyOrder>;
  class Iterator;

  // Repeats the comparator's flag so isCaseSensitive can report it.
  bool caseSensitive_;
  bool deletesObjects_;
  Entries entries_;
};

}  // namespace duvrak::arx
