// Xdata, extension dictionaries, persistent reactors, and Xrecords that keep lists of ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DbTestSupport.h"
#include "acutads.h"
#include "adscodes.h"
#include "dbdict.h"
#include "dbxrecrd.h"
#include "duvrak/ResultBufferValue.h"

namespace duvrak::dbtest {
namespace {

using duvrak::test::PrintTo;
using duvrak::ResbufChain;

// The chain as "code:text" items, for comparisons.
std::vector<std::wstring> describe(const resbuf* chain) {
  // Each item becomes "code:value", for example 1070 with 3 gives "1070:3". A real value is
  // formatted by to_wstring, so 2.5 gives "2.500000". Kinds that are not listed in the switch,
  // such as binary chunks, give "?".
  std::vector<std::wstring> items;
  for (; chain != nullptr; chain = chain->rbnext) {
    std::wstring value;
    // Codes that resbufValueKind does not know become None and fall to the "?" branch.
    switch (duvrak::resbufValueKind(chain->restype).value_or(duvrak::ResbufValueKind::None)) {
      case duvrak::ResbufValueKind::String: value = chain->resval.rstring; break;
      case duvrak::ResbufValueKind::Short: value = std::to_wstring(chain->resval.rint); break;
      case duvrak::ResbufValueKind::Long: value = std::to_wstring(chain->resval.rlong); break;
      case duvrak::ResbufValueKind::Real: value = std::to_wstring(chain->resval.rreal); break;
      default: value = L"?";
    }
    items.push_back(std::to_wstring(chain->restype) + L":" + value);
  }
  return items;
}

class XDataTest : public DatabaseTest {
 protected:
  // Both application names are registered before any xdata is set, since setXData refuses a group
  // whose name is not registered.
  XDataTest() {
    EXPECT_EQ(acdbRegApp(L"ZONA"), RTNORM);
    EXPECT_EQ(acdbRegApp(L"ALTRA"), RTNORM);
    entity = addPlain();
  }

  Acad::ErrorStatus set(const ResbufChain& chain) {
    // The temporary Opened closes the entity at the end of this statement, after setXData has
    // returned.
    return openAs<AcDbEntity>(entity, AcDb::kForWrite)->setXData(chain.get());
  }
  std::vector<std::wstring> get(const ACHAR* app) {
    // xData returns a new chain. ResbufChain owns it and frees it once describe has copied the
    // items out.
    ResbufChain chain(openAs<AcDbEntity>(entity, AcDb::kForRead)->xData(app));
    return describe(chain.get());
  }

  AcDbObjectId entity;
};

// setXData replaces only the groups that the chain names. The second call names only ZONA, so
// ALTRA's group is left untouched.
TEST_F(XDataTest, EachApplicationsGroupIsReplacedOnItsOwn) {
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A1", 1070, 3, 1001, L"ALTRA", 1071, 9, RTNONE))),
            Acad::eOk);
  // The lowercase "zona" finds the group, while its 1001 item keeps the spelling "ZONA".
  EXPECT_EQ(get(L"zona"), (std::vector<std::wstring>{L"1001:ZONA", L"1000:A1", L"1070:3"}));

  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"B2", RTNONE))), Acad::eOk);
  EXPECT_EQ(get(L"ZONA"), (std::vector<std::wstring>{L"1001:ZONA", L"1000:B2"}));
  EXPECT_EQ(get(L"ALTRA"), (std::vector<std::wstring>{L"1001:ALTRA", L"1071:9"}));
  // A null application name returns every group, in order.
  EXPECT_EQ(get(nullptr), (std::vector<std::wstring>{L"1001:ZONA", L"1000:B2", L"1001:ALTRA", L"1071:9"}));
}

TEST_F(XDataTest, AChainOfOnlyTheApplicationRemovesItsGroup) {
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A1", 1001, L"ALTRA", 1000, L"X", RTNONE))), Acad::eOk);
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", RTNONE))), Acad::eOk);
  EXPECT_TRUE(get(L"ZONA").empty());
  EXPECT_EQ(get(L"ALTRA").size(), 2u);
  // Removing what is not there changes nothing.
  EXPECT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", RTNONE))), Acad::eOk);
}

