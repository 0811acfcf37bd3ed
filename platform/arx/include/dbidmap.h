// The id mapping of a deep clone: for each object the clone met, the pair of its id (the key) and
// the id of its copy, or of the object that stands for it in the destination (the value).
// isCloned says whether the value is a copy made by the clone; isPrimary whether the key was one
// of the objects asked for (not something they own or use).
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "acadstrc.h"
#include "acdb.h"
#include "dbid.h"

namespace AcDb {

// What a deep clone is doing.
enum DeepCloneType {
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11,
};

}  // namespace AcDb

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(const AcDbObjectId& key, const AcDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : mKey(key), mValue(value), mCloned(isCloned), mPrimary(isPrimary), mOwnerXlated(isOwnerXlated) {}

  AcDbObjectId key() const { return mKey; }
  AcDbObjectId value() const { return mValue; }
  bool isCloned() const { return mCloned; }
  bool isPrimary() const { return mPrimary; }
  bool isOwnerXlated() const { return mOwnerXlated; }

  void setKey(const AcDbObjectId& key) { mKey = key; }
  void setValue(const AcDbObjectId& value) { mValue = value; }
  void setIsCloned(bool isCloned) { mCloned = isCloned; }
  void setIsPrimary(bool isPrimary) { mPrimary = isPrimary; }
  void setIsOwnerXlated(bool isOwnerXlated) { mOwnerXlated = isOwnerXlated; }

 private:
  AcDbObjectId mKey;
  AcDbObjectId mValue;
  bool mCloned = false;
  bool mPrimary = false;
  bool mOwnerXlated = true;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() = default;
  AcDbIdMapping(const AcDbIdMapping&) = delete;
  AcDbIdMapping& operator=(const AcDbIdMapping&) = delete;

  // Adds the pair, or replaces the one with its key.
  Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills in the pair of `pair.key()`; false when the key is not mapped.
  bool compute(AcDbIdPair& pair) const;
  // Takes out the pair of `key`; eKeyNotFound when there is none.
  Acad::ErrorStatus del(const AcDbObjectId& key);

  // The databases copied from and to (null until a clone sets them).
  Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
  Acad::ErrorStatus setDestDb(AcDbDatabase* db);
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
  AcDb::DeepCloneType deepCloneContext() const { return mContext; }
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return mDuplicateRecordCloning; }

  // Platform extensions for the clone: the mapped value of `key` (null when none), the count of
  // pairs, the context, and the copies whose ids still wait for translation.
  AcDbObjectId valueOf(const AcDbObjectId& key) const;
  std::size_t size() const { return mOrder.size(); }
  void setOrigDb(AcDbDatabase* db) { mOrigDb = db; }
  void setContext(AcDb::DeepCloneType context, AcDb::DuplicateRecordCloning drc) {
    mContext = context;
    mDuplicateRecordCloning = drc;
  }
  std::vector<AcDbObjectId>& untranslatedKeys() { return mUntranslated; }

 private:
  friend class AcDbIdMappingIter;

  std::unordered_map<AcDbObjectId, AcDbIdPair> mPairs;
  std::vector<AcDbObjectId> mOrder;  // keys in the order they came
  std::vector<AcDbObjectId> mUntranslated;
  AcDbDatabase* mDestDb = nullptr;
  AcDbDatabase* mOrigDb = nullptr;
  AcDb::DeepCloneType mContext = AcDb::kDcCopy;
  AcDb::DuplicateRecordCloning mDuplicateRecordCloning = AcDb::kDrcIgnore;
};

// Over the pairs of a mapping in the order they were added.
class AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& mapping);

  Acad::ErrorStatus iterateOn(const AcDbIdMapping& mapping);
  void start();
  // False when done.
  bool getMap(AcDbIdPair& pair);
  bool next();
  bool done() const;

 private:
  const AcDbIdMapping* mMapping;
  std::size_t mPosition = 0;
};
