// The classes whose objects own others (dictionaries, block references with their attributes,
// 2D and 3D polylines with their vertices): a copy of one starts as an empty shell with the
// source's own values, and the owned objects are then copied into it one by one, so that the copy
// owns copies and never the source's own objects. Every other class is copied whole (cloneData).
#pragma once

#include <memory>

#include "db/clone/ObjectCloner.h"
#include "dbmain.h"

namespace duvrak::db {

struct CopyFamily {
  // The empty shell: the source's values without what it owns (Xdata and reactors included).
  std::unique_ptr<AcDbObject> (*makeShell)(const AcDbObject& source);
  // Copies the owned objects of `source` into `copy` (resident, open for write).
  Acad::ErrorStatus (*copyOwned)(const AcDbObject& source, AcDbObject& copy, ObjectCloner& cloner);
};

// The family of the object's class; null for a class copied whole.
const CopyFamily* copyFamilyOf(const AcDbObject& object);

// Copies the Xdata and the persistent reactors (and for entities the entity properties) of
// `source` to the new object `shell`.
void copyObjectBase(const AcDbObject& source, AcDbObject& shell);

}  // namespace duvrak::db