// A case that must be refused: a name for the test, a function that builds a new chain each time
// it is called, and the status expected.
struct RefusedChain {
  const char* name;
  ResbufChain (*build)();
  Acad::ErrorStatus expected;
};

class XDataRefusalTest : public XDataTest, public ::testing::WithParamInterface<RefusedChain> {};

TEST_P(XDataRefusalTest, LeavesTheXDataAsItWas) {
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A1", RTNONE))), Acad::eOk);
  EXPECT_EQ(set(GetParam().build()), GetParam().expected);
  // Each refusal leaves the xdata set just before exactly as it was.
  EXPECT_EQ(get(L"ZONA"), (std::vector<std::wstring>{L"1001:ZONA", L"1000:A1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Chains, XDataRefusalTest,
    ::testing::Values(
        RefusedChain{"UnregisteredApplication",
                     [] { return ResbufChain(acutBuildList(1001, L"ZONA", 1001, L"IGNOTA", 1000, L"x", RTNONE)); },
                     Acad::eRegappIdNotFound},
        RefusedChain{"NoApplicationFirst", [] { return ResbufChain(acutBuildList(1000, L"x", RTNONE)); },
                     Acad::eInvalidResBuf},
        RefusedChain{"NotAnXDataCode", [] { return ResbufChain(acutBuildList(1001, L"ZONA", 8, L"0", RTNONE)); },
                     Acad::eInvalidResBuf},
        RefusedChain{"TooLarge",
                     [] {
                       // 80 strings of 250 characters make 20000 characters, well above the
                       // 16383-byte limit used in the size test.
                       const std::wstring text(250, L'x');
                       resbuf* head = acutBuildList(1001, L"ZONA", RTNONE);
                       resbuf* tail = head;
                       for (int i = 0; i < 80; ++i) {
                         tail->rbnext = acutBuildList(1000, text.c_str(), RTNONE);
                         tail = tail->rbnext;
                       }
                       return ResbufChain(head);
                     },
                     Acad::eXdataSizeExceeded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XDataTest, ACopyOfTheObjectCarriesItsXData) {
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A1", RTNONE))), Acad::eOk);
  // cloneData gives a copy that is outside any database, holding the xdata of that moment. The
  // later change to the original does not reach it.
  std::unique_ptr<AcDbObject> copy = openAs<AcDbEntity>(entity, AcDb::kForRead)->cloneData();
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"B2", RTNONE))), Acad::eOk);
  ResbufChain copied(copy->xData(L"ZONA"));
  EXPECT_EQ(describe(copied.get()), (std::vector<std::wstring>{L"1001:ZONA", L"1000:A1"}));
  EXPECT_TRUE(copy->objectId().isNull());
}

// Whether two items have the same code and value; a value that is neither a string nor a chunk
// of bytes is compared byte for byte (the sign of a zero, the bits of a NaN).
bool sameItem(const resbuf& a, const resbuf& b) {
  // Strings are compared by content; two null strings match, while null against non-null does not.
  // Binary chunks are compared by clen bytes. Any other value is compared over the whole resval
  // union, so -0.0 differs from 0.0 and a NaN matches only the same bits.
  if (a.restype != b.restype) return false;
  switch (duvrak::resbufValueKind(a.restype).value_or(duvrak::ResbufValueKind::None)) {
    case duvrak::ResbufValueKind::String:
      if (a.resval.rstring == nullptr || b.resval.rstring == nullptr) return a.resval.rstring == b.resval.rstring;
      return std::wstring(a.resval.rstring) == b.resval.rstring;
    case duvrak::ResbufValueKind::Binary:
      return std::string(a.resval.rbinary.buf, a.resval.rbinary.clen) ==
             std::string(b.resval.rbinary.buf, b.resval.rbinary.clen);
    default: return std::memcmp(&a.resval, &b.resval, sizeof a.resval) == 0;
  }
}

TEST_F(XDataTest, EveryValueComesBackAsItWasGiven) {
  // Characters that take one to five bytes each where they are kept, and characters that are no
  // Unicode at all.
  const std::wstring wide{L'a',
                          L'\x7f',
                          L'\x80',
                          L'\u00e8',
                          L'\u3fff',
                          L'\u4000',
                          L'\uffff',
                          static_cast<wchar_t>(0x1F5FA),
                          static_cast<wchar_t>(0x7FFFFFFF),
                          static_cast<wchar_t>(-1)};
  const std::wstring longText(300, L'z');
  const ads_point point = {1.5, -2.25, 1e300};
  // The chain also covers the empty string, brackets, a handle, a point with 1e300, negative zero,
  // NaN, 1e-300 and the lowest 16-bit and 32-bit integers.
  ResbufChain given(acutBuildList(1001, L"ZONA", 1000, L"", 1000, wide.c_str(), 1000, longText.c_str(), 1002, L"{",
                                  1003, L"0", 1005, L"1A", 1010, point, 1040, -0.0, 1041,
                                  std::numeric_limits<double>::quiet_NaN(), 1042, 1e-300, 1070, -32768, 1071,
                                  std::numeric_limits<std::int32_t>::min(), 1002, L"}", RTNONE));
  ASSERT_NE(given, nullptr);
  resbuf* tail = given.get();
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  // A string item without a string, chunks of bytes with and without bytes, and a code of the
  // Xdata range with no value of its own, which keeps whatever its value holds.
  const char bytes[] = {0, '\xff', '\x80', 0x7f, 'x'};
  tail = tail->rbnext = acutNewRb(1000);
  tail = tail->rbnext = acutNewRb(1004);
  // The five bytes include a zero and 0xff, so all of them come back only if the chunk is kept by
  // its length.
  tail->resval.rbinary = {static_cast<short>(sizeof bytes), static_cast<char*>(std::malloc(sizeof bytes))};
  std::memcpy(tail->resval.rbinary.buf, bytes, sizeof bytes);
  tail = tail->rbnext = acutNewRb(1004);
  tail = tail->rbnext = acutNewRb(1020);
  // 7 is placed in the value so that a code with no value kind of its own shows whether its bytes
  // survive.
  tail->resval.rlong = 7;

  ASSERT_EQ(set(given), Acad::eOk);
  const ResbufChain read(openAs<AcDbEntity>(entity, AcDb::kForRead)->xData(nullptr));
  const resbuf* a = given.get();
  const resbuf* b = read.get();
  // Both chains are walked in step; afterwards both must be null, so that neither chain is longer
  // than the other.
  for (int index = 0; a != nullptr && b != nullptr; ++index, a = a->rbnext, b = b->rbnext) {
    EXPECT_TRUE(sameItem(*a, *b)) << "item " << index << ", code " << a->restype;
  }
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}

TEST_F(XDataTest, AReplacedGroupKeepsItsPlaceAndItsNamesSpelling) {
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A", 1001, L"ALTRA", 1000, L"B", RTNONE))), Acad::eOk);
  // A group that is replaced keeps its place ahead of ALTRA and keeps the spelling "ZONA", even
  // though the chain wrote "zona".
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"zona", 1000, L"C", RTNONE))), Acad::eOk);
  EXPECT_EQ(get(nullptr), (std::vector<std::wstring>{L"1001:ZONA", L"1000:C", L"1001:ALTRA", L"1000:B"}));

  // Removed and given again in one chain: the group comes last, named as the chain names it.
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1001, L"zona", 1000, L"D", RTNONE))), Acad::eOk);
  EXPECT_EQ(get(nullptr), (std::vector<std::wstring>{L"1001:ALTRA", L"1000:B", L"1001:zona", L"1000:D"}));

  // Named twice in one chain: the later items stay.
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ALTRA", 1000, L"X", 1001, L"Altra", 1070, 5, RTNONE))), Acad::eOk);
  // The later items replace "X", and the name keeps the spelling ALTRA.
  EXPECT_EQ(get(L"altra"), (std::vector<std::wstring>{L"1001:ALTRA", L"1070:5"}));

  // Naming both applications with no items removes both groups, and xData(nullptr) then returns
  // null.
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ALTRA", 1001, L"ZONA", RTNONE))), Acad::eOk);
  EXPECT_EQ(openAs<AcDbEntity>(entity, AcDb::kForRead)->xData(nullptr), nullptr);
}

