#include "duvrak/HandleIndex.h"

#include <algorithm>
#include <exception>

namespace duvrak::db {

namespace {
// The table grows to a handle while it stays at least half full (and always over the first ones).
constexpr std::size_t kAlwaysDense = 4096;
}  // namespace

ObjectSlot* HandleIndex::find(std::uint64_t handle) const {
  if (handle < dense_.size() && dense_[handle] != nullptr) return dense_[handle];
  if (sparse_.empty()) return nullptr;
  const auto found = sparse_.find(handle);
  return found != sparse_.end() ? found->second : nullptr;
}

void HandleIndex::add(std::uint64_t handle, ObjectSlot* slot) {
  ++count_;
  const std::size_t denseLimit = 2 * count_ + kAlwaysDense;
  if (handle >= dense_.size() && handle < denseLimit) {
    dense_.resize(std::min(denseLimit, std::max<std::size_t>(handle + 1, dense_.size() + dense_.size() / 2)));
  }
  if (handle < dense_.size()) {
    dense_[handle] = slot;
  } else {
    sparse_.emplace(handle, slot);
  }
}

void HandleIndex::reserve(std::size_t handles) noexcept {
  try {
    dense_.reserve(handles);
  } catch (const std::exception&) {
  }
}

}  // namespace duvrak::db
