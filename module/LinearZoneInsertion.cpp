/*
 * Turns picked light-weight polylines into linear zones, one per pick: the polyline, or a copy of
 * it, goes on the zone's boundary layer with the zone's line and gets the zone Xdata. LayerUnlock
 * and eraseUnfinishedCopy remove a copy that cannot be finished, unlocking its layer only for the
 * erase.
 */
#include <acutads.h>
#include <tchar.h>

#include "DocData.h"
#include "DvClone.h"
#include "DvCommandLine.h"
#include "DvEntities.h"
#include "DvLayers.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "ZoneScaleRule.h"
#include "acedselection.h"
#include "dbmain.h"
#include "dbpl.h"
#include "dbsymtb.h"

namespace {

// acedRedraw mode that removes an entity's highlight.
const int kRedrawUnhighlight = 4;

// Unlocks a locked layer for as long as it lives, then locks it again.
class LayerUnlock {
 public:
  // Records whether the layer was locked; when the layer cannot be opened, m_wasLocked stays false
  // and the destructor does nothing.
  explicit LayerUnlock(AcDbObjectId layerId) : m_layerId(layerId) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, m_layerId, AcDb::kForWrite) != Acad::eOk) return;
    m_wasLocked = layer->isLocked();
    if (m_wasLocked) layer->setIsLocked(false);
    layer->close();
  }
  // Relocks only a layer this object unlocked; a layer that was already unlocked stays so.
  ~LayerUnlock() {
    if (!m_wasLocked) return;
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, m_layerId, AcDb::kForWrite) != Acad::eOk) return;
    layer->setIsLocked(true);
    layer->close();
  }
  LayerUnlock(const LayerUnlock&) = delete;
  LayerUnlock& operator=(const LayerUnlock&) = delete;

 private:
  AcDbObjectId m_layerId;
  bool m_wasLocked = false;
};

// Erases a copy that could not be made into a zone. A copy of a polyline on a locked layer lies
// on that layer too: the layer is unlocked for the erase only.
void eraseUnfinishedCopy(AcDbObjectId copyId) {
  AcDbEntity* copy = nullptr;
  // A locked layer makes the write open fail with eOnLockedLayer; the second open runs while the
  // layer is unlocked, and `unlock` locks it again on leaving scope.
  Acad::ErrorStatus status = acdbOpenObject(copy, copyId, AcDb::kForWrite);
  if (status == Acad::eOnLockedLayer) {
    const LayerUnlock unlock(DvLayerOf(copyId));
    status = acdbOpenObject(copy, copyId, AcDb::kForWrite);
    if (status == Acad::eOk) {
      copy->erase();
      copy->close();
    }
  } else if (status == Acad::eOk) {
    copy->erase();
    copy->close();
  }
  // Reports whichever open failed last; the copy is then not erased.
  if (status != Acad::eOk) DvPrintErrorEs(status, _T("couldn't erase the copy"));
}

}  // namespace

// The colour is set only when the record has one, otherwise the curve keeps its own; the linetype
// scale comes from the zone's curve rule at ratio k.
void applyLinearZoneStyle(AcDbEntity* curve, const ZoneRecord& record, LPCTSTR layerName, double k) {
  curve->setLayer(layerName);
  if (!record.m_lineColor.isNone()) curve->setColor(record.m_lineColor);
  curve->setLinetype(record.m_lineType);
  curve->setLinetypeScale(zoneEntityScale(record, ZoneScaled::kCurve, nullptr, k));
  if (AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
    polyline->setPlinegen(true);
    polyline->setConstantWidth(record.m_lineWidth);
  }
}

void InsertLinearZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record) {
  CString layerName;
  record.ZoneLayerName(layerName, zoneCode, kZoneKindLinear, kZoneComponentBoundary);
  if (!zoneLayerNamesValid(zoneCode, {layerName}) || !zoneRecordDrawable(zoneCode, record, kZoneKindLinear)) return;
  DvMkLayer(layerName);
  record.LoadZoneLinetype(document, false);
  // Without a document, or with m_copyLinearObject at 0, each pick is worked on as a copy and the
  // picked polyline is left as it was.
  const bool workOnCopy = document == nullptr || document->m_copyLinearObject == 0;

  for (;;) {
    ads_name picked;
    ads_point pickPoint;
    // Any status but RTNORM, such as a cancelled prompt, ends the command.
    if (DvEntSelOfType(_T("Selezionare l'oggetto lineare"), picked, pickPoint, _T("LWPOLYLINE"), nullptr, nullptr,
                       FALSE) != RTNORM) {
      return;
    }
    acedRedraw(picked, kRedrawUnhighlight);
    AcDbObjectId pickedId;
    if (acdbGetObjectId(pickedId, picked) != Acad::eOk) return;

    AcDbObjectId zoneId = pickedId;
    if (workOnCopy) {
      acutPrintf(_T("\nCopia oggetto...\n"));
      // A failed copy skips only this pick.
      if (DvCloneObject(pickedId, zoneId) != Acad::eOk) {
        acutPrintf(_T("Impossibile copiare l'oggetto selezionato!\n"));
        continue;
      }
    } else {
      acutPrintf(_T("\nAgisce su oggetto originale...\n"));
    }

    AcDbEntity* curve = nullptr;
    const Acad::ErrorStatus openStatus = acdbOpenObject(curve, zoneId, AcDb::kForWrite);
    if (openStatus != Acad::eOk) {
      acutPrintf(_T("*** Error 2: acdbOpenObject() failed! err=%d (%s)\n"), static_cast<int>(openStatus),
                 acadErrorStatusText(openStatus));
      // The copy exists but cannot be styled, so it is erased before the next pick.
      if (workOnCopy) eraseUnfinishedCopy(zoneId);
      continue;
    }

    applyLinearZoneStyle(curve, record, layerName, zoneScaleRatio(document));
    const Acad::ErrorStatus xdataStatus = zavtAppendXD(curve, record.m_theme, zoneCode);
    if (xdataStatus != Acad::eOk) {
      // Nothing half-made stays: a copy goes, the picked polyline gets its properties back.
      if (workOnCopy) {
        curve->erase();
        curve->close();
      } else {
        curve->cancel();
      }
      DvPrintErrorEs(xdataStatus, _T("couldn't append Xdata"));
      // A failed Xdata ends the command, unlike a failed copy or open, which only skip to the next
      // pick.
      return;
    }
    curve->close();
    acutPrintf(_T("\n%s - %s\n"), zoneCode, static_cast<LPCTSTR>(record.m_description));
  }
}