TEST_F(XDataTest, TheSizeLimitCountsWhatTheGroupsTakeInADrawingFile) {
  // 1001 "ZONA" takes 8 bytes, a 1000 string 4 and its characters: 16383 in all.
  const std::wstring text(16383 - 8 - 4, L'\u00e8');
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, text.c_str(), RTNONE))), Acad::eOk);
  // The refused ALTRA group leaves ZONA's group in full, as the next check shows.
  EXPECT_EQ(set(ResbufChain(acutBuildList(1001, L"ALTRA", 1070, 1, RTNONE))), Acad::eXdataSizeExceeded);
  EXPECT_EQ(get(nullptr), (std::vector<std::wstring>{L"1001:ZONA", L"1000:" + text}));
  // The group replaced by a shorter one leaves room for the other.
  ASSERT_EQ(set(ResbufChain(acutBuildList(1001, L"ZONA", 1000, L"A", 1001, L"ALTRA", 1070, 1, RTNONE))), Acad::eOk);
  EXPECT_EQ(get(nullptr), (std::vector<std::wstring>{L"1001:ZONA", L"1000:A", L"1001:ALTRA", L"1070:1"}));
}

using ExtensionDictionaryTest = DatabaseTest;

TEST_F(ExtensionDictionaryTest, IsMadeOnceOwnedByTheObjectAndNeedsAWriteOpen) {
  const AcDbObjectId id = addPlain();
  EXPECT_TRUE(openAs<AcDbEntity>(id, AcDb::kForRead)->extensionDictionary().isNull());
  // Creating the dictionary through a read open is refused with eNotOpenForWrite, and nothing is
  // created.
  EXPECT_EQ(openAs<AcDbEntity>(id, AcDb::kForRead)->createExtensionDictionary(), Acad::eNotOpenForWrite);
  AcDbObjectId dictionaryId;
  {
    auto entity = openAs<AcDbEntity>(id, AcDb::kForWrite);
    ASSERT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    // A second create returns eAlreadyInDb and keeps the dictionary made first.
    EXPECT_EQ(entity->createExtensionDictionary(), Acad::eAlreadyInDb);
    dictionaryId = entity->extensionDictionary();
  }
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
  EXPECT_EQ(dictionary->ownerId(), id);
  EXPECT_EQ(dictionary->numEntries(), 0u);
  PlainEntity fresh;
  // An entity outside any database cannot get a dictionary, so eNoDatabase is returned.
  EXPECT_EQ(fresh.createExtensionDictionary(), Acad::eNoDatabase);
}

