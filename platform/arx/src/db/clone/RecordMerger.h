// Brings the symbol records that copies from another database use into the destination, by name:
// layers (with their linetypes), linetypes, text styles, registered applications and blocks (with
// their entities, nested blocks included). A record of the same name already in the destination
// stands for the source's (kDrcIgnore) or takes its data (kDrcReplace). Each pair joins the id
// mapping (isCloned when the record was made).
#pragma once

#include <vector>

#include "db/clone/ObjectCloner.h"
#include "dbidmap.h"
#include "dbmain.h"
#include "dbsymtb.h"

namespace duvrak::db {

class RecordMerger {
 public:
  RecordMerger(AcDbDatabase& source, AcDbDatabase& destination, AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc);

  // The destination's record standing for the source record; null for a null id or a failure.
  AcDbObjectId layer(AcDbObjectId sourceLayerId);
  AcDbObjectId linetype(AcDbObjectId sourceLinetypeId);
  AcDbObjectId textStyle(AcDbObjectId sourceStyleId);
  AcDbObjectId block(AcDbObjectId sourceBlockId, ObjectCloner& cloner);

  // Points the copy's layer, linetype, text style and block at the destination's records, and
  // registers its Xdata applications there. A reference whose source names a block its drawing
  // did not define takes the destination's block of that name.
  void mergeReferences(AcDbObject& copy, const AcDbObject& source, ObjectCloner& cloner);

  // Copies the entities of the source block into the destination block (open for write) in draw
  // order; their ids in `copies`.
  Acad::ErrorStatus copyBlockEntities(AcDbObjectId sourceBlockId, AcDbBlockTableRecord& destination,
                                      ObjectCloner& cloner, std::vector<AcDbObjectId>* copies = nullptr);

  AcDbDatabase& source() { return mSource; }
  AcDbDatabase& destination() { return mDestination; }

 private:
  // The record of the same name in the destination table, made or refreshed from the source
  // as the duplicate rule says; `adjust` fixes the ids inside a new or refreshed copy.
  template <class Adjust>
  AcDbObjectId mergeRecord(AcDbObjectId sourceRecordId, AcDbObjectId destinationTableId, Adjust adjust);
  void registerApplications(const AcDbObject& object);

  AcDbDatabase& mSource;
  AcDbDatabase& mDestination;
  AcDbIdMapping& mIdMap;
  AcDb::DuplicateRecordCloning mDrc;
};

}  // namespace duvrak::db
