/*
 * Runs a modal selection dialog that builds a filter from an entity type wildcard, an optional
 * layer pattern and an optional block name, then picks, reuses the previous set or takes all
 * entities. Each selection frees the held set (m_ss, held only while m_ssStatus is RTNORM),
 * rebuilds the filter in Select and shows the count, and OnOK refuses an empty result. The block
 * name always enters the filter escaped; layer names are escaped only while they are exactly as a
 * picker or an object pick left them.
 */
#include "SelectDlg.h"

#include <tchar.h>

#include "DvBlockAttributes.h"
#include "DvCommandLine.h"
#include "DvDlgCtrl.h"
#include "DvDlgSymTb.h"
#include "DvEditorScopes.h"
#include "DvLayers.h"
#include "DvMessageBox.h"
#include "DvSymbolTables.h"
#include "DvWildcards.h"
#include "acedselection.h"
#include "acutads.h"
#include "acutstr.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "resource.h"

namespace {

const TCHAR kNoBlock[] = _T("<nessuno>");

// An empty name or the kNoBlock placeholder text counts as no block chosen.
bool isBlockChosen(const CString& name) { return !name.IsEmpty() && name != kNoBlock; }

// A filter list built item by item; released when the builder ends unless handed over.
class FilterList {
 public:
  FilterList() = default;
  ~FilterList() { acutRelRb(m_head); }
  FilterList(const FilterList&) = delete;
  FilterList& operator=(const FilterList&) = delete;

  void append(int code, LPCTSTR value) {
    // Each item is appended at the tail, so the filter's conditions keep the order in which they
    // were added.
    resbuf* item = acutBuildList(code, value, 0);
    if (item == nullptr) return;
    (m_head == nullptr ? m_head : m_tail->rbnext) = item;
    m_tail = item;
  }
  const resbuf* head() const { return m_head; }

 private:
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

void splitNames(const CString& list, CStringArray& names) {
  int position = 0;
  // Tokenize skips empty tokens and sets position to -1 after the last one: "A,,B" yields A and B.
  for (CString name = list.Tokenize(_T(","), position); position >= 0; name = list.Tokenize(_T(","), position)) {
    names.Add(name);
  }
}

CString joinNames(const CStringArray& names) {
  CString joined;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (i > 0) joined += _T(',');
    joined += names[i];
  }
  return joined;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectDlg, CAcUiDialog)
  ON_BN_CLICKED(IDC_SELECT_PICK, OnPick)
  ON_BN_CLICKED(IDC_SELECT_PREVIOUS, OnPrevious)
  ON_BN_CLICKED(IDC_SELECT_ALL, OnAll)
  ON_BN_CLICKED(IDC_SELECT_LAYER_FILTER, OnLayerFilter)
  ON_BN_CLICKED(IDC_SELECT_LAYER_PICKER, OnLayerPicker)
  ON_BN_CLICKED(IDC_SELECT_BLOCK_PICKER, OnBlockPicker)
  ON_BN_CLICKED(IDC_SELECT_LAYERS_FROM_OBJECTS, OnLayersFromObjects)
  ON_BN_CLICKED(IDC_SELECT_BLOCK_FROM_OBJECT, OnBlockFromObject)
END_MESSAGE_MAP()

CSelectDlg::CSelectDlg(CWnd* parent, int blockMode, LPCTSTR typeWildcard)
    : CAcUiDialog(IDD_SELECT, parent), m_blockMode(blockMode), m_typeWildcard(typeWildcard) {
  // Block names filter only INSERT entities, so a type wildcard that is absent or cannot match
  // INSERT turns the block choice off.
  if (m_typeWildcard == nullptr || acutWcMatch(_T("INSERT"), m_typeWildcard) != RTNORM) m_blockMode = kNoBlock;
}

CSelectDlg::~CSelectDlg() { FreeSelection(); }

void CSelectDlg::FreeSelection() {
  // m_ss is freed only when a set is held, and the reset makes a second call free nothing.
  if (m_ssStatus == RTNORM) acedSSFree(m_ss);
  m_ssStatus = RTNONE;
  m_count = 0;
}

void CSelectDlg::EnableLayerFilter(BOOL on) {
  DvEnableItem(m_hWnd, IDC_SELECT_LAYERS, on);
  DvEnableItem(m_hWnd, IDC_SELECT_LAYER_PICKER, on);
  DvEnableItem(m_hWnd, IDC_SELECT_LAYERS_FROM_OBJECTS, on);
}

BOOL CSelectDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:Select"));
  CAcUiDialog::OnInitDialog();
  // The filter cannot be on when there are no layers to filter by.
  if (m_layers.IsEmpty()) m_layerFilter = 0;
  showCount();
  DvSetDlgCheck(m_hWnd, IDC_SELECT_LAYER_FILTER, m_layerFilter);
  EnableLayerFilter(m_layerFilter);
  if (m_blockMode == kNoBlock) {
    DvShowItem(m_hWnd, IDC_SELECT_BLOCK, SW_HIDE);
    DvShowItem(m_hWnd, IDC_SELECT_BLOCK_PICKER, SW_HIDE);
    DvShowItem(m_hWnd, IDC_SELECT_BLOCK_FROM_OBJECT, SW_HIDE);
  }
  return TRUE;
}

void CSelectDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SELECT_LAYERS, m_layers);
  DDX_Text(pDX, IDC_SELECT_BLOCK, m_blockName);
  if (!pDX->m_bSaveAndValidate) return;
  // Checked only when data is saved; Fail keeps the dialog open and makes UpdateData return FALSE,
  // so the selection handlers stop.
  if ((m_blockMode == kBlockRequired || m_blockMode == kBlockWithAttributesRequired) && !isBlockChosen(m_blockName)) {
    DvAlert(DvAlertWarning, _T("Non può essere vuoto!"));
    pDX->Fail();
  }
}

void CSelectDlg::showCount() {
  CString count;
  count.Format(_T("%ld"), m_count);
  SetDlgItemText(IDC_SELECT_COUNT, count);
}

CString CSelectDlg::layerPattern() const {
  // Text typed or edited by the user is used as a pattern as it stands; names left exactly as a
  // picker or an object pick set them are escaped, so "A-1,B" becomes "A`-1,B".
  if (m_layerNames.IsEmpty() || m_layers != m_layerNames) return m_layers;
  CStringArray names;
  splitNames(m_layers, names);
  return DvWcEscapeList(names);
}

void CSelectDlg::Select(LPCTSTR mode) {
  // Both early returns come after the caller freed the old set, so the count shown is 0.
  if (m_layerFilter && m_layers.IsEmpty()) {
    DvAlert(DvAlertWarning, _T("Selezionare un layer"));
    showCount();
    return;
  }
  FilterList filter;
  // RTDXF0, 8 and 2 are the DXF groups for entity type, layer and block name.
  if (m_typeWildcard != nullptr) filter.append(RTDXF0, m_typeWildcard);
  if (m_layerFilter) filter.append(8, layerPattern());
  if (m_blockMode != kNoBlock && isBlockChosen(m_blockName)) {
    // A block name that is not in the drawing is refused instead of being put into the filter.
    if (!DvHasBlock(m_blockName)) {
      DvAlert(DvAlertWarning, _T("Selezionare un blocco"));
      showCount();
      return;
    }
    filter.append(2, DvWcEscape(m_blockName));
  }
  // A null mode lets the user pick; _P takes the previous set and _X every entity in the drawing.
  m_ssStatus = acedSSGet(mode, nullptr, nullptr, filter.head(), m_ss);
  m_count = 0;
  if (m_ssStatus == RTNORM) acedSSLength(m_ss, &m_count);
  showCount();
}

void CSelectDlg::reselect(LPCTSTR mode) {
  // Validation runs before the held set is freed, so a failed check keeps the current selection.
  if (!UpdateData(TRUE)) return;
  FreeSelection();
  Select(mode);
}

void CSelectDlg::OnPick() {
  if (!UpdateData(TRUE)) return;
  // Unlike reselect, the interactive pick runs inside a DvEditorCommandScope.
  const DvEditorCommandScope inDrawing(*this);
  FreeSelection();
  Select(nullptr);
}

void CSelectDlg::OnPrevious() { reselect(_T("_P")); }