TEST_F(ExtensionDictionaryTest, IdListsInXrecordsComeBackAsTheSameIds) {
  const AcDbObjectId owner = addPlain();
  const std::vector<AcDbObjectId> members = {addPlain(1), addPlain(2), addPlain(3)};
  {
    auto entity = openAs<AcDbEntity>(owner, AcDb::kForWrite);
    ASSERT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    auto dictionary = openAs<AcDbDictionary>(entity->extensionDictionary(), AcDb::kForWrite);
    auto xrecord = std::make_unique<AcDbXrecord>();
    // A leading code 90 count comes first, followed by one code 330 item per member, each holding
    // the ads name that acdbGetAdsName gives for it.
    resbuf* head = acutBuildList(90, static_cast<int>(members.size()), RTNONE);
    resbuf* tail = head;
    for (const AcDbObjectId& member : members) {
      ads_name name;
      ASSERT_EQ(acdbGetAdsName(name, member), Acad::eOk);
      tail->rbnext = acutBuildList(330, name, RTNONE);
      tail = tail->rbnext;
    }
    // The chain is freed right after this call, and the read-back below shows that the xrecord
    // keeps its own copy of the data.
    ASSERT_EQ(xrecord->setFromRbChain(*head), Acad::eOk);
    acutRelRb(head);
    AcDbObjectId xrecordId;
    ASSERT_EQ(dictionary->setAt(L"Zavotrek_Entities", xrecord.get(), xrecordId), Acad::eOk);
    xrecord.release()->close();
  }

  auto entity = openAs<AcDbEntity>(owner, AcDb::kForRead);
  auto dictionary = openAs<AcDbDictionary>(entity->extensionDictionary(), AcDb::kForRead);
  AcDbObject* object = nullptr;
  // The lowercase key finds the entry stored as "Zavotrek_Entities", so dictionary keys are
  // matched without regard to case.
  ASSERT_EQ(dictionary->getAt(L"zavotrek_entities", object, AcDb::kForRead), Acad::eOk);
  Opened<AcDbXrecord> xrecord(AcDbXrecord::cast(object));
  ASSERT_NE(xrecord, nullptr);
  resbuf* chain = nullptr;
  ASSERT_EQ(xrecord->rbChain(chain), Acad::eOk);
  ResbufChain owned(chain);
  ASSERT_EQ(chain->restype, 90);
  // The count stored as an int is read back through rlong, the field that code 90 uses.
  EXPECT_EQ(chain->resval.rlong, 3);
  std::vector<AcDbObjectId> read;
  for (const resbuf* item = chain->rbnext; item != nullptr; item = item->rbnext) {
    EXPECT_EQ(item->restype, 330);
    AcDbObjectId id;
    // Each ads name maps back to the id it came from, in the order it was stored.
    EXPECT_EQ(acdbGetObjectId(id, item->resval.rlname), Acad::eOk);
    read.push_back(id);
  }
  EXPECT_EQ(read, members);

  // The iterator reads the same items.
  std::unique_ptr<AcDbXrecordIterator> iterator(xrecord->newIterator());
  std::vector<int> types;
  for (iterator->start(); !iterator->done(); iterator->next()) {
    types.push_back(iterator->curRestype());
  }
  // The iterator gives the count item's code, then one 330 for each of the three members.
  EXPECT_EQ(types, (std::vector<int>{90, 330, 330, 330}));
}

