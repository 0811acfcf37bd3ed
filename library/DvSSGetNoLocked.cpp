#include "DvSSGetNoLocked.h"

#include <unordered_map>

#include "DvCommandLine.h"
#include "DvEntities.h"
#include "acdocman.h"
#include "acedads.h"
#include "acutads.h"
#include "dbsymtb.h"

namespace {

// True when a layer of the drawing is locked, or when its layers cannot be read (then each entity
// is looked at).
bool hasLockedLayer(AcDbDatabase* database) {
  AcDbLayerTable* table = nullptr;
  if (database == nullptr || database->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return true;
  AcDbLayerTableIterator* iterator = nullptr;
  const Acad::ErrorStatus status = table->newIterator(iterator);
  table->close();
  if (status != Acad::eOk || iterator == nullptr) return true;
  bool locked = false;
  for (; !locked && !iterator->done(); iterator->step()) {
    AcDbObjectId layerId;
    locked = iterator->getRecordId(layerId) != Acad::eOk || DvIsLayerLocked(layerId);
  }
  delete iterator;
  return locked;
}

}  // namespace

void DvSSGetNoLockedFilter::ssgetAddFilter(int, AcEdSelectionSetService& service, const AcDbObjectIdArray&,
                                           const AcDbObjectIdArray& subSelectionSet) {
  // No layer locked: nothing to drop, and an addition of the whole drawing is not walked.
  if (subSelectionSet.isEmpty() || !hasLockedLayer(subSelectionSet[0].database())) return;
  // Each layer's lock is read once: an addition may be the whole drawing on a few layers.
  std::unordered_map<AcDbObjectId, bool> lockedLayers;
  const auto isOnLockedLayer = [&lockedLayers](AcDbObjectId entityId) {
    const AcDbObjectId layerId = DvLayerOf(entityId);
    const auto [known, added] = lockedLayers.try_emplace(layerId, false);
    if (added) known->second = DvIsLayerLocked(layerId);
    return known->second;
  };
  // From the last to the first, so that a removal never shifts an entry still to be looked at.
  LONG dropped = 0;
  for (int index = subSelectionSet.length() - 1; index >= 0; --index) {
    if (isOnLockedLayer(subSelectionSet[index]) && service.remove(index) == Acad::eOk) ++dropped;
  }
  if (dropped > 0) acutPrintf(L"%ld %s su un layer bloccato.\n", dropped, dropped == 1 ? L"era" : L"erano");
}

int DvSSGetNoLocked(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  DvSSGetNoLockedFilter lockedLayers;
  AcApDocument* document = acDocManager->curDocument();
  Acad::ErrorStatus es = addSSgetFilterInputContextReactor(document, &lockedLayers);
  const bool registered = es == Acad::eOk;
  if (!registered) DvPrintErrorEs(es, L"addSSgetFilterInputContextReactor");
  const int status = acedSSGet(mode, pt1, pt2, filter, ss);
  if (registered) {
    es = removeSSgetFilterInputContextReactor(document, &lockedLayers);
    if (es != Acad::eOk) DvPrintErrorEs(es, L"removeSSgetFilterInputContextReactor");
  }
  return status;
}

int DvSSGetByType(const ACHAR* mode, const void* pt1, const void* pt2, LPCTSTR typeNames, ads_name ss) {
  resbuf byType{};
  byType.restype = 0;
  byType.resval.rstring = const_cast<ACHAR*>(typeNames);
  return DvSSGetNoLocked(mode, pt1, pt2, &byType, ss);
}

int DvSSGetFiltered(ads_name ss, LONG* count, const ACHAR* mode, resbuf* filter) {
  if (filter == nullptr) return RTERROR;
  const int status = acedSSGet(mode, nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  if (status == RTNORM && count != nullptr) {
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    *count = length;
  }
  return status;
}

int DvSSGetBlockRefs(ads_name ss, LONG* count, const ACHAR* mode, LPCTSTR blockName) {
  return DvSSGetFiltered(ss, count, mode, acutBuildList(RTDXF0, L"INSERT", 2, blockName, 0));
}