void CSelectDlg::OnAll() { reselect(_T("_X")); }

void CSelectDlg::OnLayerFilter() {
  m_layerFilter = DvGetDlgCheck(m_hWnd, IDC_SELECT_LAYER_FILTER);
  EnableLayerFilter(m_layerFilter);
}

void CSelectDlg::OnLayerPicker() {
  bool namesChosen = false;
  if (!DvDlgPickLayer(this, IDC_SELECT_LAYERS, 1, &namesChosen)) return;
  GetDlgItemText(IDC_SELECT_LAYERS, m_layers);
  // namesChosen marks the text as real layer names, which layerPattern escapes for as long as the
  // text stays unchanged.
  if (namesChosen) {
    m_layerNames = m_layers;
  } else {
    m_layerNames.Empty();
  }
}

void CSelectDlg::OnBlockPicker() {
  if (!DvDlgPickBlock(this, IDC_SELECT_BLOCK, m_blockMode == kBlockWithAttributesRequired)) return;
  CString chosen;
  GetDlgItemText(IDC_SELECT_BLOCK, chosen);
  // The set held was made for the previous block: the caller must never get it under the new name.
  if (chosen.CompareNoCase(m_blockName) != 0) {
    FreeSelection();
    showCount();
  }
  m_blockName = chosen;
}

void CSelectDlg::OnLayersFromObjects() {
  const DvEditorCommandScope inDrawing(*this);
  FilterList filter;
  if (m_typeWildcard != nullptr) filter.append(RTDXF0, m_typeWildcard);
  // The layer filter itself is left out, so objects on any layer can supply their layers.
  if (m_blockMode != kNoBlock && isBlockChosen(m_blockName)) {
    filter.append(2, DvWcEscape(m_blockName));
  }
  ads_name picked;
  if (acedSSGet(nullptr, nullptr, nullptr, filter.head(), picked) != RTNORM) return;
  CStringArray names;
  DvGetSSLayers(picked, names);
  acedSSFree(picked);
  m_layers = joinNames(names);
  // Names read from objects are exact, so they are recorded for escaping in layerPattern.
  m_layerNames = m_layers;
  SetDlgItemText(IDC_SELECT_LAYERS, m_layers);
}

void CSelectDlg::OnBlockFromObject() {
  const DvEditorCommandScope inDrawing(*this);
  ads_name entity;
  ads_point point;
  for (;;) {
    if (DvEntSelOfType(_T("Selezionare blocco"), entity, point, _T("INSERT"), nullptr, nullptr, TRUE) != RTNORM) return;
    // Only the attributes-required mode checks the picked block; a reference that cannot be
    // opened, or for which DvBlkHasAttDef is true, ends the loop.
    if (m_blockMode != kBlockWithAttributesRequired) break;
    AcDbObjectId referenceId;
    acdbGetObjectId(referenceId, entity);
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk || DvBlkHasAttDef(reference.object())) break;
    CString blockName;
    DvGetBlockName(reference->blockTableRecord(), blockName);
    reference.close();
    DvAlert(DvAlertError, _T("Il blocco '%s' non ha attributi!"), blockName.GetString());
    acedRedraw(entity, 4);
  }
  const DvPickHighlight highlight(entity);
  CString blockName;
  const Acad::ErrorStatus es = DvGetBlockRefName(entity, blockName);
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("couldn't get the block name"));
    return;
  }
  m_blockName = blockName;
  // Freeing also zeroes the count, which stays 0 if the new set cannot be made.
  FreeSelection();
  // The picked reference alone is the set, held only when the set could be made.
  if (acedSSAdd(entity, nullptr, m_ss) == RTNORM) {
    m_ssStatus = RTNORM;
    acedSSLength(m_ss, &m_count);
  }
  SetDlgItemText(IDC_SELECT_BLOCK, m_blockName);
  showCount();
}

void CSelectDlg::OnOK() {
  // The count is checked before the base OnOK, which runs the data exchange and its block check.
  if (m_count == 0) {
    DvMessageBox(MB_ICONWARNING, _T("ATTENZIONE: Non è stato selezionato nulla!"));
    return;
  }
  CAcUiDialog::OnOK();
}
