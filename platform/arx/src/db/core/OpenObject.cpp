/*
 * Opens database objects for read, write or notify, keeping reader counts and the write mark on
 * the object itself. Checks run in a fixed order: null id, emptied slot, class, erased, then
 * conflicts for the chosen mode. The first failing check decides the error, and the object pointer
 * stays null. The acdb* entry points forward here with no class filter. InternalReadScope keeps a
 * per-thread nesting depth.
 */
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

namespace {

// Readers an object may have at once, as on the host.
constexpr int kMaxReaders = 256;

// Per thread, so scopes nest on one thread without affecting others; active() is true while any
// scope on this thread is alive.
thread_local int internalReadDepth = 0;

}  // namespace

InternalReadScope::InternalReadScope() { ++internalReadDepth; }
InternalReadScope::~InternalReadScope() { --internalReadDepth; }
bool InternalReadScope::active() { return internalReadDepth > 0; }

bool DatabaseContent::isOnLockedLayer(const AcDbObject& object) {
  const AcDbEntity* entity = AcDbEntity::cast(&object);
  if (entity == nullptr) {
    return false;
  }
  const auto* layer = AcDbLayerTableRecord::cast(residentObject(entity->layerId()));
  return layer != nullptr && layer->isLocked();
}

Acad::ErrorStatus DatabaseContent::openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode,
                                              bool openErased, const AcRxClass* rxClass, bool honourLayerLock) {
  // Cleared first so that every error return leaves the caller with null.
  object = nullptr;
  if (id.isNull()) {
    return Acad::eNullObjectId;
  }
  AcDbObject* candidate = id.slot()->object.get();
  if (candidate == nullptr) {
    return Acad::ePermanentlyErased;
  }
  if (rxClass != nullptr && !candidate->isKindOf(rxClass)) {
    return Acad::eNotThatKindOfClass;
  }
  if (candidate->mErased && !openErased) {
    return Acad::eWasErased;
  }
  switch (mode) {
    case AcDb::kForRead:
      // Readers are blocked only by a writer, and a writer is blocked by any reader or writer.
      // Notify opens are counted without either check.
      if (candidate->mWriteOpen) {
        return Acad::eWasOpenForWrite;
      }
      // At most 256 readers at once; the 257th read open gets eAtMaxReaders.
      if (candidate->mReadCount >= kMaxReaders) {
        return Acad::eAtMaxReaders;
      }
      ++candidate->mReadCount;
      break;
    case AcDb::kForWrite:
      if (candidate->mWriteOpen) {
        return Acad::eWasOpenForWrite;
      }
      if (candidate->mReadCount > 0) {
        return Acad::eWasOpenForRead;
      }
      // The layer lock is checked last, only for writes and only when asked. Non-entities, and
      // entities whose layer is not resident as a layer record, count as unlocked.
      if (honourLayerLock && isOnLockedLayer(*candidate)) {
        return Acad::eOnLockedLayer;
      }
      candidate->beginWriteOpen();
      break;
    case AcDb::kForNotify: ++candidate->mNotifyCount; break;
    default: return Acad::eInvalidOpenState;
  }
  object = candidate;
  return Acad::eOk;
}

Acad::ErrorStatus openObjectOfClass(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                    const AcRxClass* rxClass) {
  return DatabaseContent::openObject(object, id, mode, openErased, rxClass);
}

}  // namespace duvrak::db

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return duvrak::db::DatabaseContent::openObject(object, id, mode, openErased, nullptr);
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenAcDbObject(object, id, mode, openErased);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  return acdbOpenObject(entity, id, mode, openErased);
}
