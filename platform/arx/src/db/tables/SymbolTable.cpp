/*
 * Holds the machinery that all symbol tables share. Each table keeps its record ids in insertion
 * order in mRecords, plus an index from upper-cased name to (id, position) entries. In this file
 * the index is only added to, and lookups filter out stale entries through holds(). Renames pass
 * from rename and noteRenamed to the owning table's renameRecord, which may refuse a duplicate and
 * so roll the name back. Iterators keep only the table id and a position, and re-read the table's
 * ids on each call.
 */
#include <algorithm>

#include "acdbutil.h"
#include "acutmem.h"
#include "adscodes.h"
#include "dbsymtb.h"
#include "duvrak/CaseFold.h"
#include "duvrak/DatabaseContent.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject);
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject);

namespace {

// Names compare case-insensitively by folding both sides to upper case, so "Wall" and "WALL" share
// one index key.
std::wstring indexKey(std::wstring_view name) { return duvrak::upperCase(name); }

}  // namespace

// ---- Records ----

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::AcDbSymbolTableRecord(const AcDbSymbolTableRecord& other) = default;

// Besides the base, only the name is copied. When the name changes, the owning table is told, and
// any refusal from the table is ignored here.
AcDbSymbolTableRecord& AcDbSymbolTableRecord::operator=(const AcDbSymbolTableRecord& other) {
  if (this != &other) {
    AcDbObject::operator=(other);
    const std::wstring oldName = mName;
    mName = other.mName;
    // A resident record taking back an earlier state keeps its table's index right.
    if (oldName != mName) {
      noteRenamed(oldName);
    }
  }
  return *this;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const { return acutNewString(mName.c_str(), name); }

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
  name = mName.c_str();
  return Acad::eOk;
}

bool AcDbSymbolTableRecord::isValidName(std::wstring_view name) const {
  return acdbSNValid(std::wstring(name).c_str(), 0) == RTNORM;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
  if (name == nullptr || !isValidName(name)) {
    return Acad::eInvalidSymbolName;
  }
  return rename(name);
}

// The name must hold at least one '|', and each piece between bars must pass isValidName, empty
// pieces included. For example, "XREF|Wall" checks "XREF" and then "Wall", and "A|" checks "A" and
// then "". The loop ends once start passes the end after the last piece.
Acad::ErrorStatus AcDbSymbolTableRecord::setDependentName(const ACHAR* name) {
  if (name == nullptr) {
    return Acad::eInvalidSymbolName;
  }
  const std::wstring_view whole(name);
  if (whole.find(L'|') == std::wstring_view::npos) {
    return Acad::eInvalidSymbolName;
  }
  std::size_t start = 0;
  for (std::size_t end = whole.find(L'|'); start <= whole.size(); end = whole.find(L'|', start)) {
    if (end == std::wstring_view::npos) {
      end = whole.size();
    }
    if (!isValidName(whole.substr(start, end - start))) {
      return Acad::eInvalidSymbolName;
    }
    start = end + 1;
  }
  return rename(name);
}

// An exactly equal name returns at once, without asserting write. Otherwise the new name is set
// before the table is told, so the table's duplicate lookup sees it, and the old name is put back
// if the table refuses.
Acad::ErrorStatus AcDbSymbolTableRecord::rename(const ACHAR* name) {
  if (mName == name) {
    return Acad::eOk;
  }
  const std::wstring oldName = mName;
  assertWriteEnabled();
  mName = name;
  const Acad::ErrorStatus status = noteRenamed(oldName);
  if (status != Acad::eOk) {
    mName = oldName;
  }
  return status;
}

// A record that is not database resident, or whose owner does not resolve to a symbol table, has
// no index to update and gets eOk.
Acad::ErrorStatus AcDbSymbolTableRecord::noteRenamed(const std::wstring& oldName) {
  auto* table = AcDbSymbolTable::cast(duvrak::db::residentObject(ownerId()));
  return table != nullptr && isDatabaseResident() ? table->renameRecord(objectId(), oldName, mName) : Acad::eOk;
}

