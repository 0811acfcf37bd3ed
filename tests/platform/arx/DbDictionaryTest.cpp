// Dictionaries: look-ups and their statuses, replacement, removal, names without case, order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "acutmem.h"
#include "dbdict.h"
#include "dbxrecrd.h"

namespace duvrak::dbtest {
namespace {

// Each test gets a fresh dictionary of its own, stored in the fixture database's named-objects
// dictionary under one fixed name, so entries put by one test never reach another. dictionaryId is
// the only state that put and names share.
class DictionaryTest : public DatabaseTest {
 protected:
  DictionaryTest() {
    AcDbDictionary* namedObjects = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(namedObjects, AcDb::kForWrite), Acad::eOk);
    auto dictionary = std::make_unique<AcDbDictionary>();
    // On success setAt writes the new dictionary's id into dictionaryId, which every helper and
    // test opens afterwards.
    EXPECT_EQ(namedObjects->setAt(L"Zavotrek_dict", dictionary.get(), dictionaryId), Acad::eOk);
    // Once setAt has accepted the object, the database owns it, so the pointer is released rather
    // than deleted, and close() ends this open.
    dictionary.release()->close();
    namedObjects->close();
  }

  // Puts a new Xrecord under the name; its id.
  AcDbObjectId put(const ACHAR* name) {
    // Every call opens the dictionary for write again, so a test must not hold the dictionary open
    // while it calls put.
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
    auto xrecord = std::make_unique<AcDbXrecord>();
    AcDbObjectId id;
    // Under a name already present, with case ignored, setAt replaces the entry and erases the old
    // object, as SetAtReplacesTheEntryAndErasesTheOldOne shows.
    EXPECT_EQ(dictionary->setAt(name, xrecord.get(), id), Acad::eOk);
    // The database owns the xrecord after setAt, so it is released and closed, not deleted.
    xrecord.release()->close();
    return id;
  }

  // Gives the entry names in iteration order, each with the case it was stored with. It opens the
  // dictionary for read, so the tests drop their own open before calling it.
  std::vector<std::wstring> names() {
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
    // newIterator hands over a new iterator, which the unique_ptr deletes when names returns.
    std::unique_ptr<AcDbDictionaryIterator> iterator(dictionary->newIterator());
    std::vector<std::wstring> result;
    for (; !iterator->done(); iterator->next()) {
      result.emplace_back(iterator->name());
    }
    return result;
  }

