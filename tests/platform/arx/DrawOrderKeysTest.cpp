// The draw-order keys against a plain map, through inserts that split chunks, bulk inserts that
// lay them out afresh and key changes, with copies taken along the way: every copy keeps what it
// held when taken, whatever the original does after, and the original is not touched by a change
// of a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "duvrak/DatabaseContent.h"
#include "duvrak/DrawOrderKeys.h"

namespace duvrak::db {
namespace {

using Reference = std::map<AcDbObjectId, DrawOrderKeys::Key>;

Reference contents(const DrawOrderKeys& keys) {
  Reference seen;
  AcDbObjectId previous;
  keys.forEach([&](const DrawOrderKeys::Entry& entry) {
    EXPECT_TRUE(seen.empty() || previous < entry.id) << "entries out of id order";
    previous = entry.id;
    seen.emplace(entry.id, entry.key);
  });
  EXPECT_EQ(seen.size(), keys.size());
  return seen;
}

class DrawOrderKeysTest : public ::testing::Test {
 protected:
  // Ids of real slots, handed out in a shuffled order so that inserts land all over the table.
  DrawOrderKeysTest() : slots(kIds) {
    for (ObjectSlot& slot : slots) fresh.emplace_back(&slot);
    std::shuffle(fresh.begin(), fresh.end(), random);
  }

  std::vector<DrawOrderKeys::Entry> take(std::size_t count) {
    std::vector<DrawOrderKeys::Entry> entries;
    for (; count > 0 && !fresh.empty(); --count) {
      entries.push_back({fresh.back(), static_cast<DrawOrderKeys::Key>(random() % 100000)});
      fresh.pop_back();
    }
    return entries;
  }

  void insert(DrawOrderKeys& keys, Reference& expected, std::size_t count) {
    const std::vector<DrawOrderKeys::Entry> entries = take(count);
    for (const auto& entry : entries) expected.emplace(entry.id, entry.key);
    keys.insert(entries);
  }

  static constexpr std::size_t kIds = 6000;
  std::deque<ObjectSlot> slots;
  std::vector<AcDbObjectId> fresh;
  std::mt19937 random{11};
};

TEST_F(DrawOrderKeysTest, FindsWhatWasInsertedOneByOneAndInBulk) {
  DrawOrderKeys keys;
  Reference expected;
  EXPECT_EQ(keys.find(fresh.front()), nullptr);
  insert(keys, expected, 1);
  for (int round = 0; round < 60; ++round) insert(keys, expected, 1 + random() % 5);  // one by one, splits
  insert(keys, expected, 2500);                                                       // laid out afresh
  for (int round = 0; round < 400; ++round) insert(keys, expected, 1 + random() % 3);
  ASSERT_EQ(contents(keys), expected);
  for (const auto& [id, key] : expected) {
    const DrawOrderKeys::Key* found = keys.find(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, key);
  }
  for (const AcDbObjectId& absent : fresh) EXPECT_EQ(keys.find(absent), nullptr);
  keys.set(fresh.front(), 5);  // holds no key: nothing changes
  EXPECT_EQ(keys.find(fresh.front()), nullptr);
  keys.clear();
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(keys.find(expected.begin()->first), nullptr);
}

TEST_F(DrawOrderKeysTest, CopiesKeepTheirStateWhileTheOriginalChanges) {
  DrawOrderKeys keys;
  Reference expected;
  insert(keys, expected, 3000);
  std::vector<std::pair<DrawOrderKeys, Reference>> copies;
  for (int step = 0; step < 300; ++step) {
    if (step % 10 == 0) copies.emplace_back(keys, expected);
    switch (random() % 4) {
      case 0: insert(keys, expected, 1 + random() % 4); break;
      case 1:
        if (step % 50 == 1) insert(keys, expected, 200);
        break;
      default: {
        auto changed = expected.begin();
        std::advance(changed, random() % expected.size());
        changed->second = static_cast<DrawOrderKeys::Key>(random());
        keys.set(changed->first, changed->second);
      }
    }
  }
  EXPECT_EQ(contents(keys), expected);
  for (const auto& [copy, held] : copies) ASSERT_EQ(contents(copy), held);

  // A change of a copy leaves the original as it is.
  DrawOrderKeys copy = keys;
  const AcDbObjectId first = expected.begin()->first;
  copy.set(first, -1);
  copy.insert(take(3));
  EXPECT_EQ(*copy.find(first), -1);
  EXPECT_EQ(contents(keys), expected);
}

}  // namespace
}  // namespace duvrak::db