bool AcDbSymbolTableRecord::isDependent() const { return mName.find(L'|') != std::wstring::npos; }

// ---- Tables ----

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;
AcDbSymbolTable::AcDbSymbolTable(const AcDbSymbolTable& other) = default;
AcDbSymbolTable& AcDbSymbolTable::operator=(const AcDbSymbolTable& other) = default;

// An index entry counts only while its position still holds its id in mRecords and the record's
// current name folds to the key. This filters out the entries that renames leave behind.
bool AcDbSymbolTable::holds(const IndexEntry& entry, const std::wstring& key) const {
  const duvrak::db::EntityIdView records = mRecords.view();
  if (entry.position >= records.size() || records[entry.position] != entry.id) {
    return false;
  }
  const auto* record = AcDbSymbolTableRecord::cast(duvrak::db::residentObject(entry.id));
  return record != nullptr && indexKey(record->nameText()) == key;
}

// Entries are scanned in insertion order and the first live record wins. Failing that, the last
// erased match is returned when includeErased is set, and otherwise a null id.
AcDbObjectId AcDbSymbolTable::findRecord(std::wstring_view name, bool includeErased) const {
  const std::wstring key = indexKey(name);
  const auto found = mIndex->find(key);
  if (found == mIndex->end()) {
    return {};
  }
  AcDbObjectId erased;
  for (const IndexEntry& entry : found->second) {
    if (!holds(entry, key)) {
      continue;
    }
    if (!entry.id.isErased()) {
      return entry.id;
    }
    erased = entry.id;
  }
  return includeErased ? erased : AcDbObjectId();
}

// The record pointer is nulled first, so it is null when the lookup fails; openErased governs both
// the lookup and the open.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErased) const {
  record = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus status = getAt(name, id, openErased);
  return status != Acad::eOk ? status : acdbOpenObject(record, id, mode, openErased);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErased) const {
  assertReadEnabled();
  recordId = name != nullptr ? findRecord(name, getErased) : AcDbObjectId();
  return recordId.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  assertReadEnabled();
  return name != nullptr && !findRecord(name).isNull();
}

// Decided from the object itself: it must be resident, not erased and owned by this table.
// mRecords is not consulted.
bool AcDbSymbolTable::has(AcDbObjectId recordId) const {
  assertReadEnabled();
  const AcDbObject* record = duvrak::db::residentObject(recordId);
  return record != nullptr && !record->isErased() && record->ownerId() == objectId();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
  AcDbObjectId ignored;
  return add(ignored, record);
}

