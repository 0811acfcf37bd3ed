// "Modifica fattori di scala" (dialog 202): the hatch, linetype and block factors of one zone
// shown and edited, with the options to save them to the zone table or to clear the zone's user
// factors there. A factor is 0 when the zone has no entity of its kind (its field is disabled),
// -1 when its entities differ ("<diversi>"), else the common factor.
#pragma once

#include <afxwin.h>

#include "acuiDialog.h"

class CModFSZonaDlg : public CAcUiDialog {
 public:
  explicit CModFSZonaDlg(CWnd* parent = nullptr);

  CString m_zona;
  CString m_descrizione;
  double m_hatchFactor = 0.0;
  double m_lineFactor = 0.0;
  double m_blockFactor = 0.0;
  int m_save = 0;   // save the factors to the zone table
  int m_reset = 0;  // clear the zone's user factors in the zone table

  BOOL OnInitDialog() override;

 protected:
  // Saving with the reset chosen and factors typed tells the person that the typed factors are
  // not applied.
  void DoDataExchange(CDataExchange* pDX) override;
  void OnClickSave();
  void OnClickReset();

  DECLARE_MESSAGE_MAP()
};

// One factor field. Shown: a positive factor with `decimals` places, -1 as "<diversi>", 0 as an
// empty disabled field. Read: an empty field gives -1 (its kind is left alone); a field still
// holding the text it was shown with keeps the factor exactly; anything else must be a decimal
// number with a point, greater than 0, or the class library's number message is shown and the
// exchange fails.
void DDX_ScaleFactor(CDataExchange* pDX, int nIDC, double& factor, int decimals);

// Joins one entity's value into a zone's factor: 0 takes the value; a different value makes it -1
// for good.
void mergeScaleFactor(double& factor, double value);
