#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "duvrak/ChunkedVector.h"

namespace {

constexpr std::size_t kChunk = 4;

// An element that says when it is made and destroyed, and may refuse to be made.
struct Tracked {
  Tracked(int value, std::vector<int>* destroyed, bool refuse = false) : value(value), destroyed(destroyed) {
    if (refuse) throw std::runtime_error("refused");
  }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { destroyed->push_back(value); }

  int value;
  std::vector<int>* destroyed;
};

using Sequence = duvrak::db::ChunkedVector<Tracked, kChunk>;

struct SizeCase {
  const char* name;
  std::size_t count;
};

void PrintTo(const SizeCase& sizeCase, std::ostream* out) { *out << sizeCase.name; }

std::string sizeCaseName(const testing::TestParamInfo<SizeCase>& info) { return info.param.name; }

class ChunkedVectorSizes : public testing::TestWithParam<SizeCase> {
 protected:
  // Adds GetParam().count elements valued 0, 1, ...; their addresses as they were added.
  std::vector<const Tracked*> fill(Sequence& sequence) {
    std::vector<const Tracked*> addresses;
    for (std::size_t i = 0; i < GetParam().count; ++i) {
      addresses.push_back(&sequence.emplace_back(static_cast<int>(i), &destroyed));
    }
    return addresses;
  }

  std::vector<int> destroyed;
};

// Every element stays where it was made while later ones are added, and its index finds it.
TEST_P(ChunkedVectorSizes, ElementsKeepTheirAddressesAndIndexes) {
  Sequence sequence;
  const std::vector<const Tracked*> addresses = fill(sequence);
  ASSERT_EQ(sequence.size(), GetParam().count);
  EXPECT_EQ(sequence.empty(), GetParam().count == 0);
  const Sequence& constSequence = sequence;
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    EXPECT_EQ(&sequence[i], addresses[i]) << i;
    EXPECT_EQ(&constSequence[i], addresses[i]) << i;
    EXPECT_EQ(sequence[i].value, static_cast<int>(i));
  }
  EXPECT_TRUE(destroyed.empty()) << "adding never moves or destroys an element";
}

// Forward in the order of addition, backward newest first; the sequence's own end of life
// destroys the elements newest first, each once.
TEST_P(ChunkedVectorSizes, WalksBothWaysAndDestroysNewestFirst) {
  std::vector<int> forward;
  std::vector<int> backward;
  {
    Sequence sequence;
    fill(sequence);
    for (const Tracked& element : sequence) forward.push_back(element.value);
    const Sequence& constSequence = sequence;
    for (auto element = constSequence.rbegin(); element != constSequence.rend(); ++element) {
      backward.push_back(element->value);
    }
  }
  std::vector<int> added;
  for (std::size_t i = 0; i < GetParam().count; ++i) added.push_back(static_cast<int>(i));
  EXPECT_EQ(forward, added);
  const std::vector<int> newestFirst(added.rbegin(), added.rend());
  EXPECT_EQ(backward, newestFirst);
  EXPECT_EQ(destroyed, newestFirst);
}

// A move takes the elements themselves (no element is moved or destroyed); the sequence left
// behind is empty and takes new elements; one assigned to gives up its own elements first.
TEST_P(ChunkedVectorSizes, AMoveTakesTheElementsWhereTheyAre) {
  Sequence source;
  const std::vector<const Tracked*> addresses = fill(source);
  Sequence target;
  target.emplace_back(-1, &destroyed);
  target = std::move(source);
  EXPECT_EQ(destroyed, std::vector<int>{-1});
  ASSERT_EQ(target.size(), addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) EXPECT_EQ(&target[i], addresses[i]) << i;

  Sequence taken(std::move(target));
  ASSERT_EQ(taken.size(), addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) EXPECT_EQ(&taken[i], addresses[i]) << i;
  EXPECT_EQ(destroyed, std::vector<int>{-1});

  EXPECT_TRUE(source.empty());
  EXPECT_TRUE(target.empty());
  EXPECT_EQ(source.emplace_back(7, &destroyed).value, 7);
  EXPECT_EQ(source.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChunkedVectorSizes,
                         testing::Values(SizeCase{"None", 0}, SizeCase{"One", 1},
                                         SizeCase{"OneChunkLessOne", kChunk - 1}, SizeCase{"OneChunk", kChunk},
                                         SizeCase{"OneChunkAndOne", kChunk + 1},
                                         SizeCase{"SeveralChunksAndSome", 3 * kChunk + 2}),
                         sizeCaseName);

// An element whose making throws is not added, at the end of a chunk too; the next one takes its place.
TEST(ChunkedVector, AnElementThatFailsToBeMadeIsNotAdded) {
  std::vector<int> destroyed;
  {
    Sequence sequence;
    for (int i = 0; i < static_cast<int>(kChunk); ++i) sequence.emplace_back(i, &destroyed);
    EXPECT_THROW(sequence.emplace_back(99, &destroyed, true), std::runtime_error);
    EXPECT_EQ(sequence.size(), kChunk);
    Tracked& next = sequence.emplace_back(static_cast<int>(kChunk), &destroyed);
    EXPECT_EQ(&sequence[kChunk], &next);
    EXPECT_EQ(sequence.size(), kChunk + 1);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{4, 3, 2, 1, 0}));
}

}  // namespace
