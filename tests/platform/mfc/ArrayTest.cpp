/*
 * Checks the MFC collection classes the program relies on. It covers how CArray grows, inserts and
 * removes; how it reports bad indexes by throwing CInvalidArgException pointers; and how it copies
 * from itself or from its own elements. Two helpers fill an array and copy it out as a
 * std::vector, so a whole content check fits in one expectation. A parameterized table runs each
 * refused access against {1, 2, 3} and then checks that the array is unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "afxcoll.h"
#include "afxtempl.h"

namespace {

using duvrak::test::PrintTo;

// Reads through operator[] from 0 to GetSize() - 1, so an empty array gives an empty vector.
std::vector<int> contents(const CArray<int, int>& array) {
  std::vector<int> values;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) values.push_back(array[i]);
  return values;
}

// Returns the same array so a call can be filled and used in one expression.
CArray<int, int>& fill(CArray<int, int>& array, std::initializer_list<int> values) {
  for (const int value : values) array.Add(value);
  return array;
}

// Every access outside the array throws the framework's invalid-argument exception.
struct BadAccess {
  const char* name;
  std::function<void(CArray<int, int>&)> access;
};

class CArrayBadAccess : public ::testing::TestWithParam<BadAccess> {};

TEST_P(CArrayBadAccess, ThrowsInvalidArgument) {
  CArray<int, int> array;
  fill(array, {1, 2, 3});
  try {
    GetParam().access(array);
    FAIL() << "no exception";
  } catch (CException* e) {
    EXPECT_NE(dynamic_cast<CInvalidArgException*>(e), nullptr);
    e->Delete();
  }
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3})) << "a refused access changes nothing";
}

// {1, 2, 3} has valid indexes 0 to 2, so 3 is the first index past the end. RemoveAt(1, 3) would
// need indexes 1 to 3. InsertAt refuses a zero count, while RemoveAt(0, 0) is accepted. Append
// refuses the array itself, while InsertAt with itself and Copy of itself are accepted.
const BadAccess kBadAccesses[] = {
    {"GetAtPastEnd", [](CArray<int, int>& a) { a.GetAt(3); }},
    {"GetAtNegative", [](CArray<int, int>& a) { a.GetAt(-1); }},
    {"SubscriptPastEnd", [](CArray<int, int>& a) { a[3] = 0; }},
    {"ConstSubscriptPastEnd", [](CArray<int, int>& a) { std::as_const(a)[5]; }},
    {"SetAtPastEnd", [](CArray<int, int>& a) { a.SetAt(3, 9); }},
    {"ElementAtNegative", [](CArray<int, int>& a) { a.ElementAt(-2); }},
    {"RemoveAtPastEnd", [](CArray<int, int>& a) { a.RemoveAt(3); }},
    {"RemoveAtTooMany", [](CArray<int, int>& a) { a.RemoveAt(1, 3); }},
    {"RemoveAtNegativeCount", [](CArray<int, int>& a) { a.RemoveAt(0, -1); }},
    {"InsertAtNegative", [](CArray<int, int>& a) { a.InsertAt(-1, 9); }},
    {"InsertAtZeroCount", [](CArray<int, int>& a) { a.InsertAt(0, 9, 0); }},
    {"SetAtGrowNegative", [](CArray<int, int>& a) { a.SetAtGrow(-1, 9); }},
    {"SetSizeNegative", [](CArray<int, int>& a) { a.SetSize(-1); }},
    {"AppendItself", [](CArray<int, int>& a) { a.Append(a); }},
};

INSTANTIATE_TEST_SUITE_P(Accesses, CArrayBadAccess, ::testing::ValuesIn(kBadAccesses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CArray, TryCatchMacrosCatchTheFrameworkException) {
  CArray<int, int> array;
  bool caught = false;
  // GetAt(0) on an empty array raises, and the CATCH macro matches it. With the macros, the
  // exception is deleted at END_CATCH.
  TRY { array.GetAt(0); }
  CATCH(CInvalidArgException, e) { caught = true; }
  END_CATCH
  EXPECT_TRUE(caught);
}

TEST(CArray, AddGrowsAndReturnsIndexes) {
  CArray<int, int> array;
  EXPECT_TRUE(array.IsEmpty());
  // An empty array holds no storage, and its upper bound is size - 1 = -1.
  EXPECT_EQ(array.GetData(), nullptr);
  EXPECT_EQ(array.GetUpperBound(), -1);
  // Add returns the new element's index. After 10000 adds, element 1234 holds 1234 * 2 = 2468.
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(array.Add(i * 2), i);
  EXPECT_EQ(array.GetSize(), 10000);
  EXPECT_EQ(array.GetCount(), 10000);
  EXPECT_EQ(array.GetUpperBound(), 9999);
  EXPECT_EQ(array.GetData()[1234], 2468);
}

TEST(CArray, SetSizeValueInitialisesAndShrinks) {
  CArray<int, int> array;
  fill(array, {7, 8});
  // The second argument is the grow-by step. The two new slots are value-initialised to 0.
  array.SetSize(4, 16);
  EXPECT_EQ(contents(array), (std::vector<int>{7, 8, 0, 0}));
  array.SetSize(1);
  EXPECT_EQ(contents(array), (std::vector<int>{7}));
  // Shrinking keeps the leading elements. Size 0 frees the storage, so GetData is null again.
  array.SetSize(0);
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(array.GetData(), nullptr);
}

TEST(CArray, SetAtGrowFillsTheGap) {
  CArray<int, int> array;
  array.Add(1);
  // Index 3 on a one-element array grows it to four, filling indexes 1 and 2 with 0. An index
  // inside the array only overwrites.
  array.SetAtGrow(3, 4);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 0, 0, 4}));
  array.SetAtGrow(0, 5);
  EXPECT_EQ(contents(array), (std::vector<int>{5, 0, 0, 4}));
}

TEST(CArray, InsertAtAndRemoveAt) {
  CArray<int, int> array;
  fill(array, {1, 2, 3});
  // Inserts two copies of 9 before index 1, shifting 2 and 3 to indexes 3 and 4.
  array.InsertAt(1, 9, 2);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 9, 9, 2, 3}));
  array.InsertAt(7, 5);  // past the end: the gap is filled
  EXPECT_EQ(contents(array), (std::vector<int>{1, 9, 9, 2, 3, 0, 0, 5}));
  array.RemoveAt(1, 2);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 0, 0, 5}));
  array.RemoveAt(5);
  // A zero count removes nothing, which makes it the one zero-count call that is accepted.
  array.RemoveAt(0, 0);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 0, 0}));
}

TEST(CArray, InsertArrayAtPosition) {
  CArray<int, int> array;
  CArray<int, int> other;
  fill(array, {1, 4});
  fill(other, {2, 3});
  array.InsertAt(1, &other);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 4}));
  // The array is inserted into itself at 0. The source is read as it was before the insert, so the
  // result is the four elements twice.
  array.InsertAt(0, &array);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(CArray, AddOfAnOwnElementSurvivesGrowth) {
  CStringArray array;
  array.Add(L"primo");
  // array[0] refers into storage that Add may reallocate. The copies stay correct across 100
  // growths.
  for (int i = 0; i < 100; ++i) array.Add(array[0]);
  EXPECT_EQ(array.GetSize(), 101);
  EXPECT_STREQ(array[100], L"primo");
  // Inserts three copies of element 50 at the front, so index 2 is one of them.
  array.InsertAt(0, array[50], 3);
  EXPECT_STREQ(array[2], L"primo");
}

TEST(CArray, AppendAndCopy) {
  CArray<int, int> array;
  CArray<int, int> other;
  fill(array, {1});
  fill(other, {2, 3});
  // Append returns the index of its first appended element, 1, because the array already held one.
  EXPECT_EQ(array.Append(other), 1);
  EXPECT_EQ(contents(array), (std::vector<int>{1, 2, 3}));
  other.Copy(array);
  EXPECT_EQ(contents(other), (std::vector<int>{1, 2, 3}));
  other.Copy(other);
  EXPECT_EQ(contents(other), (std::vector<int>{1, 2, 3}));
}

// A record appended by copy and read by index, as the program's own arrays hold them.
struct Record {
  CString name;
  LONG code = 0;
};

TEST(CArray, RecordsByNonConstReference) {
  // The second template argument is Record&. Add still stores a copy, so renaming record
  // afterwards leaves element 0 as it was.
  CArray<Record, Record&> records;
  Record record;
  record.name = L"AutoCAD 2012";
  record.code = 18;
  records.Add(record);
  record.name = L"altro";
  EXPECT_STREQ(records[0].name, L"AutoCAD 2012");
  // ElementAt returns a reference into the array, so assigning through it changes the stored code.
  records.ElementAt(0).code = 19;
  EXPECT_EQ(records.GetAt(0).code, 19);
  EXPECT_THROW(records.GetAt(1), CInvalidArgException*);
}

TEST(CStringArray, HoldsStringsByValue) {
  CStringArray names;
  names.Add(L"uno");
  names.Add(CString(L"due"));
  // SetAt replaces index 0. InsertAt(1, ...) pushes "due" from index 1 to index 2.
  names.SetAt(0, L"zero");
  names.InsertAt(1, L"mezzo");
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_STREQ(names[0], L"zero");
  EXPECT_STREQ(names[1], L"mezzo");
  EXPECT_STREQ(names.GetAt(2), L"due");
  names.RemoveAll();
  EXPECT_TRUE(names.IsEmpty());
}

TEST(CPtrArray, HoldsPointersWithoutOwningThem) {
  int first = 1;
  int second = 2;
  CPtrArray pointers;
  pointers.Add(&first);
  pointers.Add(&second);
  // Removing index 0 shifts the second pointer down to index 0.
  pointers.RemoveAt(0);
  EXPECT_EQ(pointers[0], &second);
  EXPECT_EQ(first, 1) << "removing a pointer leaves its object alone";
  CDWordArray words;
  // CDWordArray keeps the full unsigned 32-bit value.
  words.Add(0xFFFFFFFFu);
  EXPECT_EQ(words[0], 0xFFFFFFFFu);
}

}  // namespace
