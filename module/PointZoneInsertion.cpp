#include <acutads.h>
#include <tchar.h>

#include "DocData.h"
#include "DvBlockAttributes.h"
#include "DvCommandLine.h"
#include "DvInsert.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneRecord.h"
#include "acedcommand.h"
#include "dbmain.h"

namespace {

// Zone blocks are drawn for 1:2000; other drawing scales scale them by N / 2000.
const double kReferenceScale = 2000.0;
const int kDefaultDrawingScale = 2000;

// Lets the person fill in the reference's attributes with the host's attribute editor.
void editAttributes(AcDbObjectId referenceId) {
  ads_name reference;
  if (acdbGetAdsName(reference, referenceId) != Acad::eOk) return;
  acedCommand(RTSTR, _T("_DDATTE"), RTENAME, reference, RTNONE);
}

}  // namespace

void InsertPointZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record) {
  CString layerName;
  record.ZoneLayerName(layerName, zoneCode, kZoneKindPoint, kZoneComponentCentroid);
  if (record.m_blockName.IsEmpty()) {
    acutPrintf(_T("*** Errore: Blocco non specificato!\n"));
    return;
  }
  const int drawingScale = document != nullptr ? document->m_scale : kDefaultDrawingScale;
  const double scale = record.m_blockScaleU * drawingScale / kReferenceScale;

  for (;;) {
    ads_point point;
    if (DvGetPoint(point, nullptr, 0, nullptr, _T("Posizione blocco"), nullptr, -1, nullptr) != RTNORM) return;

    AcDbBlockReference* reference = DvMkInsert(layerName, AcGePoint3d(point[X], point[Y], point[Z]),
                                               record.m_blockName, AcGeScale3d(scale), 0.0);
    if (reference == nullptr) {
      acutPrintf(_T("*** Error: DvMkInsert () failed!\n"));
      return;
    }
    if (!record.m_blockColor.isNone()) reference->setColor(record.m_blockColor);
    const Acad::ErrorStatus status = zavtAppendXD(reference, record.m_theme, zoneCode);
    if (status != Acad::eOk) {
      reference->close();
      DvPrintErrorEs(status, _T("couldn't append Xdata"));
      return;
    }
    const AcDbObjectId referenceId = reference->objectId();
    reference->close();
    if (DvCountAttDefs(record.m_blockName) > 0) editAttributes(referenceId);
    acutPrintf(_T("\n%s - %s\n"), zoneCode, static_cast<LPCTSTR>(record.m_description));
  }
}
