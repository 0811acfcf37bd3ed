#include "dxf/drawing/ExtensionOwners.h"

#include <algorithm>

namespace duvrak::dxf {

namespace {

bool byDictionary(const LinkedOwner& a, const LinkedOwner& b) { return a.dictionary < b.dictionary; }

}  // namespace

void ExtensionOwners::start(std::vector<LinkedOwner>& released) {
  // Entities stream in the order of their handles, and so do their dictionaries': usually sorted.
  if (!std::is_sorted(released.begin(), released.end(), byDictionary)) {
    std::stable_sort(released.begin(), released.end(), byDictionary);
  }
  released_ = &released;
  sortedCount_ = released.size();
}

void ExtensionOwners::note(std::uint64_t dictionary, AcDbObjectId owner, bool subentity) {
  const auto [entry, added] = noted_.try_emplace(dictionary, Owner{owner, subentity, false});
  if (!added) entry->second.ambiguous = true;
}

std::optional<ExtensionOwners::Owner> ExtensionOwners::find(std::uint64_t dictionary) const {
  std::size_t released = 0;
  Owner owner;
  if (released_ != nullptr) {
    const auto first = released_->begin();
    const auto [from, to] = std::equal_range(first, first + static_cast<std::ptrdiff_t>(sortedCount_),
                                             LinkedOwner{dictionary, {}, false}, byDictionary);
    released = static_cast<std::size_t>(to - from);
    if (released != 0) owner = Owner{from->owner, from->subentity, released > 1};
  }
  const auto noted = noted_.find(dictionary);
  if (noted == noted_.end()) {
    if (released == 0) return std::nullopt;
    return owner;
  }
  if (released == 0) return noted->second;
  owner.ambiguous = true;
  return owner;
}

void ExtensionOwners::clear() {
  released_ = nullptr;
  sortedCount_ = 0;
  noted_.clear();
}

}  // namespace duvrak::dxf