// Checks run before any change in this order: null, wrong class, already resident, no database,
// empty name, and a live record of the same name. An erased record of that name does not block the
// add, and only emptiness of the name is checked here.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record) {
  if (record == nullptr) {
    return Acad::eNullObjectPointer;
  }
  if (!record->isKindOf(recordClass())) {
    return Acad::eWrongObjectType;
  }
  if (record->isDatabaseResident()) {
    return Acad::eAlreadyInDb;
  }
  if (database() == nullptr) {
    return Acad::eNoDatabase;
  }
  const std::wstring& name = record->nameText();
  if (name.empty()) {
    return Acad::eInvalidSymbolName;
  }
  if (!findRecord(name).isNull()) {
    return Acad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  const Acad::ErrorStatus status = database()->addAcDbObject(recordId, record);
  if (status != Acad::eOk) {
    return status;
  }
  // The record is owned and indexed only after the database accepts it. The entry's position is
  // mRecords.size() before the append, which is the index the id then takes.
  record->setOwnerId(objectId());
  (*mIndex)[indexKey(name)].push_back({recordId, mRecords.size()});
  mRecords.append(recordId);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::renameRecord(AcDbObjectId recordId, const std::wstring& oldName,
                                                const std::wstring& newName) {
  // A change of case alone keeps the key and returns eOk with no duplicate check. A holder equal
  // to the record itself is not a duplicate: after renaming A to B and back again, the old entry
  // under A matches this record once more.
  const std::wstring newKey = indexKey(newName);
  const std::wstring oldKey = indexKey(oldName);
  if (newKey != oldKey) {
    const AcDbObjectId holder = findRecord(newName);
    if (!holder.isNull() && holder != recordId) {
      return Acad::eDuplicateRecordName;
    }
  }
  if (newKey == oldKey) {
    return Acad::eOk;
  }
  // The record is listed under its new name at the place it holds under the old one; the old
  // entry stays for the copies that still know that name.
  const auto old = mIndex->find(oldKey);
  if (old == mIndex->end()) {
    return Acad::eOk;
  }
  const duvrak::db::EntityIdView records = mRecords.view();
  // Only the entry whose position still holds this record is copied under the new key, and only if
  // no identical entry is there already, so repeated renames add no duplicates.
  for (const IndexEntry& entry : old->second) {
    if (entry.id == recordId && entry.position < records.size() && records[entry.position] == recordId) {
      std::vector<IndexEntry>& listed = (*mIndex)[newKey];
      const bool present = std::any_of(listed.begin(), listed.end(), [&entry](const IndexEntry& other) {
        return other.id == entry.id && other.position == entry.position;
      });
      if (!present) {
        listed.push_back(entry);
      }
      break;
    }
  }
  return Acad::eOk;
}

// The iterator is allocated with new and handed to the caller; it holds the table's id, not the
// table.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  assertReadEnabled();
  iterator = new AcDbSymbolTableIterator(objectId(), atBeginning, skipDeleted);
  return Acad::eOk;
}

// Appends every id in table order, erased ones included, without clearing ownedIds first.
void AcDbSymbolTable::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const {
  for (const AcDbObjectId& id : mRecords.view()) {
    ownedIds.append(id);
  }
}

// ---- Iterators ----

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectId tableId, bool atBeginning, bool skipDeleted)
    : mTableId(tableId) {
  start(atBeginning, skipDeleted);
}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

// The table is looked up anew on each call, and if it is not resident the iterator sees no
// records.
duvrak::db::EntityIdView AcDbSymbolTableIterator::records() const {
  const auto* table = AcDbSymbolTable::cast(duvrak::db::residentObject(mTableId));
  return table != nullptr ? table->recordIds() : duvrak::db::EntityIdView();
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  const auto count = static_cast<std::ptrdiff_t>(records().size());
  // On an empty table the start is 0 or -1, and both count as done().
  mPosition = atBeginning ? 0 : count - 1;
  if (skipDeleted) {
    skipErased(atBeginning);
  }
}

bool AcDbSymbolTableIterator::done() const {
  return mPosition < 0 || mPosition >= static_cast<std::ptrdiff_t>(records().size());
}

// Does nothing once done, so an iterator that has run off either end stays there.
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  if (done()) {
    return;
  }
  mPosition += forward ? 1 : -1;
  if (skipDeleted) {
    skipErased(forward);
  }
}

void AcDbSymbolTableIterator::skipErased(bool forward) {
  while (!done() && records()[static_cast<std::size_t>(mPosition)].isErased()) {
    mPosition += forward ? 1 : -1;
  }
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& recordId) const {
  if (done()) {
    recordId.setNull();
    return Acad::eInvalidInput;
  }
  recordId = records()[static_cast<std::size_t>(mPosition)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErased) const {
  record = nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus status = getRecordId(id);
  return status != Acad::eOk ? status : acdbOpenObject(record, id, mode, openErased);
}

// A null id is refused even if it is present, and the position found is not checked for erasure.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId recordId) {
  const duvrak::db::EntityIdView ids = records();
  const auto found = std::find(ids.begin(), ids.end(), recordId);
  if (found == ids.end() || recordId.isNull()) {
    return Acad::eInvalidInput;
  }
  mPosition = static_cast<std::ptrdiff_t>(found.position());
  return Acad::eOk;
}
