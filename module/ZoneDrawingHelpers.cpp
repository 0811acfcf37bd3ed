/*
 * Holds the steps shared by every kind of zone insertion. It turns the document's scale into a
 * size ratio, checks the layer names and the record's values before anything is drawn, and after
 * insertion opens the host's attribute editor on a new block reference. The checks report on the
 * command line or in a box, and they return false so that the caller draws nothing.
 */
#include "ZoneDrawingHelpers.h"

#include <tchar.h>

#include "DocData.h"
#include "DvBlockAttributes.h"
#include "DvMessageBox.h"
#include "ZoneRecord.h"
#include "acdbutil.h"
#include "acedcommand.h"
#include "acutads.h"
#include "dbmain.h"

namespace {

// The drawing scale denominator that draws everything at its nominal size.
constexpr double kNominalScale = 2000.0;

}  // namespace

// Stops at the first name that fails the check, so a zone gets only one message even when several
// of its names fail.
bool zoneLayerNamesValid(LPCTSTR zoneCode, std::initializer_list<LPCTSTR> layerNames) {
  for (LPCTSTR name : layerNames) {
    if (acdbSNValid(name, 0) == RTNORM) continue;
    acutPrintf(
        _T("Il layer \"%s\" della zona %s non può essere creato: il nome contiene caratteri non ammessi ")
        _T("nei nomi dei layer. La zona non viene inserita.\n"),
        name, zoneCode);
    return false;
  }
  return true;
}

bool zoneRecordDrawable(LPCTSTR zoneCode, const ZoneRecord& record, TCHAR kind) {
  const CString column = record.unusableColumn(kind);
  if (column.IsEmpty()) return true;
  DvMessageBox(MB_ICONERROR,
               _T("Zona \"%1\": il valore di %2 nella tabella delle zone non è un numero utilizzabile. ")
               _T("La zona non viene disegnata."),
               zoneCode, column.GetString());
  return false;
}

double zoneScaleRatio(const CDocData* document) {
  // A null document gives 1. Scale 1000 gives 0.5 and scale 5000 gives 2.5.
  return document != nullptr ? zoneScaleRatio(document->m_scale) : 1.0;
}

double zoneScaleRatio(double scale) { return scale / kNominalScale; }

void editZoneBlockAttributes(AcDbObjectId referenceId, LPCTSTR blockName) {
  // Nothing happens when the block counts no attribute definitions, or when the reference cannot
  // be turned into an entity name for the command.
  if (DvCountAttDefs(blockName) <= 0) return;
  ads_name reference = {0, 0};
  if (acdbGetAdsName(reference, referenceId) != Acad::eOk) return;
  acedCommand(RTSTR, _T("_DDATTE"), RTENAME, reference, RTNONE);
}
