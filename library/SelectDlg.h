// The object selection "Selezione Oggetti" (dialog 142): a selection set of the drawing's
// entities built under a filter of an entity-type wildcard fixed by the caller, an optional list
// of layers and, for block references, a block name. It ends with OK only when the set holds at
// least one entity; the set stays the dialog object's until it is destroyed.
#pragma once

#include <afxstr.h>

#include "acuiDialog.h"
#include "adscodes.h"
#include "adsdef.h"

class CSelectDlg : public CAcUiDialog {
 public:
  // Block modes: no block filter (its controls hidden), an optional one, a block required, a
  // block with attribute definitions required.
  enum { kNoBlock = 0, kOptionalBlock = 1, kBlockRequired = 2, kBlockWithAttributesRequired = 3 };

  // The block mode is forced to kNoBlock unless "INSERT" matches the wildcard (null: any type),
  // which is kept, not copied.
  CSelectDlg(CWnd* parent, int blockMode, LPCTSTR typeWildcard);
  ~CSelectDlg() override;

  // Frees the set when one is held: status RTNONE, count 0.
  void FreeSelection();
  // The filtered selection: mode null for a pick, "_P" for the previous set, "_X" for the whole
  // drawing. The count shown follows the set held.
  void Select(LPCTSTR mode);
  // Enables or disables the layer list and its two buttons.
  void EnableLayerFilter(BOOL on);

  CString m_layers;  // layer names or a pattern, "," between alternatives
  CString m_blockName;
  int m_blockMode;
  LPCTSTR m_typeWildcard;
  ads_name m_ss{0, 0};
  int m_ssStatus = RTNONE;  // RTNORM while a set is held
  long m_count = 0;
  int m_layerFilter = 0;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Refused with a warning while no entity is selected.
  void OnOK() override;

  void OnPick();
  void OnPrevious();
  void OnAll();
  void OnLayerFilter();
  void OnLayerPicker();
  // Another block chosen lets the set held go, so the set never mixes in another block's references.
  void OnBlockPicker();
  void OnLayersFromObjects();
  void OnBlockFromObject();

  DECLARE_MESSAGE_MAP()

 private:
  // UpdateData(TRUE), then the previous set freed and the selection made; nothing when the
  // reading fails.
  void reselect(LPCTSTR mode);
  // The layer list as a filter pattern: names taken from the drawing stand for themselves only;
  // a list the person typed stays a pattern.
  CString layerPattern() const;
  void showCount();

  // The text of the layer list as it was last written from layer names (picker rows or picked
  // objects); empty when the list was typed.
  CString m_layerNames;
};
