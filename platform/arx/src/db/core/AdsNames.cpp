// An ads name holds the slot's creation index plus one and the database's serial: a name made up
// or kept past its database is recognised as naming nothing rather than followed, also when a
// later database takes the old one's place in memory.
#include "adscodes.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

namespace {

// Slot index 0 is stored as 1, so name[0] is positive for every object and 0 is free to mean a
// cleared name.
void setName(ads_name name, AcDbObjectId id) {
  name[0] = static_cast<Adesk::LongPtr>(id.slot()->index) + 1;
  name[1] = static_cast<Adesk::LongPtr>(id.database()->content().serial());
}

void clearName(ads_name name) { name[0] = name[1] = 0; }

}  // namespace

// A null id clears the name to zeros; acdbGetObjectId rejects that, and acdbEntNext treats it as
// no current entity.
Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
  if (objId.isNull()) {
    clearName(objName);
    return Acad::eNullObjectId;
  }
  setName(objName, objId);
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
  objId.setNull();
  if (objName == nullptr) {
    return Acad::eInvalidAdsName;
  }
  // Only a positive serial is looked up, and it finds a database only while one with that serial
  // is live.
  AcDbDatabase* db =
      objName[1] > 0 ? duvrak::db::DatabaseContent::liveDatabase(static_cast<std::uint64_t>(objName[1])) : nullptr;
  if (objName[0] <= 0 || db == nullptr) {
    return Acad::eInvalidAdsName;
  }
  // Subtracting 1 undoes the +1 of setName; for example, name[0] = 1 reads slot 0.
  duvrak::db::ObjectSlot* slot = db->content().slotAt(static_cast<std::size_t>(objName[0] - 1));
  // An empty slot means the object is gone, so the name is refused instead of being turned into an
  // id.
  if (slot == nullptr || slot->object == nullptr) {
    return Acad::eInvalidAdsName;
  }
  objId = AcDbObjectId(slot);
  return Acad::eOk;
}

extern "C" int acdbEntLast(ads_name result) {
  // Always reads the working database, whichever database other names refer to.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId last = db != nullptr ? db->content().lastMainEntity() : AcDbObjectId();
  if (result == nullptr || last.isNull()) {
    return RTERROR;
  }
  setName(result, last);
  return RTNORM;
}

extern "C" int acdbEntNext(const ads_name entity, ads_name result) {
  if (result == nullptr) {
    return RTERROR;
  }
  AcDbObjectId current;
  AcDbDatabase* db = nullptr;
  // A null or all-zero name leaves current null and uses the working database; a name that does
  // not resolve leaves db null and gives RTERROR.
  if (entity == nullptr || (entity[0] == 0 && entity[1] == 0)) {
    db = acdbHostApplicationServices()->workingDatabase();
  } else if (acdbGetObjectId(current, entity) == Acad::eOk) {
    db = current.database();
  }
  if (db == nullptr) {
    return RTERROR;
  }
  duvrak::db::InternalReadScope reading;
  const AcDbObjectId next = db->content().nextEntity(current);
  if (next.isNull()) {
    return RTERROR;
  }
  setName(result, next);
  return RTNORM;
}

extern "C" int acdbEntDel(const ads_name entity) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, entity) != Acad::eOk) {
    return RTERROR;
  }
  AcDbEntity* opened = nullptr;
  if (acdbOpenAcDbEntity(opened, id, AcDb::kForWrite, true) != Acad::eOk) {
    return RTERROR;
  }
  // Toggles the entity: a live one is erased and an erased one is restored, which is why the open
  // above accepts erased entities.
  const Acad::ErrorStatus status = opened->erase(!opened->isErased());
  opened->close();
  return status == Acad::eOk ? RTNORM : RTERROR;
}

extern "C" int acdbRegApp(const ACHAR* appName) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || appName == nullptr) {
    return RTERROR;
  }
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) {
    return RTERROR;
  }
  // An application already registered counts as success and adds nothing.
  if (table->has(appName)) {
    table->close();
    return RTNORM;
  }
  auto record = std::make_unique<AcDbRegAppTableRecord>();
  Acad::ErrorStatus status = record->setName(appName);
  if (status == Acad::eOk) {
    // The table was opened for read to check the name; it is upgraded to write only when a record
    // will be added.
    status = table->upgradeOpen();
  }
  if (status == Acad::eOk) {
    status = table->add(record.get());
  }
  if (status == Acad::eOk) {
    // On any earlier failure the unique_ptr frees the unadded record.
    record.release()->close();
  }
  table->close();
  return status == Acad::eOk ? RTNORM : RTERROR;
}