TEST_F(ExtensionDictionaryTest, XrecordDataIsReplacedWholeAndBadNamesAreRefused) {
  AcDbXrecord xrecord;
  ResbufChain first(acutBuildList(1, L"uno", 40, 2.5, RTNONE));
  ASSERT_EQ(xrecord.setFromRbChain(*first), Acad::eOk);
  ResbufChain second(acutBuildList(70, 4, RTNONE));
  // The second setFromRbChain replaces the whole list, so "uno" and 2.5 are gone.
  ASSERT_EQ(xrecord.setFromRbChain(*second), Acad::eOk);
  resbuf* chain = nullptr;
  ASSERT_EQ(xrecord.rbChain(chain), Acad::eOk);
  ResbufChain read(chain);
  EXPECT_EQ(describe(chain), (std::vector<std::wstring>{L"70:4"}));

  // An ads name that matches no object is refused with eInvalidAdsName, and the data set before is
  // left in place.
  ads_name madeUp = {12345, 678};
  ResbufChain bad(acutBuildList(330, madeUp, RTNONE));
  EXPECT_EQ(xrecord.setFromRbChain(*bad), Acad::eInvalidAdsName);
  ASSERT_EQ(xrecord.rbChain(chain), Acad::eOk);
  ResbufChain unchanged(chain);
  EXPECT_EQ(describe(chain), (std::vector<std::wstring>{L"70:4"}));
}

TEST_F(ExtensionDictionaryTest, PersistentReactorsAreKeptOnceEach) {
  const AcDbObjectId boundary = addPlain();
  const AcDbObjectId hatch = addPlain();
  {
    auto entity = openAs<AcDbEntity>(boundary, AcDb::kForWrite);
    entity->addPersistentReactor(hatch);
    // Adding the same reactor twice keeps a single entry, as the length of 1 shows.
    entity->addPersistentReactor(hatch);
  }
  AcDbObjectIdArray reactors;
  ASSERT_EQ(openAs<AcDbEntity>(boundary, AcDb::kForRead)->getPersistentReactors(reactors), Acad::eOk);
  ASSERT_EQ(reactors.length(), 1);
  EXPECT_EQ(reactors[0], hatch);
  auto entity = openAs<AcDbEntity>(boundary, AcDb::kForWrite);
  EXPECT_EQ(entity->removePersistentReactor(hatch), Acad::eOk);
  // The first removal takes the only entry, so a second removal finds nothing and returns
  // eKeyNotFound.
  EXPECT_EQ(entity->removePersistentReactor(hatch), Acad::eKeyNotFound);
  EXPECT_FALSE(entity->hasPersistentReactor(hatch));
}

}  // namespace
}  // namespace duvrak::dbtest
