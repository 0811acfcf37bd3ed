/*
 * Implements the key tree. Subkeys sit in a vector sorted by upper-cased name and are found by
 * binary search. Values sit in a vector in creation order, with a map from upper-cased name to
 * position. Every lookup folds the name with upperCase first, so matching ignores case while
 * stored names keep theirs. Non-const lookups reuse the const ones.
 */
#include "registry/RegistryKey.h"

#include <algorithm>
#include <utility>

#include "duvrak/CaseFold.h"

namespace duvrak::registry {

std::vector<RegistryKey::Subkey>::iterator RegistryKey::lowerBound(const std::wstring& folded) {
  return std::lower_bound(subkeys_.begin(), subkeys_.end(), folded,
                          [](const Subkey& s, const std::wstring& f) { return s.foldedName < f; });
}

std::vector<RegistryKey::Subkey>::const_iterator RegistryKey::lowerBound(const std::wstring& folded) const {
  return std::lower_bound(subkeys_.begin(), subkeys_.end(), folded,
                          [](const Subkey& s, const std::wstring& f) { return s.foldedName < f; });
}

const RegistryKey* RegistryKey::findSubkey(std::wstring_view name) const {
  const std::wstring folded = upperCase(name);
  const auto it = lowerBound(folded);
  return it != subkeys_.end() && it->foldedName == folded ? it->key.get() : nullptr;
}

RegistryKey* RegistryKey::findSubkey(std::wstring_view name) {
  return const_cast<RegistryKey*>(std::as_const(*this).findSubkey(name));
}

RegistryKey& RegistryKey::addSubkey(std::wstring_view name, bool& created) {
  std::wstring folded = upperCase(name);
  // Files are written in order, so loading one appends at the end.
  auto it = !subkeys_.empty() && subkeys_.back().foldedName < folded ? subkeys_.end() : lowerBound(folded);
  // An equal folded name means the key exists, so adding "run" returns the existing "Run"
  // unchanged.
  created = it == subkeys_.end() || it->foldedName != folded;
  if (created) it = subkeys_.insert(it, Subkey{std::move(folded), std::make_unique<RegistryKey>(std::wstring(name))});
  return *it->key;
}

bool RegistryKey::removeSubkey(std::wstring_view name) {
  const std::wstring folded = upperCase(name);
  const auto it = lowerBound(folded);
  if (it == subkeys_.end() || it->foldedName != folded) return false;
  subkeys_.erase(it);
  return true;
}

const RegistryKey* RegistryKey::descend(std::span<const std::wstring> path) const {
  const RegistryKey* key = this;
  for (const std::wstring& name : path) {
    key = key->findSubkey(name);
    if (!key) return nullptr;
  }
  return key;
}

RegistryKey* RegistryKey::descend(std::span<const std::wstring> path) {
  return const_cast<RegistryKey*>(std::as_const(*this).descend(path));
}

const RegistryValue* RegistryKey::findValue(std::wstring_view name) const {
  const auto it = valueIndex_.find(upperCase(name));
  return it == valueIndex_.end() ? nullptr : &values_[it->second];
}

bool RegistryKey::setValue(std::wstring_view name, DWORD type, std::vector<uint8_t> data) {
  // try_emplace records the next position only for a new name. An existing name keeps its entry
  // and its original case.
  const auto [it, inserted] = valueIndex_.try_emplace(upperCase(name), values_.size());
  if (inserted) {
    values_.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
    return true;
  }
  RegistryValue& value = values_[it->second];
  // Returns false and changes nothing when both type and data are unchanged.
  if (value.type == type && value.data == data) return false;
  value.type = type;
  value.data = std::move(data);
  return true;
}

bool RegistryKey::removeValue(std::wstring_view name) {
  const auto it = valueIndex_.find(upperCase(name));
  if (it == valueIndex_.end()) return false;
  const size_t position = it->second;
  valueIndex_.erase(it);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
  // Later values moved down one slot, so their indices drop too; removing B from A, B, C turns C's
  // index from 2 to 1.
  for (auto& [folded, index] : valueIndex_) {
    if (index > position) --index;
  }
  return true;
}

}  // namespace duvrak::registry
