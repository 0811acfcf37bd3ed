// The check of every zone of the drawing against the zone table and the block drawings on disk:
// codes, the members of polygonal zones, centroids, block names, attribute definitions and required
// attribute values. It prints a summary and fills the document's error list; the drawing is never
// changed.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

#include "Tematismi.h"
#include "ZoneError.h"
#include "acarray.h"
#include "dbents.h"

class BlockDrawingCatalogue;

// The command Zavotrek_CheckShape.
void CheckShape();

// Each checks one kind of zone object of one theme and adds to `okCount` the zones found OK; the
// first two append their findings to `errors`.
void checkPolygonZones(long& okCount, const AcArray<AcDbObjectId>& hatches, const DatiZone& zones,
                       AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings);
void checkPointZones(long& okCount, const AcArray<AcDbObjectId>& blockRefs, const DatiZone& zones,
                     AcArray<ZoneError>& errors, BlockDrawingCatalogue& drawings);
void checkLinearZones(long& okCount, const AcArray<AcDbObjectId>& curves, const DatiZone& zones);

// The reference's block against the table's block name and the block's drawing on disk; an entry
// per difference. False on a difference or when the comparison could not be made.
bool checkBlockDefinition(const AcDbBlockReference* reference, const CMapStringToString& prompts,
                          const CString& tableBlockName, ZoneError& entry, AcArray<ZoneError>& errors,
                          BlockDrawingCatalogue& drawings);

// Every attribute opens, and with `required` none is blank; an entry per blank attribute.
bool checkZoneAttributes(const AcDbBlockReference* reference, const CMapStringToString& prompts, bool required,
                         ZoneError& entry, AcArray<ZoneError>& errors);
bool checkAttributeNotBlank(const AcDbAttribute* attribute, const CMapStringToString& prompts, ZoneError& entry,
                            AcArray<ZoneError>& errors);

// True when every character is white space (also for an empty or missing text).
bool isBlankText(const ACHAR* text);

// The error texts the error list tells apart.
constexpr const TCHAR* kMissingCentroid = _T("manca il centroide della zona");
constexpr const TCHAR* kDamagedZonePrefix = _T("zona danneggiata");
