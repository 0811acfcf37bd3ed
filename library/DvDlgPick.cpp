/*
 * Lets another dialog's button pick a block or layer name into one of its edit fields. Both pick
 * functions go through one template, which builds the picker from the field's text, the extra
 * flags and the dialog.
 */
#include <tchar.h>

#include "DvDlgSymTb.h"
#include "DvModuleResources.h"

namespace {

// Runs the picker made on the edit's text; on OK its name replaces the text.
template <class Picker, class... Flags>
int pickIntoEdit(CWnd* dialog, int editId, bool* namesChosen, Flags... flags) {
  CString text;
  dialog->GetDlgItemText(editId, text);
  // Declared before the picker so that it outlives it and stays in force through construction,
  // DoModal and destruction.
  const DvResourceOverride resources;
  Picker picker(text, flags..., dialog);
  if (picker.DoModal() != IDOK) return 0;
  dialog->SetDlgItemText(editId, picker.m_name);
  if (namesChosen != nullptr) *namesChosen = picker.NameIsChosenRows();
  return 1;
}

}  // namespace

int DvDlgPickBlock(CWnd* dialog, int editId, int attributesOnly) {
  return pickIntoEdit<CDlgBlock>(dialog, editId, nullptr, attributesOnly);
}

int DvDlgPickLayer(CWnd* dialog, int editId, int multiple, bool* namesChosen) {
  return pickIntoEdit<CDlgLayer>(dialog, editId, namesChosen, multiple);
}
