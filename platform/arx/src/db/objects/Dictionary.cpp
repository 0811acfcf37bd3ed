/*
 * Keeps a dictionary's entries in mEntries, ordered by compareEntryNames over encoded name
 * strings. Its comparator also takes the caller's wide names, so lookups by name need no encoding.
 * Lookups by id walk the entries, or, past kWalkedEntries, go through mById: an index from id to
 * the entry's name, made at the first such lookup. putEntry and forgetId then keep that index in
 * step with every insertion, rename and removal. An entry whose object is erased stays in the map
 * but is hidden from getAt, has, numEntries and iterators. An iterator works on a decoded copy
 * taken by newIterator, so later changes to the dictionary do not reach it.
 */
#include <algorithm>
#include <utility>

#include "acutmem.h"
#include "dbdict.h"
#include "db/objects/DictionaryEntryNames.h"
#include "duvrak/DatabaseContent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, 0, 0, 0, DICTIONARY, ACAD);

namespace {

using duvrak::db::compareEntryNames;
using duvrak::db::decodeEntryName;
using duvrak::db::encodeEntryName;

// A dictionary of more entries than this finds an entry by id through an index, not by a walk.
constexpr std::size_t kWalkedEntries = 32;

// Entry names follow the symbol-name rules loosely: not empty, no control character.
bool isValidEntryName(const ACHAR* name) {
  if (name == nullptr || name[0] == 0) {
    return false;
  }
  for (const ACHAR* c = name; *c != 0; ++c) {
    if (*c < 0x20) {
      return false;
    }
  }
  return true;
}

}  // namespace

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

bool AcDbDictionary::NameOrder::operator()(const std::string& a, const std::string& b) const {
  return compareEntryNames(a, b) < 0;
}

bool AcDbDictionary::NameOrder::operator()(const std::string& a, std::wstring_view b) const {
  return compareEntryNames(a, b) < 0;
}

// Flips the arguments so compareEntryNames always gets the encoded name first; a positive result
// there means a sorts before b.
bool AcDbDictionary::NameOrder::operator()(std::wstring_view a, const std::string& b) const {
  return compareEntryNames(b, a) > 0;
}

// A null name finds nothing, and an entry whose id is erased counts as absent.
AcDbDictionary::Entries::const_iterator AcDbDictionary::findLive(const ACHAR* entryName) const {
  if (entryName == nullptr) {
    return mEntries.end();
  }
  const auto found = mEntries.find(std::wstring_view(entryName));
  return found != mEntries.end() && !found->second.isErased() ? found : mEntries.end();
}

AcDbDictionary::Entries::const_iterator AcDbDictionary::findLive(AcDbObjectId entryId) const {
  const AcDbObject* object = duvrak::db::residentObject(entryId);
  // The object must be resident, not erased and owned by this dictionary. So an id still in the
  // map after its object moved to another owner is not found.
  if (object == nullptr || object->isErased() || object->ownerId() != objectId()) {
    return mEntries.end();
  }
  return findById(entryId);
}

AcDbDictionary::Entries::const_iterator AcDbDictionary::findById(AcDbObjectId entryId) const {
  // The index is made at the first lookup by id in a dictionary of more than 32 entries, and it is
  // kept afterwards even if the dictionary shrinks.
  if (!mById.names && mEntries.size() > kWalkedEntries) {
    auto names = std::make_unique<std::unordered_map<AcDbObjectId, const std::string*>>(mEntries.size());
    for (const auto& [name, id] : mEntries) {
      // Points at the map's own keys, which stay put while their nodes live; for an id held twice,
      // the first name kept wins.
      names->emplace(id, &name);
    }
    mById.names = std::move(names);
  }
  if (!mById.names) {
    return std::find_if(mEntries.begin(), mEntries.end(),
                        [entryId](const auto& entry) { return entry.second == entryId; });
  }
  const auto found = mById.names->find(entryId);
  // The stored name leads back to the entry through a second lookup by name.
  return found != mById.names->end() ? mEntries.find(*found->second) : mEntries.end();
}