  AcDbObjectId dictionaryId;
};

// A failed getAt must clear its out-pointer. Names match without case: "SCALA" and "scala" both
// find the entry put as "Scala", while nameAt gives back the case it was stored with.
TEST_F(DictionaryTest, MissingKeysGiveStatus22AndNamesMatchWithoutCase) {
  const AcDbObjectId scale = put(L"Scala");
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
  // A non-null starting value, so the nullptr check fails if getAt leaves the pointer untouched.
  AcDbObject* object = reinterpret_cast<AcDbObject*>(0x1);
  EXPECT_EQ(dictionary->getAt(L"Manca", object, AcDb::kForRead), Acad::eKeyNotFound);
  // Pins the number of the status as well as its name.
  EXPECT_EQ(static_cast<int>(Acad::eKeyNotFound), 22);
  EXPECT_EQ(object, nullptr);
  AcDbObjectId id;
  EXPECT_EQ(dictionary->getAt(L"SCALA", id), Acad::eOk);
  EXPECT_EQ(id, scale);
  EXPECT_TRUE(dictionary->has(L"scala"));
  EXPECT_TRUE(dictionary->has(scale));
  ACHAR* name = nullptr;
  ASSERT_EQ(dictionary->nameAt(scale, name), Acad::eOk);
  EXPECT_STREQ(name, L"Scala");
  // nameAt hands over a copy of the name, which the caller frees with acutDelString.
  acutDelString(name);
}

TEST_F(DictionaryTest, SetAtReplacesTheEntryAndErasesTheOldOne) {
  const AcDbObjectId first = put(L"Scala");
  // "SCALA" folds to the same key as "Scala", so this put replaces the first entry instead of
  // adding a second one.
  const AcDbObjectId second = put(L"SCALA");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
  AcDbObjectId id;
  ASSERT_EQ(dictionary->getAt(L"scala", id), Acad::eOk);
  EXPECT_EQ(id, second);
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_EQ(openAs<AcDbXrecord>(second, AcDb::kForRead)->ownerId(), dictionaryId);
}

// remove gives back the id it took out but does not erase the object; the object stays alive with
// a null owner. A second remove under the same name finds nothing.
TEST_F(DictionaryTest, RemoveKeepsTheObjectWithoutOwner) {
  const AcDbObjectId id = put(L"Scala");
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
  AcDbObjectId removed;
  EXPECT_EQ(dictionary->remove(L"scala", removed), Acad::eOk);
  EXPECT_EQ(removed, id);
  EXPECT_EQ(dictionary->remove(L"scala"), Acad::eKeyNotFound);
  EXPECT_EQ(dictionary->numEntries(), 0u);
  EXPECT_FALSE(id.isErased());
  EXPECT_TRUE(openAs<AcDbXrecord>(id, AcDb::kForRead)->ownerId().isNull());
}

TEST_F(DictionaryTest, ErasedEntriesCountAsAbsent) {
  put(L"A");
  const AcDbObjectId gone = put(L"B");
  // The object is erased through its id, not through the dictionary, yet the entry drops out of
  // numEntries, has, getAt and iteration.
  erase(gone);
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_FALSE(dictionary->has(L"B"));
  AcDbObjectId id;
  EXPECT_EQ(dictionary->getAt(L"B", id), Acad::eKeyNotFound);
  // Drops this read open before names opens the dictionary again.
  dictionary.reset();
  EXPECT_EQ(names(), std::vector<std::wstring>{L"A"});
}

TEST_F(DictionaryTest, IteratesInNameOrderAndRenames) {
  put(L"beta");
  put(L"Alfa");
  put(L"gamma");
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alfa", L"beta", L"gamma"}));
  {
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
    // "ALFA" folds to the same key as the existing "Alfa", so the rename is refused. A missing old
    // name gives eKeyNotFound instead.
    EXPECT_EQ(dictionary->setName(L"gamma", L"ALFA"), Acad::eDuplicateKey);
    EXPECT_EQ(dictionary->setName(L"nessuno", L"x"), Acad::eKeyNotFound);
    EXPECT_EQ(dictionary->setName(L"gamma", L"Delta"), Acad::eOk);
  }
  // "Delta" sorts after "beta" although 'D' (0x44) comes before 'b' (0x62) as a code point, so the
  // order compares names with case folded.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alfa", L"beta", L"Delta"}));
}

// Case folding reaches beyond ASCII, so "CITTÀ" finds "Città". Accents stay, so "CITTA" finds the
// separate entry "citta".
TEST_F(DictionaryTest, NamesBeyondAsciiFoldAndKeepTheCaseTheyWereGiven) {
  const AcDbObjectId town = put(L"Citt\u00E0");
  const AcDbObjectId plain = put(L"citta");
  {
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
    AcDbObjectId id;
    ASSERT_EQ(dictionary->getAt(L"CITT\u00C0", id), Acad::eOk);
    EXPECT_EQ(id, town);
    ASSERT_EQ(dictionary->getAt(L"CITTA", id), Acad::eOk);
    EXPECT_EQ(id, plain);
    // The same object under another case of its name: the name changes, nothing is erased.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, town, AcDb::kForWrite), Acad::eOk);
    // The object is already in the dictionary under "Città", so setAt under a case variant keeps
    // the same id and erases nothing.
    EXPECT_EQ(dictionary->setAt(L"CITT\u00C0", object, id), Acad::eOk);
    object->close();
    EXPECT_EQ(id, town);
    EXPECT_FALSE(town.isErased());
    // A rename that changes only the case of a name is accepted for the same entry.
    EXPECT_EQ(dictionary->setName(L"citta", L"Citta"), Acad::eOk);
  }
  // "Citta" comes first: after upper-casing, 'A' (0x41) is below 'À' (0xC0).
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Citta", L"CITT\u00C0"}));
  erase(plain);
  {
    // A name whose entry was erased is free again.
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
    // "citta" folds to the same key as "Citta", which would block this rename while plain lived;
    // the erase has freed it.
    EXPECT_EQ(dictionary->setName(L"citt\u00E0", L"CITTA"), Acad::eOk);
    ACHAR* name = nullptr;
    ASSERT_EQ(dictionary->nameAt(town, name), Acad::eOk);
    EXPECT_STREQ(name, L"CITTA");
    acutDelString(name);
    EXPECT_EQ(dictionary->numEntries(), 1u);
  }
}

TEST_F(DictionaryTest, MixedNamesIterateInTheOrderOfTheirUpperCaseCodePoints) {
  // Put in an order of their own; the underscore sorts after the letters, accented and other
  // letters after the underscore, a prefix before the longer name.
  for (const ACHAR* name :
       {L"\U0001F5FA", L"Zeta", L"\u00E9te", L"AbC", L"_x", L"\u4E2D", L"alfa", L"\u00C4rger", L"ab"}) {
    // The names are put in unsorted order, so the order checked next comes from the dictionary
    // itself, not from the order of insertion.
    put(name);
  }
  // After upper-casing, "AB" is a prefix of "ABC", so it comes first. "ÄRGER" (0xC4) comes before
  // "ÉTE" (0xC9), and U+1F5FA, the highest code point here, comes last.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"ab", L"AbC", L"alfa", L"Zeta", L"_x", L"\u00C4rger", L"\u00E9te",
                                                L"\u4E2D", L"\U0001F5FA"}));
}

