/*
 * Fills a color combo box with fixed standard rows and inserts further colors directly after them.
 * Each row's item data is an index into colors_, which holds every color added so far, so a row
 * still finds its color after later insertions shift its position. Lookups compare colors through
 * that index rather than by row text.
 */
#include <algorithm>

#include "acuiComboBox.h"

namespace {

// The standard rows: DaLayer, DaBlocco, then the indexes 1 to 7.
std::vector<AcCmColor> standardColors() {
  std::vector<AcCmColor> colors(9);
  colors[0].setColorMethod(AcCmEntityColor::kByLayer);
  colors[1].setColorMethod(AcCmEntityColor::kByBlock);
  for (std::int16_t index = 1; index <= 7; ++index) colors[static_cast<size_t>(index) + 1].setColorIndex(index);
  return colors;
}

}  // namespace

void CAcUiTrueColorComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  ResetContent();
  // Item-data indexes are meaningful only against a list that is rebuilt together with the rows.
  colors_.clear();
  for (const AcCmColor& color : standardColors()) addRow(-1, color);
  standardRows_ = GetCount();
}

int CAcUiTrueColorComboBox::addRow(int index, const AcCmColor& color) {
  colors_.push_back(color);
  const int row = InsertString(index, color.colorNameForDisplay());
  if (row >= 0) SetItemData(row, colors_.size() - 1);
  return row;
}

int CAcUiTrueColorComboBox::FindItemByColor(const AcCmColor& color) const {
  const int rows = GetCount();
  for (int row = 0; row < rows; ++row) {
    const DWORD_PTR index = GetItemData(row);
    if (index < colors_.size() && colors_[index] == color) return row;
  }
  return -1;
}

int CAcUiTrueColorComboBox::AddColorToMRU(const AcCmColor& color) {
  if (GetSafeHwnd() == nullptr) return -1;
  const int found = FindItemByColor(color);
  if (found != -1) return found;
  // Inserting at standardRows_ places the newest added color first among the added ones.
  return addRow(standardRows_, color);
}

BOOL CAcUiTrueColorComboBox::GetCurrentItemColor(AcCmColor& color) const {
  const int row = GetCurSel();
  if (row < 0) return FALSE;
  const DWORD_PTR index = GetItemData(row);
  if (index >= colors_.size()) return FALSE;
  color = colors_[index];
  return TRUE;
}

void CAcUiTrueColorComboBox::SetCurrentItemColor(const AcCmColor& color) {
  int row = FindItemByColor(color);
  // A color not yet listed is first added as a recent row and then selected.
  if (row == -1) row = AddColorToMRU(color);
  SetCurSel(row);
}
