// The set of a database's objects by creation index: members far apart, added twice or in falling
// order, taken out and added again, and indexes below the lowest member and beyond the highest.
#include <gtest/gtest.h>

#include <cstddef>

#include "duvrak/ObjectIndexSet.h"

namespace duvrak::test {
namespace {

using db::ObjectIndexSet;

TEST(ObjectIndexSet, HoldsEachIndexOnceWhateverTheOrderOfAdding) {
  ObjectIndexSet set;
  EXPECT_TRUE(set.empty());
  for (const std::size_t index : {5u, 0u, 100000u, 6u, 4u}) EXPECT_TRUE(set.insert(index)) << index;
  EXPECT_FALSE(set.insert(5));
  EXPECT_FALSE(set.insert(100000));
  EXPECT_EQ(set.size(), 5u);
  for (const std::size_t index : {0u, 4u, 5u, 6u, 100000u}) EXPECT_TRUE(set.contains(index)) << index;
  for (const std::size_t index : {1u, 3u, 7u, 99999u, 100001u, 1u << 30}) EXPECT_FALSE(set.contains(index)) << index;
}

TEST(ObjectIndexSet, HoldsMembersAddedInFallingOrder) {
  ObjectIndexSet set;
  for (std::size_t index = 3000; index >= 1000; index -= 7) EXPECT_TRUE(set.insert(index)) << index;
  EXPECT_EQ(set.size(), 286u);
  for (std::size_t index = 3000; index >= 1000; index -= 7) EXPECT_TRUE(set.contains(index)) << index;
  for (const std::size_t index : {0u, 999u, 2999u, 3001u}) EXPECT_FALSE(set.contains(index)) << index;
  EXPECT_TRUE(set.insert(0));
  EXPECT_TRUE(set.contains(3000));
  EXPECT_TRUE(set.contains(0));
}

TEST(ObjectIndexSet, TakesOutOnlyWhatItHolds) {
  ObjectIndexSet set;
  set.insert(7);
  EXPECT_FALSE(set.erase(8));
  EXPECT_FALSE(set.erase(1u << 30));
  EXPECT_TRUE(set.erase(7));
  EXPECT_FALSE(set.erase(7));
  EXPECT_FALSE(set.contains(7));
  EXPECT_TRUE(set.empty());
  EXPECT_TRUE(set.insert(7));
  EXPECT_EQ(set.size(), 1u);
}

TEST(ObjectIndexSet, NeverHoldsTheNullId) {
  ObjectIndexSet set;
  EXPECT_FALSE(set.insert(AcDbObjectId()));
  EXPECT_FALSE(set.contains(AcDbObjectId()));
  EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace duvrak::test
