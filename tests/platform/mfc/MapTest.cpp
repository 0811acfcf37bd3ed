/*
 * Exercises the class library's hash maps: the CMap template with int, CString and narrow-string
 * keys, and the typed maps from strings, words and pointers. The tests cover insertion by SetAt
 * and by subscript, Lookup and PLookup, RemoveKey, iteration by POSITION and by pair pointer, hash
 * table sizing and HashKey. The iterate helper copies every pair into a std::map. The tests then
 * compare contents without relying on the map's visiting order, and a pair reached twice fails the
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "afxcoll.h"
#include "afxtempl.h"

namespace {

// Every pair of an int map, read through POSITION iteration; fails on a pair seen twice.
std::map<int, int> iterate(const CMap<int, int, int, int>& map) {
  std::map<int, int> seen;
  // GetNextAssoc moves position on to the next pair and sets it to null after the last one, which
  // ends this loop.
  POSITION position = map.GetStartPosition();
  while (position != nullptr) {
    int key = 0;
    int value = 0;
    map.GetNextAssoc(position, key, value);
    EXPECT_TRUE(seen.emplace(key, value).second) << "a pair visited twice";
  }
  return seen;
}

TEST(CMap, LookupSetAtAndSubscript) {
  CMap<int, int, double, double> map;
  EXPECT_TRUE(map.IsEmpty());
  double value = -1;
  EXPECT_FALSE(map.Lookup(1, value));
  EXPECT_EQ(value, -1) << "a failed lookup leaves the value alone";
  map.SetAt(1, 1.5);
  map[2] = 2.5;
  // Key 1 is already present, so SetAt replaces 1.5 with 3.0 and the count stays at 2.
  map.SetAt(1, 3.0);
  EXPECT_EQ(map.GetCount(), 2);
  ASSERT_TRUE(map.Lookup(1, value));
  EXPECT_EQ(value, 3.0);
  // Subscripting the absent key 7 inserts it, so the count rises from 2 to 3.
  EXPECT_EQ(map[7], 0.0) << "a new key's value is value-initialised";
  EXPECT_EQ(map.GetCount(), 3);
}

TEST(CMap, IterationVisitsEachPairOnce) {
  CMap<int, int, int, int> map;
  // Keys 0, 7, 14 … 6993 hold 0 … 999, so key == value * 7 checks that each pair came back intact.
  for (int i = 0; i < 1000; ++i) map[i * 7] = i;
  const auto seen = iterate(map);
  ASSERT_EQ(seen.size(), 1000u);
  for (const auto& [key, value] : seen) EXPECT_EQ(key, value * 7);
}

TEST(CMap, EmptyMapHasNoStartPosition) {
  CMapStringToString map;
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  map[L"a"] = L"b";
  map.RemoveAll();
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  EXPECT_TRUE(map.IsEmpty());
}

TEST(CMap, RemoveKey) {
  CMap<int, int, int, int> map;
  for (int i = 0; i < 100; ++i) map[i] = i;
  // Removes the 50 even keys; the second removal of 0 and the removal of the never-inserted 1000
  // both report false.
  for (int i = 0; i < 100; i += 2) EXPECT_TRUE(map.RemoveKey(i));
  EXPECT_FALSE(map.RemoveKey(0));
  EXPECT_FALSE(map.RemoveKey(1000));
  EXPECT_EQ(map.GetCount(), 50);
  // After removal, iteration must reach exactly the 50 odd keys, with none lost or repeated.
  const auto seen = iterate(map);
  ASSERT_EQ(seen.size(), 50u);
  for (const auto& entry : seen) EXPECT_EQ(entry.first % 2, 1);
}

TEST(CMap, CStringKeysAreLookedUpByTextWithCase) {
  CMap<CString, LPCWSTR, int, int> zones;
  zones[L"A1"] = 1;
  zones.SetAt(CString(L"B2"), 2);
  int value = 0;
  EXPECT_TRUE(zones.Lookup(CString(L"A") + L"1", value));
  EXPECT_EQ(value, 1);
  // The same text in lower case is a different key.
  EXPECT_FALSE(zones.Lookup(L"a1", value)) << "keys are compared exactly, case included";
  zones[L"B2"] = 3;
  EXPECT_EQ(zones.GetCount(), 2) << "a key given again replaces the value";
  EXPECT_TRUE(zones.RemoveKey(L"A1"));
  EXPECT_EQ(zones.PLookup(L"A1"), nullptr);
  ASSERT_NE(zones.PLookup(L"B2"), nullptr);
  EXPECT_EQ(zones.PLookup(L"B2")->value, 3);
}

TEST(CMap, ConstCStringReferenceAndNarrowKeys) {
  CMap<CString, const CString&, int, int> byReference;
  byReference[CString(L"città")] = 5;
  int value = 0;
  EXPECT_TRUE(byReference.Lookup(CString(L"città"), value));
  EXPECT_EQ(value, 5);

  // Narrow CStringA keys with const char* arguments, also matched with case, so "descr" misses
  // "DESCR".
  CMap<CStringA, const char*, int, int> fields;
  fields["ZONA"] = 0;
  fields["DESCR"] = 1;
  EXPECT_TRUE(fields.Lookup("DESCR", value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(fields.Lookup("descr", value));
}

TEST(CMap, GrowsSoLookupsStayCheap) {
  CMapStringToPtr map;
  static int marker;
  CString key;
  for (int i = 0; i < 100000; ++i) {
    key.Format(L"Z%d", i);
    map[key] = &marker;
  }
  EXPECT_EQ(map.GetCount(), 100000);
  // With 100000 keys the table has at least 100000 buckets, about one key per bucket.
  EXPECT_GE(map.GetHashTableSize(), 100000u) << "the table grows with its contents";
  void* found = nullptr;
  EXPECT_TRUE(map.Lookup(L"Z99999", found));
  EXPECT_EQ(found, &marker);
  // The loop stopped at Z99999, so Z100000 was never inserted.
  EXPECT_FALSE(map.Lookup(L"Z100000", found));
}

TEST(CMap, InitHashTableSetsBucketsAndKeepsPairs) {
  CMapWordToPtr map;
  map.InitHashTable(101);
  EXPECT_EQ(map.GetHashTableSize(), 101u);
  static int a;
  static int b;
  map[1] = &a;
  map[2] = &b;
  // Resizing the table while it holds two pairs keeps both pairs reachable and the count at 2.
  map.InitHashTable(7);
  void* value = nullptr;
  EXPECT_TRUE(map.Lookup(2, value));
  EXPECT_EQ(value, &b);
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(CMapStringToString, IteratesKeysAndValues) {
  CMapStringToString descriptions(8);
  descriptions[L"A1"] = L"Residenziale";
  descriptions.SetAt(L"B2", L"Produttiva");
  descriptions.SetAt(L"A1", L"Residenziale estensiva");
  CString value;
  ASSERT_TRUE(descriptions.Lookup(L"A1", value));
  EXPECT_STREQ(value, L"Residenziale estensiva");
  std::map<std::wstring, std::wstring> seen;
  for (POSITION position = descriptions.GetStartPosition(); position != nullptr;) {
    CString key;
    descriptions.GetNextAssoc(position, key, value);
    seen[key.GetString()] = value.GetString();
  }
  EXPECT_EQ(seen, (std::map<std::wstring, std::wstring>{{L"A1", L"Residenziale estensiva"}, {L"B2", L"Produttiva"}}));
}

TEST(CMap, PairIterationReachesEveryPair) {
  CMapPtrToPtr map;
  int objects[50];
  for (int& object : objects) map[&object] = &object;
  int count = 0;
  // PGetFirstAssoc and PGetNextAssoc hand out the pairs themselves; each pointer was stored as its
  // own value, so key equals value.
  for (auto* pair = map.PGetFirstAssoc(); pair != nullptr; pair = map.PGetNextAssoc(pair)) {
    EXPECT_EQ(pair->key, pair->value);
    ++count;
  }
  EXPECT_EQ(count, 50);
}

TEST(CMap, GetNextAssocWithNullPositionThrows) {
  CMapStringToOb map;
  POSITION position = nullptr;
  CString key;
  CObject* value = nullptr;
  // A null position is refused with a thrown CInvalidArgException pointer, not read.
  EXPECT_THROW(map.GetNextAssoc(position, key, value), CInvalidArgException*);
}

TEST(HashKey, TextKeyHashesAlikeInEveryForm) {
  const CString key(L"ZV_A1");
  // Wide text hashes the same whether it is passed as a pointer, a CString or a const reference. A
  // map can therefore take either form of argument.
  EXPECT_EQ(HashKey<LPCWSTR>(L"ZV_A1"), HashKey<const CString&>(key));
  EXPECT_EQ(HashKey<CString>(key), HashKey<LPCWSTR>(key));
  EXPECT_EQ(HashKey<const char*>("ZV"), HashKey<const CStringA&>(CStringA("ZV")));
  EXPECT_NE(HashKey<WORD>(1), HashKey<WORD>(2)) << "small integers spread over the table";
}

}  // namespace
