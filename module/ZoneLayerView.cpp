/*
 * Builds the layer wildcards of zone parts and, once the layer-view dialog is confirmed, switches
 * each polygonal part's layers on or off from the document's flags.
 */
#include "ZoneLayerView.h"

#include <afxwin.h>
#include <tchar.h>

#include "DocData.h"
#include "DvLayers.h"
#include "DvModuleResources.h"
#include "LayerViewDialog.h"
#include "ZoneEntities.h"

CString zoneLayerWildcard(TCHAR kind, TCHAR component) {
  CString wildcard;
  // Kind P and component C give ZV_*_C_P,ZV_*_*_*_P_C_*, one pattern for each layer-name form.
  wildcard.Format(_T("ZV_*_%c_%c,ZV_*_*_*_%c_%c_*"), component, kind, kind, component);
  return wildcard;
}

void GestLayerView() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  const DvResourceOverride resources;
  CGestLayerViewDlg dialog(CWnd::FromHandle(GetActiveWindow()), document);
  if (dialog.DoModal() != IDOK) return;

  const struct {
    TCHAR component;
    int on;
  } views[] = {
      {kZoneComponentCentroid, document->m_viewCentroid},
      {kZoneComponentFill, document->m_viewSolid},
      {kZoneComponentHatch, document->m_viewHatch},
      {kZoneComponentBoundary, document->m_viewBoundary},
  };
  for (const auto& view : views) DvSetLayersOn(zoneLayerWildcard(kZoneKindPolygonal, view.component), view.on != 0);
  // Set after the flags, so the main solid hatch layers end up off whatever was chosen.
  DvSetLayersOn(zoneLayerWildcard(kZoneKindPolygonal, kZoneComponentSolid), false);
}