void AcDbDictionary::forgetId(Entries::const_iterator entry) {
  if (!mById.names) {
    return;
  }
  if (const auto found = mById.names->find(entry->second);
      found != mById.names->end() && found->second == &entry->first) {
    mById.names->erase(found);
  }
}

void AcDbDictionary::eraseEntry(Entries::const_iterator entry) {
  // Done before erasing, since the index points at the node about to go.
  forgetId(entry);
  mEntries.erase(entry);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entry, AcDb::OpenMode mode) const {
  // entry is null on any failure.
  entry = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus status = getAt(entryName, id);
  return status != Acad::eOk ? status : acdbOpenObject(entry, id, mode);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryId) const {
  assertReadEnabled();
  const auto entry = findLive(entryName);
  entryId = entry != mEntries.end() ? entry->second : AcDbObjectId();
  // An entry with a null id counts as not found.
  return entryId.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId entryId, ACHAR*& entryName) const {
  assertReadEnabled();
  entryName = nullptr;
  const auto entry = findLive(entryId);
  // The name is decoded back from its stored encoding into a new string for the caller.
  return entry != mEntries.end() ? acutNewString(decodeEntryName(entry->first).c_str(), entryName) : Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* entryName) const {
  assertReadEnabled();
  return findLive(entryName) != mEntries.end();
}

bool AcDbDictionary::has(AcDbObjectId entryId) const {
  assertReadEnabled();
  return findLive(entryId) != mEntries.end();
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
  assertReadEnabled();
  Adesk::UInt32 count = 0;
  for (const auto& [name, id] : mEntries) {
    // Counts only entries whose id is not erased, walking them all.
    count += id.isErased() ? 0 : 1;
  }
  return count;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* entryName, AcDbObject* entry, AcDbObjectId& entryId) {
  // entryId stays null on every failure.
  entryId.setNull();
  if (entry == nullptr) {
    return Acad::eNullObjectPointer;
  }
  if (!isValidEntryName(entryName)) {
    return Acad::eInvalidKey;
  }
  AcDbDatabase* db = database();
  if (db == nullptr) {
    return Acad::eNoDatabase;
  }
  if (entry->isDatabaseResident() && entry->database() != db) {
    return Acad::eWrongDatabase;
  }
  // A resident object changes owner: it must be open for write.
  if (entry->isDatabaseResident() && !entry->isWriteEnabled()) {
    return Acad::eNotOpenForWrite;
  }
  assertWriteEnabled();
  if (const auto old = mEntries.find(std::wstring_view(entryName)); old != mEntries.end()) {
    // The same object under the same name only goes through putEntry, which may change the name's
    // case.
    if (old->second == entry->objectId()) {
      entryId = old->second;
      putEntry(entryName, entryId);
      return Acad::eOk;
    }
    // The entry that had the name goes.
    AcDbObject* replaced = nullptr;
    // The old object is erased only if it is not erased already and opens for write; its entry
    // leaves the map either way.
    if (!old->second.isErased() && duvrak::db::DatabaseContent::openObject(replaced, old->second, AcDb::kForWrite,
                                                                           false, nullptr, false) == Acad::eOk) {
      replaced->erase();
      replaced->close();
    }
    eraseEntry(old);
  }
  if (!entry->isDatabaseResident()) {
    // A new object is added to the database here, which gives it its id.
    const Acad::ErrorStatus status = db->addAcDbObject(entryId, entry);
    if (status != Acad::eOk) {
      return status;
    }
  } else {
    // A resident object already in this dictionary under another name loses that entry, so it ends
    // up with one name.
    if (const auto previous = findLive(entry->objectId()); previous != mEntries.end()) {
      eraseEntry(previous);
    }
    entryId = entry->objectId();
  }
  // Both new and resident objects are now owned by this dictionary.
  entry->setOwnerId(objectId());
  putEntry(entryName, entryId);
  return Acad::eOk;
}

