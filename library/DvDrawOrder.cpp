#include "DvDrawOrder.h"

#include "DvSysVars.h"
#include "acutads.h"
#include "dbsymtb.h"

namespace {

constexpr wchar_t kSortents[] = L"SORTENTS";
// Object selection, snaps, redraws, slides, regenerations, plots and PostScript output all follow
// the draw order.
constexpr int kAllDrawOrderBits = 0x7F;

// The move itself; see DvSendObjBT for the result.
bool moveInDrawOrder(const AcDbObjectIdArray& entityIds, int mode) {
  AcDbEntity* first = nullptr;
  if (acdbOpenAcDbEntity(first, entityIds[0], AcDb::kForRead) != Acad::eOk) return false;
  AcDbSortentsTable* table = DvGetSortentsTable(first);
  first->close();
  if (table == nullptr) return false;

  Acad::ErrorStatus status = Acad::eInvalidInput;
  if (mode == kDvToBottom) {
    status = table->moveToBottom(entityIds);
  } else if (mode == kDvToTop) {
    status = table->moveToTop(entityIds);
  }
  if (status != Acad::eOk) {
    acutPrintf(L"*** Error: DvSendObjBT es=%d (%s)\n", static_cast<int>(status), acadErrorStatusText(status));
  }
  table->close();
  return true;
}

}  // namespace

bool DvSendObjBT(const AcDbObjectIdArray& entityIds, int mode) {
  if (entityIds.isEmpty()) return false;
  int saved = 0;
  // A value that could not be read is never forced nor written back: the setting stays the user's.
  const bool read = DvReadVarInt(kSortents, saved) == RTNORM;
  if (read) DvForceSortents();
  const bool result = moveInDrawOrder(entityIds, mode);
  if (read) DvSetVarInt(kSortents, saved);
  return result;
}

AcDbSortentsTable* DvGetSortentsTable(const AcDbEntity* entity) {
  const AcDbObjectId ownerId = entity->ownerId();
  if (ownerId.isNull()) return nullptr;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, ownerId, AcDb::kForWrite) != Acad::eOk) return nullptr;
  AcDbSortentsTable* table = nullptr;
  const Acad::ErrorStatus status = block->getSortentsTable(table, AcDb::kForWrite, true);
  block->close();
  return status == Acad::eOk ? table : nullptr;
}

void DvForceSortents() {
  int value = 0;
  if (DvReadVarInt(kSortents, value) != RTNORM) return;
  if ((value & kAllDrawOrderBits) == kAllDrawOrderBits) return;
  DvSetVarInt(kSortents, value | kAllDrawOrderBits);
}
