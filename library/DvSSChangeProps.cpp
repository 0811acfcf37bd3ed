/*
 * Applies a layer, colour and linetype to every entity of a selection set, opening each for write
 * in turn. A null argument leaves that property unchanged. The target layer is made usable and the
 * linetype checked before the loop, and block references also carry the end marker of their
 * attribute chain to the new layer.
 */
#include "DvSSChangeProps.h"

#include "DvInsert.h"
#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "acedads.h"
#include "dbents.h"

namespace {

void changeProps(AcDbEntity* entity, LPCTSTR layer, const AcCmColor* color, LPCTSTR linetype) {
  if (layer != nullptr) {
    // The attribute chain's end marker is moved first, then setLayer also carries the
    // sub-entities.
    if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) DvSetSeqEndLayer(reference, layer);
    entity->setLayer(layer, true);
  }
  if (color != nullptr) entity->setColor(*color, true);
  if (linetype != nullptr) entity->setLinetype(linetype, true);
}

}  // namespace

long DvSSChangeProps(const ads_name set, LPCTSTR layer, const AcCmColor* color, LPCTSTR linetype) {
  if (layer != nullptr) DvMkLayer(layer);
  // A linetype the drawing lacks is dropped here, so layer and colour still apply while entities
  // keep their linetype.
  const LPCTSTR knownLinetype = linetype != nullptr && DvHasLinetype(linetype) ? linetype : nullptr;
  long locked = 0;
  Adesk::Int32 length = 0;
  // An unreadable set returns 0, the same as a set with nothing on locked layers.
  if (acedSSLength(set, &length) != RTNORM) return 0;
  for (Adesk::Int32 index = 0; index < length; ++index) {
    ads_name name;
    AcDbObjectId id;
    if (acedSSName(set, index, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
    // The result counts only the entities on locked layers; other failures are skipped without
    // being counted.
    if (es == Acad::eOnLockedLayer) ++locked;
    if (es != Acad::eOk) continue;
    changeProps(entity, layer, color, knownLinetype);
    entity->close();
  }
  return locked;
}