TEST_F(DictionaryTest, EveryWideCharacterOfANameComesBackAsSet) {
  // A lone surrogate and values beyond Unicode are not text, but a name holds them as given.
  std::wstring odd = L"x";
  for (const wchar_t character : {wchar_t{0xD800}, wchar_t{0x7FF}, wchar_t{0x800}, wchar_t{0x10FFFF},
                                  wchar_t{0x3FFFFFF}, wchar_t{0x4000000}, wchar_t{0x7FFFFFFF}}) {
    odd.push_back(character);
  }
  const AcDbObjectId id = put(odd.c_str());
  std::wstring near = odd;
  // near differs from odd only in its last character, 0x7FFFFFFE against 0x7FFFFFFF, so has must
  // tell the two apart.
  near.back() = wchar_t{0x7FFFFFFE};
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForRead);
  EXPECT_TRUE(dictionary->has(odd.c_str()));
  EXPECT_FALSE(dictionary->has(near.c_str()));
  ACHAR* name = nullptr;
  ASSERT_EQ(dictionary->nameAt(id, name), Acad::eOk);
  EXPECT_EQ(std::wstring(name), odd);
  acutDelString(name);
  dictionary.reset();
  EXPECT_EQ(names(), std::vector<std::wstring>{odd});
}

// Enough entries for look-ups by id to go through an index, which every change must keep true.
TEST_F(DictionaryTest, ALargeDictionaryFindsEntriesByIdThroughEveryChange) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 100; ++i) {
    // ids[i] is the entry "Voce<i>", for i from 0 to 99.
    ids.push_back(put((L"Voce" + std::to_wstring(i)).c_str()));
  }
  {
    auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
    EXPECT_TRUE(dictionary->has(ids[0]));
    // The old name is given in lower case; the entry is still found.
    EXPECT_EQ(dictionary->setName(L"voce1", L"Rinominata"), Acad::eOk);
    EXPECT_EQ(dictionary->remove(ids[2]), Acad::eOk);
    // Removing the same id twice: the second call finds nothing.
    EXPECT_EQ(dictionary->remove(ids[2]), Acad::eKeyNotFound);
    auto moved = openAs<AcDbXrecord>(ids[4], AcDb::kForWrite);
    AcDbObjectId id;
    // setAt with an object already held under "Voce4" moves it under the new name; the id is
    // unchanged and "Voce4" is gone.
    EXPECT_EQ(dictionary->setAt(L"Spostata", moved.get(), id), Acad::eOk);
    EXPECT_EQ(id, ids[4]);
  }
  // Replaces the entry "Voce3", with case ignored, and erases its old object.
  const AcDbObjectId replacement = put(L"VOCE3");
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
  EXPECT_FALSE(dictionary->has(ids[2]));
  EXPECT_FALSE(dictionary->has(L"Voce4"));
  // 100 entries less the removed ids[2] gives 99. The rename, the move and the replacement each
  // leave the count unchanged.
  EXPECT_EQ(dictionary->numEntries(), 99u);
  std::unique_ptr<AcDbDictionaryIterator> entry(dictionary->newIterator());
  // Every id the iterator yields must map back through nameAt to the same name, which checks the
  // look-up by id for every entry after the changes.
  for (; !entry->done(); entry->next()) {
    ACHAR* name = nullptr;
    ASSERT_EQ(dictionary->nameAt(entry->objectId(), name), Acad::eOk) << entry->name();
    EXPECT_STREQ(name, entry->name());
    acutDelString(name);
  }
  ACHAR* name = nullptr;
  ASSERT_EQ(dictionary->nameAt(ids[1], name), Acad::eOk);
  EXPECT_STREQ(name, L"Rinominata");
  acutDelString(name);
  ASSERT_EQ(dictionary->nameAt(replacement, name), Acad::eOk);
  EXPECT_STREQ(name, L"VOCE3");
  acutDelString(name);
  // Data taken back from a copy (as undo does) answers by id as the copy did.
  const std::unique_ptr<AcDbObject> before = dictionary->cloneData();
  EXPECT_EQ(dictionary->setName(L"Rinominata", L"Altra"), Acad::eOk);
  EXPECT_EQ(dictionary->remove(ids[5]), Acad::eOk);
  // Puts back the snapshot taken before the rename and the removal, so both are undone, for
  // look-ups by id as well as by name.
  dictionary->restoreData(*before);
  ASSERT_EQ(dictionary->nameAt(ids[1], name), Acad::eOk);
  EXPECT_STREQ(name, L"Rinominata");
  acutDelString(name);
  EXPECT_TRUE(dictionary->has(L"Voce5"));
}

