/*
 * Keeps the process's selection sets and each drawing's previous set, and turns entity ids into
 * ads names and back. A set keeps only the first half of each entity's name, holding the drawing
 * key once for the whole set, and rebuilds names or ids when asked. Membership is kept by creation
 * index, so add and holds need no scan of the entries. The store gives out names from a counter
 * that starts at 1 and only grows, so no serial is used twice, and it finds or frees a set by
 * negating the first half. Previous sets are kept by drawing key and replaced whole by each
 * setPrevious.
 */
#include "SelectionSetStore.h"

#include "dbmain.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::ed {

namespace {

// Its address marks the second half of every set's name.
const char kSetTag = 0;

Adesk::LongPtr setTag() { return reinterpret_cast<Adesk::LongPtr>(&kSetTag); }

// The second half of its entities' ads names.
Adesk::LongPtr databaseKey(AcDbDatabase* database) {
  // A null database gives key 0, which marks a set not yet tied to any drawing.
  return database != nullptr ? static_cast<Adesk::LongPtr>(database->content().serial()) : 0;
}

}  // namespace

void entityName(AcDbObjectId id, ads_name name) {
  // made starts zeroed, so a failed acdbGetAdsName leaves a null name.
  ads_name made{};
  acdbGetAdsName(made, id);
  name[0] = made[0];
  name[1] = made[1];
}

AcDbObjectId entityOf(const ads_name name) {
  AcDbObjectId id;
  if (name != nullptr) acdbGetObjectId(id, name);
  return id;
}

// --- SelectionSet ---

void SelectionSet::nameAt(std::size_t index, ads_name name) const {
  // No bounds check here; acedSSName checks the index first.
  name[0] = mEntries[index];
  name[1] = mDatabase;
}

AcDbObjectId SelectionSet::idAt(std::size_t index) const {
  ads_name name;
  nameAt(index, name);
  return entityOf(name);
}

std::vector<AcDbObjectId> SelectionSet::ids() const {
  std::vector<AcDbObjectId> result;
  // The drawing is looked up once: every entry is of it.
  AcDbDatabase* database =
      mDatabase > 0 ? db::DatabaseContent::liveDatabase(static_cast<std::uint64_t>(mDatabase)) : nullptr;
  if (database == nullptr) return result;
  result.reserve(mEntries.size());
  for (const Adesk::LongPtr entry : mEntries) {
    // An entry is mapped back through the slot table by creation index: entry 8 reads slot 7.
    db::ObjectSlot* slot = database->content().slotAt(indexOf(entry));
    const AcDbObjectId id = slot != nullptr ? AcDbObjectId(slot) : AcDbObjectId();
    // Only entities still resident and not erased are kept, in the order of the entries.
    if (!id.isNull() && !id.isErased() && AcDbEntity::cast(db::residentObject(id)) != nullptr) result.push_back(id);
  }
  return result;
}

bool SelectionSet::add(const ads_name entity) {
  // An untied set takes the drawing of the first name offered to it.
  if (mDatabase == 0) mDatabase = entity[1];
  // The membership insert is also the duplicate check: when the index is already present nothing
  // is appended.
  if (entity[0] <= 0 || !sameDatabase(entity) || !mMembers.insert(indexOf(entity[0]))) return false;
  mEntries.push_back(entity[0]);
  return true;
}

bool SelectionSet::remove(const ads_name entity) {
  if (!holds(entity)) return false;
  mMembers.erase(indexOf(entity[0]));
  // Removes the entry by value, scanning the whole list.
  std::erase(mEntries, entity[0]);
  return true;
}

bool SelectionSet::holds(const ads_name entity) const {
  return entity[0] > 0 && sameDatabase(entity) && mMembers.contains(indexOf(entity[0]));
}

// --- SelectionSetStore ---

SelectionSetStore& SelectionSetStore::instance() {
  static SelectionSetStore store;
  return store;
}

SelectionSet& SelectionSetStore::create(AcDbDatabase* database, ads_name name) {
  const Adesk::LongPtr serial = mNextSerial++;
  // The negative first half keeps set names apart from entity names, and find negates it back to
  // the serial.
  name[0] = -serial;
  name[1] = setTag();
  return mSets.emplace(serial, SelectionSet(databaseKey(database))).first->second;
}

bool SelectionSetStore::isSetName(const ads_name name) { return name != nullptr && name[0] < 0 && name[1] == setTag(); }

SelectionSet* SelectionSetStore::find(const ads_name name) {
  if (!isSetName(name)) return nullptr;
  const auto found = mSets.find(-name[0]);
  return found != mSets.end() ? &found->second : nullptr;
}

bool SelectionSetStore::free(const ads_name name) { return isSetName(name) && mSets.erase(-name[0]) != 0; }

std::vector<AcDbObjectId> SelectionSetStore::previous(AcDbDatabase& database) const {
  const auto found = mPrevious.find(databaseKey(&database));
  return found != mPrevious.end() ? found->second.ids() : std::vector<AcDbObjectId>{};
}

void SelectionSetStore::setPrevious(AcDbDatabase& database, const std::vector<AcDbObjectId>& entities) {
  SelectionSet set(databaseKey(&database));
  for (const AcDbObjectId& id : entities) {
    ads_name name;
    entityName(id, name);
    set.add(name);
  }
  // Replaces any earlier previous set of the same drawing.
  mPrevious.insert_or_assign(databaseKey(&database), std::move(set));
}

}  // namespace duvrak::ed
