// The in-memory model of a hive: a tree of keys, each with its subkeys kept in case-insensitive order
// and its values in the order they were created. Names are matched without case and keep the case
// they were created with.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "windef.h"

namespace duvrak::registry {

// Limits the registry keeps: a key name of 255 characters, a value name of 16383, 512 levels.
inline constexpr size_t kMaxKeyNameLength = 255;
inline constexpr size_t kMaxValueNameLength = 16383;
inline constexpr size_t kMaxKeyDepth = 512;

struct RegistryValue {
  std::wstring name;  // empty for the key's default value
  DWORD type = 0;
  std::vector<uint8_t> data;  // the bytes Windows would hold (strings as UTF-16LE)
};

class RegistryKey {
 public:
  explicit RegistryKey(std::wstring name) : name_(std::move(name)) {}
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  const std::wstring& name() const { return name_; }

  // Subkeys, in case-insensitive order.
  size_t subkeyCount() const { return subkeys_.size(); }
  const RegistryKey& subkeyAt(size_t index) const { return *subkeys_[index].key; }
  RegistryKey* findSubkey(std::wstring_view name);
  const RegistryKey* findSubkey(std::wstring_view name) const;
  // The subkey with this name, created when missing; `created` tells which.
  RegistryKey& addSubkey(std::wstring_view name, bool& created);
  // Removes the subkey and everything below it; false when there is none.
  bool removeSubkey(std::wstring_view name);

  // The key at `path` below this one (matched without case), or null.
  RegistryKey* descend(std::span<const std::wstring> path);
  const RegistryKey* descend(std::span<const std::wstring> path) const;

  // Values, in creation order.
  const std::vector<RegistryValue>& values() const { return values_; }
  const RegistryValue* findValue(std::wstring_view name) const;
  // Sets a value (an existing value keeps its name's case); false when it already held exactly this.
  bool setValue(std::wstring_view name, DWORD type, std::vector<uint8_t> data);
  bool removeValue(std::wstring_view name);

 private:
  struct Subkey {
    std::wstring foldedName;
    std::unique_ptr<RegistryKey> key;
  };

  std::vector<Subkey>::iterator lowerBound(const std::wstring& folded);
  std::vector<Subkey>::const_iterator lowerBound(const std::wstring& folded) const;

  std::wstring name_;
  std::vector<Subkey> subkeys_;                          // sorted by foldedName
  std::vector<RegistryValue> values_;                    // creation order
  std::unordered_map<std::wstring, size_t> valueIndex_;  // folded name -> position in values_
};

}  // namespace duvrak::registry
