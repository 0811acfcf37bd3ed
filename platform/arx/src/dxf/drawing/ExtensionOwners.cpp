#include "dxf/drawing/ExtensionOwners.h"

#include <algorithm>

namespace duvrak::dxf {

namespace {

bool byDictionary(const LinkedOwner& a, const LinkedOwner& b) { return a.dictionary < b.dictionary; }

// The first owner in [from, end) of `owners` that is not `before` (all that are come first),
// found by steps that double from `from`: a search that ends near where it starts touches only
// that stretch of a long list.
template <class Before>
std::size_t gallop(const std::vector<LinkedOwner>& owners, std::size_t from, std::size_t end, Before before) {
  std::size_t low = from;
  std::size_t high = from;
  for (std::size_t step = 1; high < end && before(owners[high]); step *= 2) {
    low = high + 1;
    high = std::min(end, high + step);
  }
  const auto first = owners.begin();
  return static_cast<std::size_t>(std::partition_point(first + static_cast<std::ptrdiff_t>(low),
                                                       first + static_cast<std::ptrdiff_t>(high), before) -
                                  first);
}

}  // namespace

void ExtensionOwners::start(std::vector<LinkedOwner>& released) {
  // Entities stream in the order of their handles, and so do their dictionaries': usually sorted.
  if (!std::is_sorted(released.begin(), released.end(), byDictionary)) {
    std::stable_sort(released.begin(), released.end(), byDictionary);
  }
  released_ = &released;
  sortedCount_ = released.size();
  next_ = 0;
}

void ExtensionOwners::note(std::uint64_t dictionary, AcDbObjectId owner, bool subentity) {
  const auto [entry, added] = noted_.try_emplace(dictionary, Owner{owner, subentity, false});
  if (!added) entry->second.ambiguous = true;
}

std::optional<ExtensionOwners::Owner> ExtensionOwners::find(std::uint64_t dictionary) {
  std::size_t released = 0;
  Owner owner;
  if (released_ != nullptr) {
    const std::vector<LinkedOwner>& owners = *released_;
    const std::size_t start = next_ > 0 && owners[next_ - 1].dictionary < dictionary ? next_ : std::size_t{0};
    const std::size_t from =
        gallop(owners, start, sortedCount_, [dictionary](const LinkedOwner& o) { return o.dictionary < dictionary; });
    const std::size_t to =
        gallop(owners, from, sortedCount_, [dictionary](const LinkedOwner& o) { return o.dictionary <= dictionary; });
    next_ = to;
    released = to - from;
    if (released != 0) owner = Owner{owners[from].owner, owners[from].subentity, released > 1};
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
  next_ = 0;
  noted_.clear();
}

}  // namespace duvrak::dxf
