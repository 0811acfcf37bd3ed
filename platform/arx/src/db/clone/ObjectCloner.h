// The engine of deep clone: copies objects with what they own (owned entities, extension
// dictionary, dictionary entries), records each pair in the id mapping, and later translates the
// ids inside the copies (reactors, Xrecord entity names, Xdata handles) through the mapping.
#pragma once

#include <functional>

#include "dbidmap.h"
#include "dbmain.h"

namespace duvrak::db {

class RecordMerger;

class ObjectCloner {
 public:
  // Puts a new copy into its container: it becomes resident (open for write) and gives its id.
  using Placement = std::function<Acad::ErrorStatus(AcDbObject* copy, AcDbObjectId& copyId)>;

  // `records` merges the symbol records the copies use when they go to another database; null
  // within one database.
  ObjectCloner(AcDbIdMapping& idMap, RecordMerger* records);

  // eOk when the object (and what it owns) can be copied; eNotApplicable otherwise.
  static Acad::ErrorStatus checkCopyable(const AcDbObject& source);

  // Copies `source` (read without an open) into the place `place` gives it; the copy is closed.
  Acad::ErrorStatus clone(const AcDbObject& source, const Placement& place, bool isPrimary, AcDbObjectId& copyId);

  // Translates the ids inside the copies made since the last translation.
  void translateIds();
  // Points the new or open copy of `source` at the destination's records (another database's
  // copy only).
  void mergeReferences(AcDbObject& copy, const AcDbObject& source);

  AcDbIdMapping& idMap() { return mIdMap; }

 private:
  Acad::ErrorStatus cloneExtensionDictionary(const AcDbObject& source, AcDbObject& copy);
  void translateCopy(AcDbObject& copy);

  AcDbIdMapping& mIdMap;
  RecordMerger* mRecords;
};

}  // namespace duvrak::db
