// The map of a database's objects by creation index: values set far apart, in falling order and
// over earlier ones, taken out and set again; indexes outside what it spans read as absent.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "duvrak/ObjectIndexMap.h"

namespace duvrak::test {
namespace {

using db::ObjectIndexMap;
constexpr std::int32_t kAbsent = -1;

TEST(ObjectIndexMap, FindsWhatWasSetWhateverTheOrderAndSpan) {
  ObjectIndexMap<std::int32_t> map(kAbsent);
  struct Entry {
    std::size_t index;
    std::int32_t value;
  };
  const Entry entries[] = {{500, 0}, {70, 1}, {100000, 2}, {3, 3}, {501, 4}, {0, 5}};
  for (const Entry& entry : entries) map.set(entry.index, entry.value);
  EXPECT_EQ(map.size(), 6u);
  for (const Entry& entry : entries) EXPECT_EQ(map.find(entry.index), entry.value) << entry.index;
  for (const std::size_t index : {1u, 69u, 499u, 502u, 99999u, 100001u, 1u << 30}) {
    EXPECT_EQ(map.find(index), kAbsent) << index;
  }
}

TEST(ObjectIndexMap, ReplacesAndTakesOutOnlyWhatItHolds) {
  ObjectIndexMap<std::int32_t> map(kAbsent);
  for (std::size_t index = 3000; index >= 1000; index -= 7) map.set(index, static_cast<std::int32_t>(index));
  EXPECT_EQ(map.size(), 286u);
  map.set(3000, 7);
  EXPECT_EQ(map.size(), 286u);
  EXPECT_EQ(map.find(3000), 7);
  EXPECT_FALSE(map.erase(3001));
  EXPECT_FALSE(map.erase(1u << 30));
  EXPECT_TRUE(map.erase(1005));
  EXPECT_FALSE(map.erase(1005));
  EXPECT_EQ(map.find(1005), kAbsent);
  EXPECT_EQ(map.size(), 285u);
  map.set(1005, 0);
  EXPECT_EQ(map.find(1005), 0);
  EXPECT_EQ(map.size(), 286u);
  map.clear();
  EXPECT_EQ(map.size(), 0u);
  EXPECT_EQ(map.find(3000), kAbsent);
}

TEST(ObjectIndexMap, NeverHoldsTheNullId) {
  ObjectIndexMap<std::int32_t> map(kAbsent);
  map.set(0, 4);
  EXPECT_EQ(map.find(AcDbObjectId()), kAbsent);
  EXPECT_FALSE(map.erase(AcDbObjectId()));
  EXPECT_EQ(map.size(), 1u);
}

}  // namespace
}  // namespace duvrak::test
