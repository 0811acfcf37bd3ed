/*
 * Reads and writes the links that tie a zone's entities together. The application's extended data
 * holds the theme and the zone code. The id lists read by DvGetIdArray link each member to its
 * main entity and the main entity to its members. getZoneMainEntity starts from any zone entity,
 * reaches the main entity and keeps only the members that still belong to it. zoneMembership and
 * zoneMembersOf make that check for each listed id. Selection and the kind of an entity work from
 * the entity type and the extended data.
 */
#include "ZoneEntities.h"

#include <acutads.h>
#include <tchar.h>

#include "DvCommandLine.h"
#include "DvDictionaries.h"
#include "DvResbufChain.h"
#include "DvSSGetNoLocked.h"
#include "dbhatch.h"
#include "dbmain.h"
#include "dbobjptr.h"

namespace {

bool isTextItem(const resbuf* item, short groupCode) {
  return item != nullptr && item->restype == groupCode && item->resval.rstring != nullptr;
}

}  // namespace

LPCTSTR zoneKindName(TCHAR kind) {
  switch (kind) {
    case kZoneKindPolygonal: return _T("poligonale");
    case kZoneKindLinear: return _T("lineare");
    case kZoneKindPoint: return _T("puntuale");
    default: return _T("sconosciuto");
  }
}

TCHAR zoneKindOfEntity(const AcDbEntity* entity) {
  // The order matters: a block reference is a point zone and a hatch is a polygonal zone. Anything
  // else, null included, counts as linear.
  if (AcDbBlockReference::cast(entity) != nullptr) return kZoneKindPoint;
  if (AcDbHatch::cast(entity) != nullptr) return kZoneKindPolygonal;
  return kZoneKindLinear;
}

int selectZoneObjects(const ACHAR* mode, ads_name selectionSet) {
  // The -3 group with the application name selects only entities that carry this application's
  // extended data.
  const DvResbufChain filter(acutBuildList(-3, 1001, kZoneAppName, RTNONE));
  if (!filter) return RTERROR;
  return DvSSGetNoLocked(mode, nullptr, nullptr, filter.get(), selectionSet);
}

Acad::ErrorStatus zavtAppendXD(AcDbEntity* entity, LPCTSTR theme, LPCTSTR zoneCode) {
  // The application name is registered before it is written, because extended data can only name a
  // registered application.
  DvRegApp(kZoneAppName);
  // The layout is the application name, then the theme, then the code, and zavtGetXD reads them
  // back in that order.
  const DvResbufChain chain(acutBuildList(1001, kZoneAppName, 1000, theme, 1000, zoneCode, RTNONE));
  if (!chain) return Acad::eOutOfMemory;
  const Acad::ErrorStatus status = entity->setXData(chain.get());
  if (status != Acad::eOk) DvPrintErrorEs(status, _T("zavtAppendXD(): setXData() failed"));
  return status;
}

Acad::ErrorStatus zavtRemoveXD(AcDbEntity* entity) {
  // Only the application's own item is set, which removes this application's data from the entity.
  const DvResbufChain chain(acutBuildList(1001, kZoneAppName, RTNONE));
  if (!chain) return Acad::eOutOfMemory;
  const Acad::ErrorStatus status = entity->setXData(chain.get());
  if (status != Acad::eOk) DvPrintErrorEs(status, _T("zavtRemoveXD(): setXData() failed"));
  return status;
}

Acad::ErrorStatus zavtGetXD(const AcDbEntity* entity, CString& theme, CString& zoneCode) {
  const DvResbufChain chain(entity->xData(kZoneAppName));
  if (!chain) return Acad::eOutOfMemory;
  const resbuf* application = chain.get();
  // The data must have the exact layout zavtAppendXD writes. Any item that is missing or is not
  // text gives eMissingDxfField, and theme and code are left unchanged.
  if (application->restype != 1001) return Acad::eMissingDxfField;
  const resbuf* themeItem = application->rbnext;
  if (!isTextItem(themeItem, 1000)) return Acad::eMissingDxfField;
  const resbuf* codeItem = themeItem->rbnext;
  if (!isTextItem(codeItem, 1000)) return Acad::eMissingDxfField;
  theme = themeItem->resval.rstring;
  zoneCode = codeItem->resval.rstring;
  return Acad::eOk;
}

