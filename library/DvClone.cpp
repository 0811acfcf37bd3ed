/*
 * Deep-clones one object of the working database. DvCloneObject reads the source's owner and hands
 * over to DvCloneInOwner, which clones into the given owner and picks the copy out of the
 * resulting id mapping.
 */
#include "DvClone.h"

#include "DvCommandLine.h"
#include "DvSymbolTables.h"
#include "dbidmap.h"

Acad::ErrorStatus DvCloneObject(AcDbObjectId sourceId, AcDbObjectId& cloneId) {
  AcDbObject* source = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(source, sourceId, AcDb::kForRead);
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, L"couldn't open source object");
    return status;
  }
  const AcDbObjectId ownerId = source->ownerId();
  // Only the owner id is needed, so the source is closed before the clone starts and is not left
  // open.
  source->close();
  return DvCloneInOwner(sourceId, ownerId, cloneId);
}

Acad::ErrorStatus DvCloneInOwner(AcDbObjectId sourceId, AcDbObjectId ownerId, AcDbObjectId& cloneId) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbObjectIdArray sources;
  sources.append(sourceId);
  AcDbIdMapping mapping;
  const Acad::ErrorStatus status = database->deepCloneObjects(sources, ownerId, mapping, false);
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, L"couldn't clone objects");
    return status;
  }
  int copies = 0;
  AcDbObjectId copy;
  AcDbIdMappingIter iterator(mapping);
  // The mapping also holds pairs for owned and referenced objects. Only cloned pairs keyed by the
  // source count, and a second such pair is reported rather than one being picked.
  for (iterator.start(); !iterator.done(); iterator.next()) {
    AcDbIdPair pair;
    if (!iterator.getMap(pair)) break;
    if (pair.key() == sourceId && pair.isCloned()) {
      ++copies;
      copy = pair.value();
    }
  }
  if (copies == 0) return Acad::eNotApplicable;
  if (copies > 1) return Acad::eAmbiguousOutput;
  cloneId = copy;
  return Acad::eOk;
}
