// What the undo journal and deep clone set on an object besides its data: its owner, its erased
// flag and its extension dictionary, and the object a slot holds. Nothing else may.
#pragma once

#include <memory>

#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

struct ObjectStateAccess {
  static void setOwner(AcDbObject& object, AcDbObjectId ownerId) { object.mOwnerId = ownerId; }
  static void setErased(AcDbObject& object, bool erased) { object.mErased = erased; }
  static void setExtensionDictionary(AcDbObject& object, AcDbObjectId dictionaryId) {
    object.mExtensionDictionary = dictionaryId;
  }

  // Puts `replacement` (new, of another class) in the slot of `current`, which is open for write:
  // it takes the identity and the write open, `current` is deleted. The replacement, open for write.
  static AcDbObject* replaceOpenObject(AcDbObject& current, std::unique_ptr<AcDbObject> replacement) {
    ObjectSlot& slot = *current.mSlot;
    AcDbObject* taken = replacement.release();
    taken->mSlot = &slot;
    taken->mOwnerId = current.mOwnerId;
    taken->mWriteOpen = true;
    taken->mModified = current.mModified;
    current.mSlot = nullptr;
    current.mWriteOpen = false;
    slot.object.reset(taken);  // deletes `current`
    slot.database->content().countChange();
    ++slot.changes;
    return taken;
  }
};

}  // namespace duvrak::db
