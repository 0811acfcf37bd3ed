/*
 * Holds what the drawing commands share: finding the current drawing's database, appending a new
 * entity to its current space, and erasing such an entity again. Failures are printed on the
 * command line and returned as a null pointer, a null id or false.
 */
#include "cadhost/commands/NewEntities.h"

#include "acadstrc.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/Host.h"
#include "dbobjptr.h"
#include "dbsymtb.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

AcDbDatabase* drawingToDrawIn(Host& host) {
  HostDocument* document = host.documents().current();
  if (document == nullptr || document->database() == nullptr) {
    printLine(L"Nessun disegno aperto.");
    return nullptr;
  }
  return document->database();
}

AcDbObjectId appendToCurrentSpace(AcDbDatabase& database, std::unique_ptr<AcDbEntity> entity) {
  entity->setDatabaseDefaults(&database);
  AcDbObjectPointer<AcDbBlockTableRecord> space(database.currentSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  const Acad::ErrorStatus status =
      space.openStatus() != Acad::eOk ? space.openStatus() : space->appendAcDbEntity(id, entity.get());
  if (status != Acad::eOk) {
    printLine(formatWideV(L"Impossibile aggiungere l'oggetto al disegno (%s).", acadErrorStatusText(status)));
    return AcDbObjectId::kNull;
  }
  // The database owns the entity only after a successful append; on failure the unique_ptr deletes
  // it on return.
  entity.release()->close();
  return id;
}

bool eraseDrawn(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
  return entity.openStatus() == Acad::eOk && entity->erase() == Acad::eOk;
}

}  // namespace duvrak::host
