/*
 * Shows the drawing's four layer-view flags as check boxes; the constructor keeps the document
 * pointer that the exchange reads and writes.
 */
#include "LayerViewDialog.h"

#include <tchar.h>

#include "DocData.h"
#include "resource.h"

CGestLayerViewDlg::CGestLayerViewDlg(CWnd* parent, CDocData* document)
    : CAcUiDialog(IDD_GEST_LAYER_VIEW, parent), m_document(document) {}

BOOL CGestLayerViewDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:GestLayerView"));
  return CAcUiDialog::OnInitDialog();
}

void CGestLayerViewDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  // Bound to the document's own flags, so only a saving exchange (OK) changes the drawing's data.
  DDX_Check(pDX, IDC_LAYER_VIEW_CENTROIDE, m_document->m_viewCentroid);
  DDX_Check(pDX, IDC_LAYER_VIEW_SOLID, m_document->m_viewSolid);
  DDX_Check(pDX, IDC_LAYER_VIEW_VETTORIALE, m_document->m_viewHatch);
  DDX_Check(pDX, IDC_LAYER_VIEW_CONTORNO, m_document->m_viewBoundary);
}
