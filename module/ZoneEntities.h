// How a zone exists in a drawing: its kinds, the module's Xdata on the zone's main entity, the link
// Xrecords that tie a polygonal zone's members to its main hatch, and the selection of zone entities.
// The layer names of zone entities are built by ZoneRecord::ZoneLayerName.
#pragma once

#include <afxstr.h>
#include <tchar.h>
#include <windows.h>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbents.h"
#include "dbid.h"

// Registered application of the zone Xdata and names of the link Xrecords.
constexpr const TCHAR* kZoneAppName = _T("Zavotrek");
constexpr const TCHAR* kZoneEntitiesList = _T("Zavotrek_Entities");
constexpr const TCHAR* kZoneOwnerList = _T("Zavotrek_Owner");

// Zone kinds (the zone table's Tipologia) and the components of a zone's layer name.
constexpr TCHAR kZoneKindPolygonal = _T('P');
constexpr TCHAR kZoneKindLinear = _T('L');
constexpr TCHAR kZoneKindPoint = _T('N');
constexpr TCHAR kZoneComponentSolid = _T('S');     // the main "SOLID" hatch
constexpr TCHAR kZoneComponentFill = _T('D');      // a pattern hatch whose pattern is "SOLID"
constexpr TCHAR kZoneComponentHatch = _T('H');     // any other pattern hatch
constexpr TCHAR kZoneComponentBoundary = _T('B');  // boundary curves; a linear zone's curve
constexpr TCHAR kZoneComponentCentroid = _T('C');  // centroid or point-zone block reference

// "poligonale", "lineare", "puntuale"; "sconosciuto" for any other letter.
LPCTSTR zoneKindName(TCHAR kind);

// The zone kind of a main entity by its class: a block reference is N, a hatch P, anything else L.
TCHAR zoneKindOfEntity(const AcDbEntity* entity);

// Every entity carrying the zone Xdata, those on locked layers left out (DvSSGetNoLocked with the
// filter (-3 (1001 "Zavotrek"))). The ads status.
int selectZoneObjects(const ACHAR* mode, ads_name selectionSet);

// Writes the zone Xdata (theme, zone code) on an entity open for write, replacing what it held for
// the application; registers the application first.
Acad::ErrorStatus zavtAppendXD(AcDbEntity* entity, LPCTSTR theme, LPCTSTR zoneCode);

// Removes the zone Xdata from an entity open for write.
Acad::ErrorStatus zavtRemoveXD(AcDbEntity* entity);

// Reads the zone Xdata: eOk with both texts (further items ignored); eOutOfMemory (6) when the
// entity has none of the application; eMissingDxfField (48) when it has, in another layout.
Acad::ErrorStatus zavtGetXD(const AcDbEntity* entity, CString& theme, CString& zoneCode);

// How an id of a main hatch's "Zavotrek_Entities" list stands to that zone. A damaged list can
// name entities of another zone or of none; only a member whose own "Zavotrek_Owner" list names
// the main hatch alone is the zone's to change.
enum class ZoneMembership {
  kMember,     // its owner list names the main hatch alone
  kOtherZone,  // its owner list names another entity
  kUnlinked,   // it has no owner list, or one of more than one id
  kNotOpened,  // it cannot be opened for read (an erased member among them)
};

// The membership of `memberId` in the zone of main hatch `mainId`; `openStatus`, when given, gets
// the status of opening the member for read.
ZoneMembership zoneMembership(AcDbObjectId memberId, AcDbObjectId mainId, Acad::ErrorStatus* openStatus = nullptr);

// The members of the zone of main hatch `mainId` among the ids of its "Zavotrek_Entities" `list`,
// in list order: the main hatch itself where the list names it, every id that is a kMember, and
// every id that cannot be opened for read for another reason than its erasure (so that the
// caller's own open of it fails and the zone is left whole). Ids of another zone or of none, and
// erased ones, are left out.
AcDbObjectIdArray zoneMembersOf(AcDbObjectId mainId, const AcDbObjectIdArray& list);

// From any entity of a zone to its main entity: `id` names the entity on entry and the main entity
// on return; `entity` is the main entity, open in `mode`, when eOk is returned (the caller closes
// it); `members` are the zone's members in its "Zavotrek_Entities" list (zoneMembersOf), empty for
// linear and point zones.
Acad::ErrorStatus getZoneMainEntity(AcDbEntity*& entity, AcDbObjectId& id, AcDbObjectIdArray& members,
                                    AcDb::OpenMode mode);
