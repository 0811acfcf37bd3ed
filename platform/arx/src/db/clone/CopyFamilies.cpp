/*
 * Copies owning objects in two stages. copyFamilyOf picks, by exact runtime class, a pair of
 * functions. The first makes a new empty object holding the source's own values, before the copy
 * is placed in a database. The second then copies each owned object into the placed copy through
 * the ObjectCloner. Dictionaries copy their live entries under the same names, block references
 * (plain or grid) copy their attributes, and 2D and 3D polylines copy their vertices; for the last
 * three the copy's sequence end then takes the source's data and is recorded in the id map.
 * copyObjectBase is shared by every shell.
 */
#include "db/clone/CopyFamilies.h"

#include "acutads.h"
#include "dbdict.h"
#include "dbents.h"
#include "db/undo/ObjectStateAccess.h"

namespace duvrak::db {

namespace {

// ---- Shells ----

std::unique_ptr<AcDbObject> dictionaryShell(const AcDbObject& source) {
  // A new dictionary starts with no entries; copyEntries fills it only after the copy has been
  // placed and has an id.
  auto shell = std::make_unique<AcDbDictionary>();
  copyObjectBase(source, *shell);
  return shell;
}

std::unique_ptr<AcDbObject> referenceShell(const AcDbObject& source) {
  const auto& reference = static_cast<const AcDbBlockReference&>(source);
  std::unique_ptr<AcDbBlockReference> shell;
  // Grid insertions are block references too, and copyFamilyOf maps both classes to this shell.
  // The grid's columns, rows and spacings are set first, and the common reference values below are
  // then set on either kind.
  if (const auto* grid = AcDbMInsertBlock::cast(&source)) {
    auto gridShell = std::make_unique<AcDbMInsertBlock>();
    gridShell->setColumns(grid->columns());
    gridShell->setRows(grid->rows());
    gridShell->setColumnSpacing(grid->columnSpacing());
    gridShell->setRowSpacing(grid->rowSpacing());
    shell = std::move(gridShell);
  } else {
    shell = std::make_unique<AcDbBlockReference>();
  }
  // The block record id is copied as it stands; clone calls mergeReferences on the shell right
  // after makeShell.
  shell->setBlockTableRecord(reference.blockTableRecord());
  shell->setPosition(reference.position());
  shell->setScaleFactors(reference.scaleFactors());
  shell->setRotation(reference.rotation());
  shell->setNormal(reference.normal());
  copyObjectBase(source, *shell);
  return shell;
}

std::unique_ptr<AcDbObject> polyline2dShell(const AcDbObject& source) {
  const auto& polyline = static_cast<const AcDb2dPolyline&>(source);
  // Only the header values are set here; the vertices are left to copy2dVertices, which appends
  // them once the shell is placed.
  auto shell = std::make_unique<AcDb2dPolyline>();
  shell->setPolyType(polyline.polyType());
  shell->setClosed(polyline.isClosed());
  shell->setElevation(polyline.elevation());
  shell->setNormal(polyline.normal());
  shell->setThickness(polyline.thickness());
  shell->setDefaultStartWidth(polyline.defaultStartWidth());
  shell->setDefaultEndWidth(polyline.defaultEndWidth());
  copyObjectBase(source, *shell);
  return shell;
}

std::unique_ptr<AcDbObject> polyline3dShell(const AcDbObject& source) {
  const auto& polyline = static_cast<const AcDb3dPolyline&>(source);
  // A 3D polyline shell carries only its type and closed flag; its vertices follow through
  // copy3dVertices.
  auto shell = std::make_unique<AcDb3dPolyline>();
  shell->setPolyType(polyline.polyType());
  shell->setClosed(polyline.isClosed());
  copyObjectBase(source, *shell);
  return shell;
}

// ---- Owned objects ----

Acad::ErrorStatus copyEntries(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner) {
  // The copy is the dictionary made by dictionaryShell, so the static_cast holds as long as this
  // is reached only through the dictionary family.
  auto& dictionary = static_cast<AcDbDictionary&>(copy);
  std::unique_ptr<AcDbDictionaryIterator> entries(static_cast<const AcDbDictionary&>(source).newIterator());
  for (; !entries->done(); entries->next()) {
    // Entries that are not resident, or are erased, are skipped. A failing entry clone returns its
    // status at once, and entries already copied stay in the copy.
    const AcDbObject* entry = residentObject(entries->objectId());
    if (entry == nullptr || entry->isErased()) {
      continue;
    }
    // The name pointer comes from the iterator, and the placement lambda uses it inside
    // cloner.clone, before next() moves the iterator on.
    const ACHAR* name = entries->name();
    AcDbObjectId copyId;
    const Acad::ErrorStatus status = cloner.clone(
        *entry,
        [&dictionary, name](AcDbObject* entryCopy, AcDbObjectId& id) { return dictionary.setAt(name, entryCopy, id); },
        false, copyId);
    if (status != Acad::eOk) {
      return status;
    }
  }
  return Acad::eOk;
}

// The sequence end of the copy takes the source's data (its Xdata, its properties).
void copySequenceEnd(const AcDbObject& source, const AcDbObject& copy, ObjectCloner& cloner) {
  // The sequence end is taken to be the last owned id on each side; if either side owns nothing,
  // nothing is matched.
  AcDbObjectIdArray sourceOwned;
  AcDbObjectIdArray copyOwned;
  source.getOwnedObjectIds(sourceOwned);
  copy.getOwnedObjectIds(copyOwned);
  if (sourceOwned.isEmpty() || copyOwned.isEmpty()) {
    return;
  }
  const AcDbObject* sourceEnd = residentObject(sourceOwned.last());
  AcDbObject* copyEnd = nullptr;
  // The source's last owned object must be a sequence end, and the copy's last one must open for
  // write as one; otherwise the function returns without changing anything.
  if (AcDbSequenceEnd::cast(sourceEnd) == nullptr ||
      DatabaseContent::openObject(copyEnd, copyOwned.last(), AcDb::kForWrite, false, AcDbSequenceEnd::desc(), false) !=
          Acad::eOk) {
    return;
  }
  copyEnd->assertWriteEnabled();
  copyEnd->restoreData(*sourceEnd);
  // The copy's extension dictionary id is cleared so that the copied end never refers to the
  // source's dictionary.
  ObjectStateAccess::setExtensionDictionary(*copyEnd, AcDbObjectId());
  cloner.mergeReferences(*copyEnd, *sourceEnd);
  copyEnd->close();
  // Recording the pair as cloned, and queueing its key, lets translateIds visit this end later and
  // lets ids of the source's end map to the copy's.
  cloner.idMap().assign(AcDbIdPair(sourceEnd->objectId(), copyOwned.last(), true));
  cloner.idMap().untranslatedKeys().push_back(sourceEnd->objectId());
}

// Copies the owned entities (not the sequence end, which the copy makes itself) through `append`.
template <class Owned, class Owner>
Acad::ErrorStatus copySubentities(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner,
                                  Acad::ErrorStatus (Owner::*append)(AcDbObjectId&, Owned*)) {
  // Only owned objects of class Owned are copied. The sequence end, or any other class, fails
  // Owned::cast and is skipped here; copySequenceEnd matches the end afterwards.
  auto& owner = static_cast<Owner&>(copy);
  AcDbObjectIdArray ownedIds;
  source.getOwnedObjectIds(ownedIds);
  for (const AcDbObjectId& ownedId : ownedIds) {
    const AcDbObject* owned = residentObject(ownedId);
    if (owned == nullptr || owned->isErased() || Owned::cast(owned) == nullptr) {
      continue;
    }
    AcDbObjectId copyId;
    const Acad::ErrorStatus status = cloner.clone(
        *owned,
        [&owner, append](AcDbObject* ownedCopy, AcDbObjectId& id) {
          // append is a member-function pointer such as appendAttribute or appendVertex; calling
          // it on owner adds the copy to the shell and fills id.
          return (owner.*append)(id, static_cast<Owned*>(ownedCopy));
        },
        false, copyId);
    if (status != Acad::eOk) {
      return status;
    }
  }
  // This is reached only when every owned copy succeeded, so a failure returns before the sequence
  // end is matched.
  copySequenceEnd(source, copy, cloner);
  return Acad::eOk;
}

Acad::ErrorStatus copyAttributes(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner) {
  // appendAttribute belongs to AcDbBlockReference, so the same function serves grid insertions.
  return copySubentities<AcDbAttribute, AcDbBlockReference>(source, copy, cloner, &AcDbBlockReference::appendAttribute);
}

Acad::ErrorStatus copy2dVertices(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner) {
  return copySubentities<AcDb2dVertex, AcDb2dPolyline>(source, copy, cloner, &AcDb2dPolyline::appendVertex);
}

Acad::ErrorStatus copy3dVertices(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner) {
  return copySubentities<AcDb3dPolylineVertex, AcDb3dPolyline>(source, copy, cloner, &AcDb3dPolyline::appendVertex);
}

}  // namespace

// Classes are matched by exact class with isA, not by cast. A class derived from these gets no
// family, so checkCopyable copies it whole, or refuses it if it owns objects.
const CopyFamily* copyFamilyOf(const AcDbObject& object) {
  static const CopyFamily dictionary{dictionaryShell, copyEntries};
  static const CopyFamily reference{referenceShell, copyAttributes};
  static const CopyFamily polyline2d{polyline2dShell, copy2dVertices};
  static const CopyFamily polyline3d{polyline3dShell, copy3dVertices};
  const AcRxClass* rxClass = object.isA();
  if (rxClass == AcDbDictionary::desc()) return &dictionary;
  if (rxClass == AcDbBlockReference::desc() || rxClass == AcDbMInsertBlock::desc()) return &reference;
  if (rxClass == AcDb2dPolyline::desc()) return &polyline2d;
  if (rxClass == AcDb3dPolyline::desc()) return &polyline3d;
  return nullptr;
}

void copyObjectBase(const AcDbObject& source, AcDbObject& shell) {
  // xData hands back a chain that the caller must free; it is passed to setXData and then released
  // here.
  if (resbuf* xdata = source.xData()) {
    shell.setXData(xdata);
    acutRelRb(xdata);
  }
  AcDbObjectIdArray reactors;
  source.getPersistentReactors(reactors);
  // Reactors are added with their source ids; translateCopy later replaces any that the id map
  // sends to a copy.
  for (const AcDbObjectId& reactor : reactors) {
    shell.addPersistentReactor(reactor);
  }
  const auto* sourceEntity = AcDbEntity::cast(&source);
  auto* shellEntity = AcDbEntity::cast(&shell);
  // Entity properties are copied only when both sides are entities, so a dictionary shell skips
  // this step.
  if (sourceEntity != nullptr && shellEntity != nullptr) {
    shellEntity->setPropertiesFrom(sourceEntity, false);
  }
}

}  // namespace duvrak::db
