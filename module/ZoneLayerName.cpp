/*
 * Builds a zone layer name in the form chosen by the codificaLayer setting, which defaults to 1.
 */
#include <tchar.h>

#include "GlobVar.h"
#include "ZoneRecord.h"

namespace {

const TCHAR kSettingsSection[] = _T("Zavotrek");
const TCHAR kLayerFormKey[] = _T("codificaLayer");
const int kShortLayerForm = 1;

}  // namespace

void ZoneRecord::ZoneLayerName(CString& name, LPCTSTR zoneCode, TCHAR kind, TCHAR component) const {
  // Read every time: the setting may change between two names.
  if (g_globVar.getInt(kSettingsSection, kLayerFormKey, kShortLayerForm) != 0) {
    // Short form, component before kind: code A1, component S and kind P give ZV_A1_S_P; the long
    // form puts the kind first.
    name.Format(_T("ZV_%s_%c_%c"), zoneCode, component, kind);
  } else {
    name.Format(_T("ZV_%s_%s_%s_%c_%c_%s"), static_cast<LPCTSTR>(m_description), static_cast<LPCTSTR>(m_theme),
                static_cast<LPCTSTR>(m_system), kind, component, zoneCode);
  }
}