Acad::ErrorStatus getZoneMainEntity(AcDbEntity*& entity, AcDbObjectId& id, AcDbObjectIdArray& members,
                                    AcDb::OpenMode mode) {
  // The outputs are reset first, so a failure leaves entity null and members empty.
  members.setLogicalLength(0);
  entity = nullptr;
  AcDbEntity* opened = nullptr;
  Acad::ErrorStatus status = acdbOpenObject(opened, id, mode);
  if (status != Acad::eOk) {
    DvPrintErrorEs(status, _T("couldn't open entity"));
    return status;
  }

  AcDbObjectIdArray owner;
  // An entity with an owner list is a member: it is closed, its owner is opened in its place, and
  // `id` becomes the main entity's id.
  if (DvGetIdArray(opened, kZoneOwnerList, owner) != Acad::eOk) {
    // Without an owner list the entity is its own zone's main entity (or no zone entity at all);
    // only a main hatch has members to read.
    if (AcDbHatch::cast(opened) == nullptr) {
      entity = opened;
      return Acad::eOk;
    }
  } else {
    opened->close();
    opened = nullptr;
    // An owner list with no id, or with more than one, is refused.
    if (owner.length() != 1) {
      acutPrintf(_T("*** ERROR: %s with %d objectIds\n"), kZoneOwnerList, owner.length());
      return Acad::eInvalidOwnerObject;
    }
    id = owner.first();
    status = acdbOpenObject(opened, id, mode);
    if (status != Acad::eOk) {
      DvPrintErrorEs(status, _T("couldn't open main entity"));
      return status;
    }
  }

  // When the call succeeds, the main entity is left open in `mode` and the caller must close it. A
  // non-hatch without an owner list returned earlier with no members.
  AcDbObjectIdArray list;
  status = DvGetIdArray(opened, kZoneEntitiesList, list);
  if (status != Acad::eOk) {
    opened->close();
    DvPrintErrorEs(status, _T("DvGetIdArray() failed on main entity"));
    return status;
  }
  members = zoneMembersOf(id, list);
  entity = opened;
  return Acad::eOk;
}

ZoneMembership zoneMembership(AcDbObjectId memberId, AcDbObjectId mainId, Acad::ErrorStatus* openStatus) {
  AcDbEntityPointer member(memberId, AcDb::kForRead);
  // The open status is reported even when the open succeeds, so the caller can tell an erased
  // member from one that is busy.
  if (openStatus != nullptr) *openStatus = member.openStatus();
  if (member.openStatus() != Acad::eOk) return ZoneMembership::kNotOpened;
  AcDbObjectIdArray owner;
  // A member with no owner list, or with an owner list not holding exactly one id, is unlinked.
  if (DvGetIdArray(member.object(), kZoneOwnerList, owner) != Acad::eOk || owner.length() != 1) {
    return ZoneMembership::kUnlinked;
  }
  return owner.first() == mainId ? ZoneMembership::kMember : ZoneMembership::kOtherZone;
}

AcDbObjectIdArray zoneMembersOf(AcDbObjectId mainId, const AcDbObjectIdArray& list) {
  AcDbObjectIdArray members;
  for (int at = 0; at < list.length(); ++at) {
    Acad::ErrorStatus openStatus = Acad::eOk;
    const ZoneMembership membership =
        list[at] == mainId ? ZoneMembership::kMember : zoneMembership(list[at], mainId, &openStatus);
    // A member that cannot be read now (open elsewhere) stays: the command's own open of it fails
    // and keeps the zone whole. An erased one is no part of the drawn zone.
    const bool unreadable = membership == ZoneMembership::kNotOpened && openStatus != Acad::eWasErased;
    // Example: the list {main, A owned by main, B erased, C owned by another zone} gives {main,
    // A}.
    if (membership == ZoneMembership::kMember || unreadable) members.append(list[at]);
  }
  return members;
}
