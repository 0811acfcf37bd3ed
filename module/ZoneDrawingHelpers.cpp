#include "ZoneDrawingHelpers.h"

#include <tchar.h>

#include "DocData.h"
#include "DvBlockAttributes.h"
#include "acedcommand.h"
#include "acutads.h"
#include "dbmain.h"

namespace {

// The drawing scale denominator that draws everything at its nominal size.
constexpr double kNominalScale = 2000.0;

}  // namespace

double zoneScaleRatio(const CDocData* document) {
  return document != nullptr ? zoneScaleRatio(document->m_scale) : 1.0;
}

double zoneScaleRatio(double scale) { return scale / kNominalScale; }

void editZoneBlockAttributes(AcDbObjectId referenceId, LPCTSTR blockName) {
  if (DvCountAttDefs(blockName) <= 0) return;
  ads_name reference = {0, 0};
  if (acdbGetAdsName(reference, referenceId) != Acad::eOk) return;
  acedCommand(RTSTR, _T("_DDATTE"), RTENAME, reference, RTNONE);
}