// Each refused setAt leaves the stack xrecord unadded: an empty key, a null object, a dictionary
// with no database, and an object from another database.
TEST_F(DictionaryTest, SetAtRefusesWhatItCannotHold) {
  auto dictionary = openAs<AcDbDictionary>(dictionaryId, AcDb::kForWrite);
  AcDbXrecord xrecord;
  AcDbObjectId id;
  EXPECT_EQ(dictionary->setAt(L"", &xrecord, id), Acad::eInvalidKey);
  EXPECT_EQ(dictionary->setAt(L"x", nullptr, id), Acad::eNullObjectPointer);
  AcDbDictionary detached;
  EXPECT_EQ(detached.setAt(L"x", &xrecord, id), Acad::eNoDatabase);
  AcDbDatabase other;
  AcDbDictionary* otherNamed = nullptr;
  ASSERT_EQ(other.getNamedObjectsDictionary(otherNamed, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(dictionary->setAt(L"x", otherNamed, id), Acad::eWrongDatabase);
  otherNamed->close();
  EXPECT_TRUE(xrecord.isNewObject());
}

TEST_F(DictionaryTest, ANewDrawingHasItsStandardDictionaries) {
  AcDbDictionary* namedObjects = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(namedObjects, AcDb::kForRead), Acad::eOk);
  // The Opened wrapper takes over the pointer that getNamedObjectsDictionary opened.
  Opened<AcDbDictionary> named(namedObjects);
  EXPECT_TRUE(named->has(L"ACAD_GROUP"));
  EXPECT_TRUE(named->has(L"ACAD_LAYOUT"));
}

}  // namespace
}  // namespace duvrak::dbtest
