// "Gestione visualizzazione layer" (dialog 203): the four layer-view flags of the drawing
// (centroid, solid fill, vector hatch, boundary) as check boxes. OK stores them; Cancel forgets
// the changes.
#pragma once

#include "acuiDialog.h"

class CDocData;

class CGestLayerViewDlg : public CAcUiDialog {
 public:
  CGestLayerViewDlg(CWnd* parent, CDocData* document);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CDocData* m_document;  // not owned
};
