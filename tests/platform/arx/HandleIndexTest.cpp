#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "duvrak/DatabaseContent.h"
#include "duvrak/HandleIndex.h"

namespace {

using duvrak::db::HandleIndex;
using duvrak::db::ObjectSlot;

// Handles given in a database's order, then ones a file may name far beyond them, and the dense
// table growing past a handle first put in the hash map.
TEST(HandleIndex, FindsEveryHandleItWasGivenAndNoOther) {
  HandleIndex index;
  std::deque<ObjectSlot> slots;
  const auto add = [&](std::uint64_t handle) {
    ObjectSlot& slot = slots.emplace_back();
    slot.handle = handle;
    index.add(handle, &slot);
  };
  add(20000);  // far beyond the first handles: hashed
  for (std::uint64_t handle = 1; handle <= 30000; handle += (handle < 10 ? 1 : 3)) {
    if (handle != 20000) add(handle);
  }
  add(UINT64_MAX - 1);
  for (const ObjectSlot& slot : slots) {
    ASSERT_EQ(index.find(slot.handle.value()), &slot) << slot.handle.value();
  }
  for (const std::uint64_t missing :
       {std::uint64_t{0}, std::uint64_t{11}, std::uint64_t{29999}, std::uint64_t{40000}, UINT64_MAX}) {
    EXPECT_FALSE(index.contains(missing)) << missing;
  }
}

}  // namespace