void AcDbDictionary::putEntry(const ACHAR* entryName, AcDbObjectId entryId) {
  // The map holds the encoded name; the lookups below take the name as given.
  std::string name = encodeEntryName(entryName);
  Entries::const_iterator put;
  if (const auto same = mEntries.find(std::wstring_view(entryName)); same == mEntries.end()) {
    put = mEntries.emplace(std::move(name), entryId).first;
  } else {
    // The entry's node is kept: its name may change case but not its place.
    forgetId(same);
    // Extracting and reinserting the node swaps its key in place; forgetId above and the emplace
    // below move the index to it.
    auto node = mEntries.extract(same);
    node.key() = std::move(name);
    node.mapped() = entryId;
    put = mEntries.insert(std::move(node)).position;
  }
  if (mById.names) {
    // emplace leaves an existing mapping for this id as it was.
    mById.names->emplace(put->second, &put->first);
  }
}

void AcDbDictionary::removeEntry(Entries::const_iterator entry) {
  assertWriteEnabled();
  AcDbObject* removed = nullptr;
  const AcDbObjectId id = entry->second;
  // The entry leaves the map before the object is opened.
  eraseEntry(entry);
  // The object stays in the database with no owner.
  if (duvrak::db::DatabaseContent::openObject(removed, id, AcDb::kForWrite, true, nullptr, false) == Acad::eOk) {
    removed->setOwnerId(AcDbObjectId());
    removed->close();
  }
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* entryName) {
  AcDbObjectId ignored;
  return remove(entryName, ignored);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* entryName, AcDbObjectId& entryId) {
  const auto entry = findLive(entryName);
  if (entry == mEntries.end()) {
    entryId.setNull();
    return Acad::eKeyNotFound;
  }
  entryId = entry->second;
  removeEntry(entry);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId entryId) {
  const auto entry = findLive(entryId);
  if (entry == mEntries.end()) {
    return Acad::eKeyNotFound;
  }
  removeEntry(entry);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName) {
  const auto entry = findLive(oldName);
  if (entry == mEntries.end()) {
    return Acad::eKeyNotFound;
  }
  if (!isValidEntryName(newName)) {
    return Acad::eInvalidKey;
  }
  // A new name equal to the old one under compareEntryNames, such as a change of case only, is
  // allowed. An erased entry holding the new name does not clash, because putEntry then reuses its
  // node.
  if (compareEntryNames(entry->first, newName) != 0 && findLive(newName) != mEntries.end()) {
    return Acad::eDuplicateKey;
  }
  assertWriteEnabled();
  const AcDbObjectId id = entry->second;
  // The entry is erased and put again under the new name.
  eraseEntry(entry);
  putEntry(newName, id);
  return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
  assertReadEnabled();
  std::vector<std::pair<std::wstring, AcDbObjectId>> entries;
  // Copies the live entries with decoded names, in the map's order.
  for (const auto& [name, id] : mEntries) {
    if (!id.isErased()) {
      entries.emplace_back(decodeEntryName(name), id);
    }
  }
  return new AcDbDictionaryIterator(std::move(entries));
}

void AcDbDictionary::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const {
  // Erased entries are included here, unlike in numEntries and iterators.
  for (const auto& [name, id] : mEntries) {
    ownedIds.append(id);
  }
}

// ---- Iterator ----

AcDbDictionaryIterator::AcDbDictionaryIterator(std::vector<std::pair<std::wstring, AcDbObjectId>> entries)
    : mEntries(std::move(entries)) {}

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

// Past the end, name is null and objectId is the null id.
const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : mEntries[mPosition].first.c_str(); }

AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId() : mEntries[mPosition].second; }

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode) {
  object = nullptr;
  // Gives eInvalidInput once the iterator is done.
  return done() ? Acad::eInvalidInput : acdbOpenObject(object, objectId(), mode);
}

bool AcDbDictionaryIterator::done() const { return mPosition >= mEntries.size(); }

// Advances and says whether it is still on an entry; at the end it stays there.
bool AcDbDictionaryIterator::next() {
  if (!done()) {
    ++mPosition;
  }
  return !done();
}
