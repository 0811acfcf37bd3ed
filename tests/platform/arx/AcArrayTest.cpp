/*
 * Tests for the AcArray container. Append returns the index and grows storage by the grow length,
 * edits reshape a five-element array, and find and contains can start from an index. Bad indexes
 * throw std::out_of_range and change nothing, copies are independent values, and a point array
 * compares points within a tolerance. contents and arrayOf convert between the array and plain
 * lists so each case can state its result directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "acarray.h"
#include "gept3dar.h"

namespace {

using duvrak::test::PrintTo;

// Copies the logical elements through begin and end into a vector that gtest can compare and
// print.
std::vector<int> contents(const AcArray<int>& array) { return {array.begin(), array.end()}; }

AcArray<int> arrayOf(std::initializer_list<int> values) {
  AcArray<int> array;
  for (int v : values) array.append(v);
  return array;
}

TEST(AcArray, AppendReturnsTheIndexAndGrowsByTheGrowthLength) {
  // Physical length 0 with grow length 8, so the first append allocates 8 slots.
  AcArray<int> array(0, 8);
  EXPECT_TRUE(array.isEmpty());
  EXPECT_EQ(array.append(10), 0);
  EXPECT_EQ(array.append(11), 1);
  // The ninth element needs more room, and the physical length rises by one grow length to 16.
  EXPECT_EQ(array.physicalLength(), 8);
  for (int i = 2; i < 9; ++i) array.append(10 + i);
  EXPECT_EQ(array.length(), 9);
  EXPECT_EQ(array.logicalLength(), 9);
  EXPECT_EQ(array.physicalLength(), 16);
  EXPECT_EQ(array.first(), 10);
  EXPECT_EQ(array.last(), 18);
}

// Fewer than 40 reallocations for 100000 appends with grow length 1 means storage grows by a
// factor, not one slot at a time; doubling would take about 17.
TEST(AcArray, ManyAppendsGrowGeometrically) {
  AcArray<int> array(0, 1);
  int reallocations = 0, physical = array.physicalLength();
  for (int i = 0; i < 100000; ++i) {
    array.append(i);
    // Each change of physical length counts as one reallocation.
    if (array.physicalLength() != physical) ++reallocations, physical = array.physicalLength();
  }
  EXPECT_EQ(array.length(), 100000);
  EXPECT_LT(reallocations, 40);
}

// The table's lambdas capture nothing, so they convert to this function pointer.
struct EditCase {
  const char* name;
  void (*edit)(AcArray<int>&);
  std::vector<int> expected;
};

class AcArrayEdit : public ::testing::TestWithParam<EditCase> {};

// Every case starts from {1, 2, 3, 4, 5}.
TEST_P(AcArrayEdit, OnOneToFive) {
  AcArray<int> array = arrayOf({1, 2, 3, 4, 5});
  GetParam().edit(array);
  EXPECT_EQ(contents(array), GetParam().expected);
}

// insertAt(5) on five elements appends, removeSubArray(1, 3) removes indices 1 to 3 and leaves {1,
// 5}, and regrowing after a shrink gives zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, AcArrayEdit,
    ::testing::Values(
        EditCase{"InsertAtFront", [](AcArray<int>& a) { a.insertAt(0, 9); }, {9, 1, 2, 3, 4, 5}},
        EditCase{"InsertAtEnd", [](AcArray<int>& a) { a.insertAt(5, 9); }, {1, 2, 3, 4, 5, 9}},
        EditCase{"InsertInside", [](AcArray<int>& a) { a.insertAt(2, 9); }, {1, 2, 9, 3, 4, 5}},
        EditCase{"RemoveAt", [](AcArray<int>& a) { a.removeAt(1); }, {1, 3, 4, 5}},
        EditCase{"RemoveFirstAndLast", [](AcArray<int>& a) { a.removeFirst().removeLast(); }, {2, 3, 4}},
        EditCase{"RemoveSubArray", [](AcArray<int>& a) { a.removeSubArray(1, 3); }, {1, 5}},
        EditCase{"RemoveValue",
                 [](AcArray<int>& a) {
                   // remove reports whether the value was present; the absent 7 leaves the array
                   // as it was.
                   EXPECT_TRUE(a.remove(4));
                   EXPECT_FALSE(a.remove(7));
                 },
                 {1, 2, 3, 5}},
        EditCase{"Reverse", [](AcArray<int>& a) { a.reverse(); }, {5, 4, 3, 2, 1}},
        EditCase{"Swap", [](AcArray<int>& a) { a.swap(0, 4); }, {5, 2, 3, 4, 1}},
        EditCase{"SetAll", [](AcArray<int>& a) { a.setAll(7); }, {7, 7, 7, 7, 7}},
        EditCase{"SetAt",
                 [](AcArray<int>& a) {
                   a.setAt(2, 0);
                   a[3] = -1;
                 },
                 {1, 2, 0, -1, 5}},
        EditCase{"AppendItself", [](AcArray<int>& a) { a.append(a); }, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        EditCase{"AppendOwnElement",
                 [](AcArray<int>& a) {
                   // Physical length now equals the length, so the append must reallocate while
                   // its argument refers into the old storage, and the expected trailing 1
                   // requires that value to survive.
                   a.setPhysicalLength(5);
                   a.append(a[0]);
                 },
                 {1, 2, 3, 4, 5, 1}},
        EditCase{"RemoveAll", [](AcArray<int>& a) { a.removeAll(); }, {}},
        // Shrinking then growing gives default values, never the old ones.
        EditCase{"ShrinkAndRegrow",
                 [](AcArray<int>& a) { a.setLogicalLength(2).setLogicalLength(4); },
                 {1, 2, 0, 0}},
        EditCase{"ShrinkPhysical", [](AcArray<int>& a) { a.setPhysicalLength(3); }, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// The duplicate 4 makes the start index matter.
TEST(AcArray, FindAndContainsFromAStartIndex) {
  const AcArray<int> array = arrayOf({4, 7, 4, 9});
  int at = -1;
  EXPECT_TRUE(array.find(4, at));
  EXPECT_EQ(at, 0);
  // Starting at 1 skips the first 4 and finds the one at index 2.
  EXPECT_TRUE(array.find(4, at, 1));
  EXPECT_EQ(at, 2);
  EXPECT_FALSE(array.find(7, at, 2));
  EXPECT_EQ(at, 2);  // untouched when not found
  // This form returns the index, or -1 when absent, instead of filling an out parameter.
  EXPECT_EQ(array.find(9), 3);
  EXPECT_EQ(array.find(5), -1);
  EXPECT_TRUE(array.contains(9));
  // Starting at 2 misses the 7 at index 1.
  EXPECT_FALSE(array.contains(7, 2));
}

TEST(AcArray, OutOfRangeIndexesThrow) {
  AcArray<int> array = arrayOf({1, 2});
  // Valid indexes are 0 and 1, while insertAt accepts up to the length, 2, so 3 is out of range.
  EXPECT_THROW(array.at(2), std::out_of_range);
  EXPECT_THROW(array[-1], std::out_of_range);
  EXPECT_THROW(array.insertAt(3, 0), std::out_of_range);
  EXPECT_THROW(array.removeAt(2), std::out_of_range);
  EXPECT_THROW(array.setLogicalLength(-1), std::out_of_range);
  AcArray<int> empty;
  EXPECT_THROW(empty.first(), std::out_of_range);
  EXPECT_THROW(empty.removeLast(), std::out_of_range);
  // Each refused edit throws before changing anything.
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2}));  // nothing changed by the refused edits
}

TEST(AcArray, CopiesAreIndependentValues) {
  // std::string elements show that copying duplicates the objects; the grow length of 8 carries
  // over to the copy.
  AcArray<std::string> original(0, 8);
  original.append("a");
  original.append("b");
  AcArray<std::string> copy = original;
  copy[0] = "changed";
  EXPECT_EQ(original[0], "a");
  EXPECT_EQ(copy.growLength(), 8);
  // Equality compares the elements, so one changed string makes the arrays unequal.
  EXPECT_FALSE(copy == original);
  copy[0] = "a";
  EXPECT_TRUE(copy == original);
  // After the move only moved is checked, and nothing relies on what copy holds.
  AcArray<std::string> moved = std::move(copy);
  EXPECT_EQ(moved.length(), 2);
}

TEST(AcArray, PointArrayComparesPointsWithTheTolerance) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(points.contains(AcGePoint3d(1, 2, 3 + 1e-12)));
  // contains treats points within a tolerance as equal: 1e-12 off in z still matches, 0.1 does
  // not.
  EXPECT_FALSE(points.contains(AcGePoint3d(1, 2, 3.1)));
}

}  // namespace
