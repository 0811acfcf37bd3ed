// The slots of a database by handle. A database gives handles from 1 upwards, so nearly all of
// them are dense: those are found by position in a table; a handle far beyond the others (a file
// may name any) goes to a hash map. A handle once indexed stays (slots are never removed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace duvrak::db {

struct ObjectSlot;

class HandleIndex {
 public:
  // Null when no slot has the handle.
  ObjectSlot* find(std::uint64_t handle) const;
  bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }
  // Indexes a handle not indexed yet.
  void add(std::uint64_t handle, ObjectSlot* slot);
  // Room for the dense handles up to `handles`, so that the table does not grow by copies while a
  // drawing of that many objects goes in. Only address space: nothing is touched until used. A
  // hint: without the room the table grows as it goes.
  void reserve(std::size_t handles) noexcept;

 private:
  std::vector<ObjectSlot*> dense_;  // by handle
  std::unordered_map<std::uint64_t, ObjectSlot*> sparse_;
  std::size_t count_ = 0;
};

}  // namespace duvrak::db
