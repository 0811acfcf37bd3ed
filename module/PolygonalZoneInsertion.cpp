// Polygonal zones: boundaries around an internal point or a picked closed curve, the main solid
// hatch, one hatch per pattern row, an optional centroid block, then the zone Xdata and the links
// between the members and the main hatch. Each zone is one undo group: when a step fails after the
// drawing was changed, the group is ended and undone, so that no half-made zone stays behind.
#include <tchar.h>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDictionaries.h"
#include "DvDrawOrder.h"
#include "DvHatch.h"
#include "DvInsert.h"
#include "DvLayers.h"
#include "DvMessageBox.h"
#include "GlobVar.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "ZoneScaleRule.h"
#include "ZoneUndoGroup.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "acutads.h"
#include "dbcurve.h"
#include "dbobjptr.h"
#include "dbpl.h"

namespace {

const TCHAR kSettingsSection[] = _T("Zavotrek");
const TCHAR kSelectionMethodKey[] = _T("selectionMethod");
const TCHAR kSolidPattern[] = _T("SOLID");
const TCHAR kClosedCurveWanted[] = _T("Selezionare una curva chiusa.");
const TCHAR kPickOnLockedLayer[] = _T("L'oggetto selezionato è su un layer bloccato.");

enum SelectionMethod { kByInternalPoint = 0, kByObject = 1 };

// The layers of a polygonal zone's components.
struct PolygonalZoneLayers {
  PolygonalZoneLayers(const ZoneRecord& record, LPCTSTR zoneCode) {
    record.ZoneLayerName(boundary, zoneCode, kZoneKindPolygonal, kZoneComponentBoundary);
    record.ZoneLayerName(fill, zoneCode, kZoneKindPolygonal, kZoneComponentFill);
    record.ZoneLayerName(hatch, zoneCode, kZoneKindPolygonal, kZoneComponentHatch);
    record.ZoneLayerName(solid, zoneCode, kZoneKindPolygonal, kZoneComponentSolid);
    record.ZoneLayerName(centroid, zoneCode, kZoneKindPolygonal, kZoneComponentCentroid);
  }

