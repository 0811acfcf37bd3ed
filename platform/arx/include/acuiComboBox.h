// CAcUiTrueColorComboBox: the host's colour combo box. Attached to a dialog's combo box it lists
// DaLayer, DaBlocco and the seven standard colours, then the recently used colours; each row
// stands for its colour. The person chooses a row with "@select ID row".
#pragma once

#include <afxwin.h>

#include <vector>

#include "dbcolor.h"

class CAcUiTrueColorComboBox : public CComboBox {
 public:
  CAcUiTrueColorComboBox() = default;

  // The row that stands for the colour; -1 when none.
  int FindItemByColor(const AcCmColor& color) const;
  // Adds the colour after the standard rows (the most recent first) unless it is listed already;
  // the colour's row, or -1 when the combo box has no window.
  int AddColorToMRU(const AcCmColor& color);
  // The colour of the current row; FALSE (the colour unchanged) when no row is current.
  BOOL GetCurrentItemColor(AcCmColor& color) const;
  // Selects the colour's row, adding it to the recent colours first when it is not listed.
  void SetCurrentItemColor(const AcCmColor& color);

 protected:
  // Fills the standard rows.
  void PreSubclassWindow() override;

 private:
  int addRow(int index, const AcCmColor& color);

  std::vector<AcCmColor> colors_;  // the rows' item data index this
  int standardRows_ = 0;
};
