// Point zones: the zone's block at each picked point, carrying the zone Xdata. A reference that
// cannot take the Xdata is erased again, so that no zone the check and the exports cannot see
// stays behind.
#include <acutads.h>
#include <tchar.h>

#include "DvCommandLine.h"
#include "DvInsert.h"
#include "ZoneDrawingHelpers.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "ZoneScaleRule.h"
#include "dbmain.h"

void InsertPointZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record) {
  CString layerName;
  record.ZoneLayerName(layerName, zoneCode, kZoneKindPoint, kZoneComponentCentroid);
  if (record.m_blockName.IsEmpty()) {
    acutPrintf(_T("*** Errore: Blocco non specificato!\n"));
    return;
  }
  if (!zoneLayerNamesValid(zoneCode, {layerName})) return;
  const double scale = zoneEntityScale(record, ZoneScaled::kPointBlock, nullptr, zoneScaleRatio(document));

  for (;;) {
    ads_point point;
    if (DvGetPoint(point, nullptr, 0, nullptr, _T("Posizione blocco"), nullptr, -1, nullptr) != RTNORM) return;

    AcDbBlockReference* reference =
        DvMkInsert(layerName, AcGePoint3d(point[X], point[Y], point[Z]), record.m_blockName, AcGeScale3d(scale), 0.0);
    if (reference == nullptr) {
      acutPrintf(_T("*** Error: DvMkInsert () failed!\n"));
      return;
    }
    if (!record.m_blockColor.isNone()) reference->setColor(record.m_blockColor);
    const Acad::ErrorStatus status = zavtAppendXD(reference, record.m_theme, zoneCode);
    if (status != Acad::eOk) {
      reference->erase();
      reference->close();
      DvPrintErrorEs(status, _T("couldn't append Xdata"));
      return;
    }
    const AcDbObjectId referenceId = reference->objectId();
    reference->close();
    editZoneBlockAttributes(referenceId, record.m_blockName);
    acutPrintf(_T("\n%s - %s\n"), zoneCode, static_cast<LPCTSTR>(record.m_description));
  }
}
