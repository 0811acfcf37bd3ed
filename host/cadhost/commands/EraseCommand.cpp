/*
 * Erases each selected entity that opens for write. It counts those refused because their layer is
 * locked and reports the count with a singular or plural verb.
 */
#include "cadhost/commands/EraseCommand.h"

#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/ObjectSelection.h"
#include "dbmain.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

void runEraseCommand(Host&) {
  const std::optional<std::vector<AcDbObjectId>> entities = selectObjects();
  if (!entities) return;
  int locked = 0;
  for (const AcDbObjectId& id : *entities) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus status = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
    // Counted before the skip; any other open failure is skipped without a message.
    if (status == Acad::eOnLockedLayer) ++locked;
    if (status != Acad::eOk) continue;
    entity->erase();
    entity->close();
  }
  if (locked > 0) printLine(formatWideV(L"%d %s su un layer bloccato.", locked, locked == 1 ? L"era" : L"erano"));
}

}  // namespace duvrak::host