  CString boundary;
  CString fill;
  CString hatch;
  CString solid;
  CString centroid;
};

// What one call draws with: the caller's document, record and options.
struct ZoneRequest {
  CDocData* document;
  LPCTSTR zoneCode;
  ZoneRecord& record;
  LPCTSTR layerFilter;
  int displayFilter;
  bool insertCentroid;
  const PolygonalZoneLayers& layers;
  double scaleRatio;  // drawing scale denominator / 2000
};

// Where one zone starts: the internal point, or the picked curve.
struct ZoneSeed {
  SelectionMethod method;
  ads_point point;
  AcDbObjectId pickedId;
};

// After a zone: ask for the next one, or end the command.
enum class ZoneOutcome { kAskAgain, kStop };

SelectionMethod readSelectionMethod() {
  return g_globVar.getInt(kSettingsSection, kSelectionMethodKey, kByInternalPoint) == 0 ? kByInternalPoint : kByObject;
}

// Asks for the next zone's internal point or curve. RTKWORD when the person asked for the other
// method; RTNORM with the seed filled; anything else ends the command.
int askZoneSeed(ZoneSeed& seed) {
  ACHAR keyword[ACED_INPUT_BUFFER] = {};
  if (seed.method == kByInternalPoint) {
    return DvGetPoint(seed.point, keyword, 0, _T("Oggetto"), _T("Punto interno o [Oggetto]"), nullptr, -1, nullptr);
  }
  ads_name picked = {0, 0};
  const int status = DvEntSelKw(_T("Oggetto o [Punto interno]"), keyword, _T("Punto"), picked, seed.point, FALSE);
  if (status != RTNORM) return status;
  acedRedraw(picked, 4);
  if (acdbGetObjectId(seed.pickedId, picked) != Acad::eOk) return RTERROR;
  return RTNORM;
}

enum class CurveFault { kNone, kNotACurve, kNotClosed, kOnLockedLayer, kNotOpened };

// Opens the boundary as a closed curve for write into `curve`; a curve that is not closed is not
// kept open.
CurveFault openClosedCurve(AcDbObjectId id, AcDbObjectPointer<AcDbCurve>& curve) {
  switch (curve.open(id, AcDb::kForWrite)) {
    case Acad::eOk: break;
    case Acad::eNotThatKindOfClass: return CurveFault::kNotACurve;
    case Acad::eOnLockedLayer: return CurveFault::kOnLockedLayer;
    default: return CurveFault::kNotOpened;
  }
  if (!curve->isClosed()) {
    curve.close();
    return CurveFault::kNotClosed;
  }
  return CurveFault::kNone;
}

// Whether the picked entity can become a zone's boundary: a closed curve that can be changed.
// A refusal is shown in a box; nothing is changed either way.
bool pickedCurveAccepted(AcDbObjectId pickedId) {
  AcDbObjectPointer<AcDbCurve> curve;
  switch (openClosedCurve(pickedId, curve)) {
    case CurveFault::kNotACurve:
    case CurveFault::kNotClosed: DvAlert(DvAlertError, kClosedCurveWanted); return false;
    case CurveFault::kOnLockedLayer: DvAlert(DvAlertError, kPickOnLockedLayer); return false;
    default: return true;
  }
}

// Gives a boundary curve the zone's line: layer, colour, linetype (kept when the host refuses the
// name) and the zone's linetype scale; a light-weight polyline also the linetype generation and the
// width.
void styleBoundary(AcDbCurve& curve, const ZoneRequest& request, SelectionMethod method) {
  styleZoneBoundary(curve, request.record, request.layers.boundary, request.scaleRatio);
  if (AcDbPolyline::cast(&curve) == nullptr && method == kByInternalPoint) {
    acutPrintf(_T("*** Error 0: DvMkBounds () failed to create polylines as boundaries\n"));
  }
}

// Styles every boundary; `styled` counts those changed. False, after the box, when one is no
// closed curve.
bool styleBoundaries(const AcDbObjectIdArray& boundaries, const ZoneRequest& request, SelectionMethod method,
                     int& styled) {
  styled = 0;
  for (int i = 0; i < boundaries.length(); ++i) {
    AcDbObjectPointer<AcDbCurve> curve;
    switch (openClosedCurve(boundaries[i], curve)) {
      case CurveFault::kNone:
        styleBoundary(*curve.object(), request, method);
        ++styled;
        break;
      case CurveFault::kNotACurve:
      case CurveFault::kNotClosed: DvAlert(DvAlertError, kClosedCurveWanted); return false;
      default:
        acutPrintf(_T("*** Error 1: acdbOpenObject() failed! err=%d (%s)\n"), static_cast<int>(curve.openStatus()),
                   acadErrorStatusText(curve.openStatus()));
        break;
    }
  }
  return true;
}

// The zone's hatches: the main solid one, then one per pattern row. `hatchIds` ends with the last
// row's hatch first and the main hatch last. False when one could not be made (what this zone
// made is then erased).
bool makeZoneHatches(AcDbObjectIdArray& hatchIds, const ZoneRequest& request, const AcDbObjectIdArray& madeBoundaries,
                     const AcDbObjectIdArray& outerIds, const AcDbObjectIdArray& innerIds) {
  if (!MakeZoneHatch(hatchIds, kSolidPattern, request.document->m_shapeColor, 0.0,
                     zoneEntityScale(request.record, ZoneScaled::kMainHatch, nullptr, request.scaleRatio),
                     request.layers.solid, madeBoundaries, outerIds, innerIds)) {
    return false;
  }
  const ZonePatternRows& rows = request.record.m_patterns;
  for (int i = 0; i < rows.length(); ++i) {
    const ZonePatternRow& row = rows[i];
    const CString& layer = row.m_patternName == kSolidPattern ? request.layers.fill : request.layers.hatch;
    if (!MakeZoneHatch(hatchIds, row.m_patternName, row.m_color, row.m_angle,
                       zoneEntityScale(request.record, ZoneScaled::kPatternHatch, &row, request.scaleRatio), layer,
                       madeBoundaries, outerIds, innerIds)) {
      return false;
    }
  }
  return true;
}

// Inserts the centroid block at the point; its id joins `memberIds`. The person fills in the
// attributes the block asks for. False, after the message, when no reference could be made.
bool insertCentroidBlock(AcDbObjectIdArray& memberIds, const ZoneRequest& request, const ads_point point) {
  const ZoneRecord& record = request.record;
  AcDbBlockReference* reference =
      DvMkInsert(request.layers.centroid, AcGePoint3d(point[X], point[Y], point[Z]), record.m_blockName,
                 AcGeScale3d(zoneEntityScale(record, ZoneScaled::kCentroidBlock, nullptr, request.scaleRatio)), 0.0);
  if (reference == nullptr) {
    acutPrintf(_T("*** Error: DvMkInsert () failed!\n"));
    return false;
  }
  const AcDbObjectId referenceId = reference->objectId();
  reference->close();
  memberIds.append(referenceId);
  editZoneBlockAttributes(referenceId, record.m_blockName);
  return true;
}

// The zone Xdata and the Entities list on the main hatch, then the Owner list on every other
// member. `memberIds` is the whole zone, the main hatch last. False, after the report, on failure.
bool linkZone(const AcDbObjectIdArray& memberIds, AcDbObjectId mainId, const ZoneRequest& request) {
  {
    AcDbEntityPointer mainHatch(mainId, AcDb::kForWrite);
    if (mainHatch.openStatus() != Acad::eOk) {
      DvPrintErrorEs(mainHatch.openStatus(), _T("couldn't open object"));
      return false;
    }
    Acad::ErrorStatus es = zavtAppendXD(mainHatch.object(), request.record.m_theme, request.zoneCode);
    if (es != Acad::eOk) {
      mainHatch.close();
      DvPrintErrorEs(es, _T("couldn't append Xdata to main entity"));
      return false;
    }
    es = DvSetIdArray(mainHatch.object(), kZoneEntitiesList, memberIds);
    if (es != Acad::eOk) {
      mainHatch.close();
      DvPrintErrorEs(es, _T("DvSetIdArray() failed on main entity"));
      return false;
    }
  }
  AcDbObjectIdArray owner;
  owner.append(mainId);
  for (int i = 0; i < memberIds.length(); ++i) {
    if (memberIds[i] == mainId) continue;
    const Acad::ErrorStatus es = DvSetIdArray(memberIds[i], kZoneOwnerList, owner);
    if (es != Acad::eOk) {
      DvPrintErrorEs(es, _T("DvSetIdArray() failed on other entity"));
      return false;
    }
  }
  return true;
}

// Draws one zone from its seed, as one undo group.
ZoneOutcome drawPolygonalZone(const ZoneSeed& seed, const ZoneRequest& request) {
  ZoneUndoGroup undoGroup;
  DvMkLayer(request.layers.boundary);

  // The boundaries: outer first, then the islands; later the centroid joins them.
  AcDbObjectIdArray boundaries;
  // What of them this zone made (the person's picked curve is not the zone's to erase).
  AcDbObjectIdArray madeBoundaries;
  if (seed.method == kByObject) {
    boundaries.append(seed.pickedId);
  } else {
    if (DvMkBounds(boundaries, seed.point, request.layerFilter, request.displayFilter) != RTNORM) {
      acutPrintf(_T("*** Error: DvMkBounds () failed!\n"));
      return ZoneOutcome::kAskAgain;
    }
    madeBoundaries = boundaries;
    undoGroup.noteChanges();
  }
  AcDbObjectIdArray outerIds;
  outerIds.append(boundaries[0]);
  AcDbObjectIdArray innerIds;
  for (int i = 1; i < boundaries.length(); ++i) innerIds.append(boundaries[i]);

  request.record.LoadZoneLinetype(request.document, true);
  int styled = 0;
  const bool allClosed = styleBoundaries(boundaries, request, seed.method, styled);
  if (styled > 0) undoGroup.noteChanges();
  if (!allClosed) {
    undoGroup.takeBack();
    return ZoneOutcome::kAskAgain;
  }

  AcDbObjectIdArray hatchIds;
  const bool hatched = makeZoneHatches(hatchIds, request, madeBoundaries, outerIds, innerIds);
  if (!hatchIds.isEmpty()) undoGroup.noteChanges();
  if (!hatched) {
    undoGroup.takeBack();
    return ZoneOutcome::kAskAgain;
  }
  const AcDbObjectId mainId = hatchIds.last();
  acutPrintf(_T("Hatch: %d + 1 = %d\n"), hatchIds.length() - 1, hatchIds.length());
  DvSendObjBT(hatchIds, kDvToBottom);

  const ZoneRecord& record = request.record;
  if (!record.m_blockName.IsEmpty() && request.insertCentroid) {
    ads_point centroidPoint = {seed.point[X], seed.point[Y], seed.point[Z]};
    if (seed.method == kByObject &&
        DvGetPoint(centroidPoint, nullptr, RSG_NONULL, nullptr, _T("Punto di inserimento del centroide"), nullptr, -1,
                   nullptr) != RTNORM) {
      DvCancelled(TRUE);
      undoGroup.takeBack();
      return ZoneOutcome::kStop;
    }
    if (!insertCentroidBlock(boundaries, request, centroidPoint)) {
      undoGroup.takeBack();
      return ZoneOutcome::kStop;
    }
  }
  DvSendObjBT(boundaries, kDvToTop);

  AcDbObjectIdArray memberIds(boundaries);
  memberIds.append(hatchIds);
  if (!linkZone(memberIds, mainId, request)) {
    undoGroup.takeBack();
    return ZoneOutcome::kStop;
  }
  hideZoneSolidLayer(request.layers.solid);

  acutPrintf(_T("%s - %s\n"), request.zoneCode, static_cast<LPCTSTR>(record.m_description));
  undoGroup.end();
  return ZoneOutcome::kAskAgain;
}

// Erases every entity of the list that can be opened for write.
void eraseEntities(const AcDbObjectIdArray& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntityPointer entity(ids[i], AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) entity->erase();
  }
}

}  // namespace

