/*
 * Copies the selected entities and moves the copies. After the selection and two point prompts,
 * the sources are grouped by the space that owns them. Each group is deep-cloned into that same
 * space. The clones, found through the id mapping, are then translated by the displacement
 * converted from UCS to world. Nothing is cloned until every answer is in, so a cancelled prompt
 * copies nothing.
 */
#include "cadhost/commands/CopyCommand.h"

#include <map>
#include <vector>

#include "acedads.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/commands/EntityPrompts.h"
#include "cadhost/commands/ObjectSelection.h"
#include "dbidmap.h"
#include "dbmain.h"
#include "dbxutil.h"
#include "gemat3d.h"

namespace duvrak::host {

namespace {

// The displacement from UCS to world (no origin shift).
AcGeVector3d worldDisplacement(const AcGeVector3d& ucs) {
  ads_point in{ucs.x, ucs.y, ucs.z};
  ads_point out{ucs.x, ucs.y, ucs.z};
  // The last argument true converts a displacement, so the UCS origin is not added to it.
  acdbUcs2Wcs(in, out, true);
  return {out[X], out[Y], out[Z]};
}

// The entity is opened only for reading and closed before returning; an entity that cannot be
// opened gives a null id, which makes copyInPlace skip it.
AcDbObjectId ownerOf(const AcDbObjectId& id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return {};
  const AcDbObjectId owner = entity->ownerId();
  entity->close();
  return owner;
}

// Copies the entities into their own spaces (one deep clone per space); the copies' ids.
std::vector<AcDbObjectId> copyInPlace(const std::vector<AcDbObjectId>& entities) {
  // Grouped by owner because deepCloneObjects takes a single owner for all its sources, so
  // entities of different spaces need separate clones.
  std::map<AcDbObjectId, AcDbObjectIdArray> byOwner;
  for (const AcDbObjectId& id : entities) {
    const AcDbObjectId owner = ownerOf(id);
    if (!owner.isNull()) byOwner[owner].append(id);
  }
  std::vector<AcDbObjectId> copies;
  for (const auto& [owner, sources] : byOwner) {
    AcDbIdMapping mapping;
    // Cloning into the owner the sources already have puts each copy in its source's space; the
    // mapping pairs each source id with its clone.
    const Acad::ErrorStatus status = owner.database()->deepCloneObjects(sources, owner, mapping);
    // A failed group is reported and skipped; the other groups are still copied.
    if (status != Acad::eOk) {
      printLine(L"Impossibile copiare gli oggetti selezionati.");
      continue;
    }
    for (const AcDbObjectId& source : sources) {
      // compute fills the value of the pair keyed by the source; sources without a clone are left
      // out of the result.
      AcDbIdPair pair(source, AcDbObjectId::kNull, false);
      if (mapping.compute(pair) && !pair.value().isNull()) copies.push_back(pair.value());
    }
  }
  return copies;
}

void moveBy(const std::vector<AcDbObjectId>& entities, const AcGeVector3d& displacement) {
  const AcGeMatrix3d move = AcGeMatrix3d::translation(displacement);
  for (const AcDbObjectId& id : entities) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
    entity->transformBy(move);
    entity->close();
  }
}

}  // namespace

void runCopyCommand(Host&) {
  const std::optional<std::vector<AcDbObjectId>> entities = selectObjects();
  if (!entities) return;
  AcGePoint3d base;
  if (askPoint(L"Specificare punto base: ", base) != RTNORM) return;
  AcGePoint3d second;
  const int status = askPoint(L"Specificare secondo punto o <usa il primo punto come spostamento>: ", second, &base);
  if (status != RTNORM && status != RTNONE) return;
  // With Enter (RTNONE) the base point's coordinates become the vector: a base of 5,2,0 gives
  // 5,2,0; otherwise it is second minus base.
  const AcGeVector3d displacement = status == RTNONE ? base.asVector() : second - base;
  const std::vector<AcDbObjectId> copies = copyInPlace(*entities);
  // A zero vector skips opening each copy for write; the copies then lie exactly over their
  // sources.
  if (!displacement.isZeroLength()) moveBy(copies, worldDisplacement(displacement));
}

}  // namespace duvrak::host
