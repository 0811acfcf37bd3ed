/*
 * Sets up each drawing the host loads. loadDwg loads the menu unless the host is LT, settles the
 * scale through drawingScale, and copies the zone settings into the document's CDocData. loadMenu
 * returns at once when its menu group is already loaded, so calling it for every drawing loads the
 * menu only once.
 */
#include "DrawingLoad.h"

#include <tchar.h>

#include "CommandTable.h"
#include "DocData.h"
#include "DrawingScale.h"
#include "DvDatabase.h"
#include "GlobVar.h"
#include "HostDetection.h"
#include "acedads.h"
#include "acutads.h"

namespace {

const TCHAR kSettingsSection[] = _T("Zavotrek");
const int kDefaultDwgScale = 2000;
// The first release whose menu command is CUILOAD.
const DWORD kCuiLoadRelease = 6;

// The drawing's scale record, else the settings' "dwgScale", else 2000; only a scale above 0 counts.
int drawingScale() {
  // Zero stands for no scale. A record that reads 0 or a negative number falls through to the
  // settings, and a setting of -5 falls back to 2000.
  int scale = 0;
  if (getDwgScale(scale) == Acad::eOk && scale > 0) return scale;
  scale = g_globVar.getInt(kSettingsSection, _T("dwgScale"), kDefaultDwgScale);
  return scale > 0 ? scale : kDefaultDwgScale;
}

}  // namespace

void loadMenu() {
  if (acedIsMenuGroupLoaded(ZAVOTREK_APP_NAME)) return;
  acutPrintf(_T("\nZavotrek - caricamento menu\n"));
  const LPCTSTR command = hostReleaseCode(hostFlags()) < kCuiLoadRelease ? _T("_.MENULOAD") : _T("_.CUILOAD");
  acedCommand(RTSTR, command, RTSTR, _T("Zavotrek.mns"), 0);
  acedMenuCmd(_T("P99=+Zavotrek.POP1"));
}

int loadDwg() {
  // Only LT hosts skip the menu; the LT bit is tested in the product part of the host flags.
  if ((hostProductBits(hostFlags()) & HOST_PRODUCT_LT) == 0) loadMenu();

  CDocData* data = CurDocData();
  const int scale = drawingScale();
  if (data != nullptr) data->m_scale = scale;
  acutPrintf(_T("\nZavotrek - Scala 1:%d\n"), scale);

  const CString tableName = g_globVar.getString(kSettingsSection, _T("table"), _T("ZNT"));
  const CString shapeColor = g_globVar.getString(kSettingsSection, _T("ShapePatternColor"), _T("1"));
  const CString lineFileName = g_globVar.getString(kSettingsSection, _T("LineFName"), _T("Zavotrek.lin"));
  const int copyLinearObject = g_globVar.getInt(kSettingsSection, _T("copyLinearObject"), 0);
  const CString shapePath = g_globVar.getString(kSettingsSection, _T("shapePath"), _T(""));
  // The settings are read even when there is no document. With none, nothing is stored and the
  // result is still 0.
  if (data == nullptr) return 0;
  data->m_tableName = tableName;
  DvColorFromName(data->m_shapeColor, shapeColor);  // an unknown colour is not reported
  data->m_lineFName = lineFileName;
  data->m_copyLinearObject = copyLinearObject;
  data->m_shapePath = shapePath;
  return 0;
}