void styleZoneBoundary(AcDbCurve& curve, const ZoneRecord& record, LPCTSTR layer, double k) {
  curve.setLayer(layer);
  curve.setColor(record.m_lineColor);
  curve.setLinetype(record.m_lineType);
  curve.setLinetypeScale(zoneEntityScale(record, ZoneScaled::kCurve, nullptr, k));
  if (AcDbPolyline* polyline = AcDbPolyline::cast(&curve)) {
    polyline->setPlinegen(true);
    polyline->setConstantWidth(record.m_lineWidth);
  }
}

void hideZoneSolidLayer(LPCTSTR layer) {
  Acad::ErrorStatus es = DvSetLayerOff(layer, true);
  if (es != Acad::eOk) DvPrintErrorEs(es, _T("DvSetLayerOff () failed"));
  es = DvSetLayerPlottable(layer, false);
  if (es != Acad::eOk) DvPrintErrorEs(es, _T("DvSetLayerPlottable () failed"));
}

void InsertPolygonalZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record, LPCTSTR layerFilter,
                         int displayFilter, int insertCentroid) {
  if (document == nullptr) return;  // no drawing to draw in
  const PolygonalZoneLayers layers(record, zoneCode);
  if (!zoneLayerNamesValid(zoneCode, {layers.boundary, layers.fill, layers.hatch, layers.solid, layers.centroid}) ||
      !zoneRecordDrawable(zoneCode, record, kZoneKindPolygonal)) {
    return;
  }
  const ZoneRequest request{document,      zoneCode,
                            record,        layerFilter,
                            displayFilter, insertCentroid != 0,
                            layers,        zoneScaleRatio(document)};
  ZoneSeed seed{readSelectionMethod(), {0.0, 0.0, 0.0}, AcDbObjectId::kNull};
  for (;;) {
    const int status = askZoneSeed(seed);
    if (status == RTKWORD) {
      seed.method = seed.method == kByInternalPoint ? kByObject : kByInternalPoint;
      g_globVar.writeInt(kSettingsSection, kSelectionMethodKey, seed.method);
      continue;
    }
    if (status != RTNORM) return;
    if (seed.method == kByObject && !pickedCurveAccepted(seed.pickedId)) continue;
    if (drawPolygonalZone(seed, request) == ZoneOutcome::kStop) return;
  }
}

bool MakeZoneHatch(AcDbObjectIdArray& hatchIds, LPCTSTR patternName, const AcCmColor& color, double angle, double scale,
                   LPCTSTR layerName, const AcDbObjectIdArray& allBoundaries, const AcDbObjectIdArray& outerIds,
                   const AcDbObjectIdArray& innerIds) {
  AcDbObjectId hatchId;
  const Acad::ErrorStatus es = DvMkHatch(hatchId, layerName, &color, patternName, angle, scale, outerIds, innerIds);
  if (es == Acad::eOk) {
    hatchIds.insertAt(0, hatchId);
    return true;
  }
  DvPrintErrorEs(es, _T("DvMkHatch() failed"));
  eraseEntities(hatchIds);
  eraseEntities(allBoundaries);
  return false;
}
