// The draw-order keys against a plain map, through inserts that split chunks, bulk inserts that
// lay them out afresh and key changes, with copies taken along the way: every copy keeps what it
// held when taken, whatever the original does after, and the original is not touched by a change
// of a copy. The walk in key order always holds the same entries as the one by id.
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

// The entries by key, as the walk in key order gives them; each must match the entries by id.
std::vector<DrawOrderKeys::Entry> byKey(const DrawOrderKeys& keys) {
  std::vector<DrawOrderKeys::Entry> walked;
  keys.forEachByKey([&](const DrawOrderKeys::Entry& entry) { walked.push_back(entry); });
  return walked;
}

Reference contents(const DrawOrderKeys& keys) {
  Reference byKeyWalk;
  const std::vector<DrawOrderKeys::Entry> walked = byKey(keys);
  for (std::size_t at = 0; at < walked.size(); ++at) {
    EXPECT_TRUE(at == 0 || walked[at - 1].key <= walked[at].key) << "entries out of key order";
    byKeyWalk.emplace(walked[at].id, walked[at].key);
  }
  Reference seen;
  AcDbObjectId previous;
  keys.forEach([&](const DrawOrderKeys::Entry& entry) {
    EXPECT_TRUE(seen.empty() || previous < entry.id) << "entries out of id order";
    previous = entry.id;
    seen.emplace(entry.id, entry.key);
  });
  EXPECT_EQ(seen.size(), keys.size());
  EXPECT_EQ(byKeyWalk, seen);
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

  // New keys for `count` distinct entries held, set at once.
  void setMany(DrawOrderKeys& keys, Reference& expected, std::size_t count) {
    std::vector<AcDbObjectId> held;
    for (const auto& entry : expected) held.push_back(entry.first);
    std::shuffle(held.begin(), held.end(), random);
    held.resize(std::min(count, held.size()));
    std::vector<DrawOrderKeys::Entry> changes;
    for (const AcDbObjectId& id : held) {
      changes.push_back({id, static_cast<DrawOrderKeys::Key>(random() % 100000)});
      expected[id] = changes.back().key;
    }
    keys.set(changes);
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
    // Many keys set at once (laid out afresh) and a few (one by one), between the other changes.
    if (step % 50 == 26 || step % 50 == 41) {
      setMany(keys, expected, step % 50 == 26 ? 1500 : 2);
      continue;
    }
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

// From any key, up and down, against the entries sorted by key: the walk starts at the nearest key
// beyond it and stops when told.
TEST_F(DrawOrderKeysTest, WalksUpAndDownFromAnyKey) {
  DrawOrderKeys keys;
  Reference expected;
  insert(keys, expected, 2000);
  for (int round = 0; round < 100; ++round) {
    auto changed = expected.begin();
    std::advance(changed, random() % expected.size());
    changed->second = static_cast<DrawOrderKeys::Key>(random() % 100000);
    keys.set(changed->first, changed->second);
  }
  const std::vector<DrawOrderKeys::Entry> sorted = byKey(keys);
  for (const DrawOrderKeys::Key from : {DrawOrderKeys::Key{-1}, sorted[700].key, DrawOrderKeys::Key{50000},
                                        sorted.back().key, DrawOrderKeys::Key{200000}}) {
    std::vector<DrawOrderKeys::Key> up;
    std::vector<DrawOrderKeys::Key> expectedUp;
    for (const auto& entry : sorted) {
      if (entry.key > from && expectedUp.size() < 300) expectedUp.push_back(entry.key);
    }
    keys.walkUpFrom(from, [&](const DrawOrderKeys::Entry& entry) {
      up.push_back(entry.key);
      return up.size() < 300;
    });
    EXPECT_EQ(up, expectedUp) << "up from " << from;

    std::vector<DrawOrderKeys::Key> down;
    std::vector<DrawOrderKeys::Key> expectedDown;
    for (auto entry = sorted.rbegin(); entry != sorted.rend(); ++entry) {
      if (entry->key < from && expectedDown.size() < 300) expectedDown.push_back(entry->key);
    }
    keys.walkDownFrom(from, [&](const DrawOrderKeys::Entry& entry) {
      down.push_back(entry.key);
      return down.size() < 300;
    });
    EXPECT_EQ(down, expectedDown) << "down from " << from;
  }
}

}  // namespace
}  // namespace duvrak::db
