// The selection sets of the process and the previous set of each drawing.
//
// A set keeps its entities as the number half of their ads names together with their database,
// so that a set outliving its drawing (or an entity) never follows a dangling reference: an entry
// is looked up again, through acdbGetObjectId, each time it is used (a closed drawing's entries
// name nothing, whatever drawing comes after it). A set's name is (-serial, tag): the negative
// first half is never an entity's, the tag never a database's serial.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "adsdef.h"
#include "dbid.h"
#include "duvrak/ObjectIndexSet.h"

class AcDbDatabase;

namespace duvrak::ed {

class SelectionSet {
 public:
  explicit SelectionSet(Adesk::LongPtr database) : mDatabase(database) {}

  std::size_t size() const { return mEntries.size(); }
  // The ads name of the entry at `index` (in range).
  void nameAt(std::size_t index, ads_name name) const;
  // The entity of the entry; null when it names nothing now.
  AcDbObjectId idAt(std::size_t index) const;
  // The entities that are still there (not erased), in order.
  std::vector<AcDbObjectId> ids() const;

  // False when the set holds it already, or it is of another drawing than the set's first.
  bool add(const ads_name entity);
  bool remove(const ads_name entity);
  bool holds(const ads_name entity) const;

 private:
  bool sameDatabase(const ads_name entity) const { return entity[1] == mDatabase; }
  // The creation index an entry stands for (the number half of a name is that index plus one).
  static std::size_t indexOf(Adesk::LongPtr entry) { return static_cast<std::size_t>(entry - 1); }

  Adesk::LongPtr mDatabase;
  std::vector<Adesk::LongPtr> mEntries;
  db::ObjectIndexSet mMembers;
};

class SelectionSetStore {
 public:
  static SelectionSetStore& instance();

  // A new empty set for the drawing; its name into `name`.
  SelectionSet& create(AcDbDatabase* database, ads_name name);
  // The live set of that name; null for a freed one or a name that is no set's.
  SelectionSet* find(const ads_name name);
  bool free(const ads_name name);
  static bool isSetName(const ads_name name);

  std::vector<AcDbObjectId> previous(AcDbDatabase& database) const;
  void setPrevious(AcDbDatabase& database, const std::vector<AcDbObjectId>& entities);

 private:
  SelectionSetStore() = default;

  std::unordered_map<Adesk::LongPtr, SelectionSet> mSets;
  Adesk::LongPtr mNextSerial = 1;
  std::unordered_map<Adesk::LongPtr, SelectionSet> mPrevious;  // by database
};

// The ads name of an entity, and back (null when the name names no object now).
void entityName(AcDbObjectId id, ads_name name);
AcDbObjectId entityOf(const ads_name name);

}  // namespace duvrak::ed
