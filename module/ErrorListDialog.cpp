/*
 * Shows the document's error list in a dialog that edits the array itself through a pointer. Each
 * row keeps, as item data, the index of its entry in the array. Deleting or fixing therefore only
 * sets m_removed, and the array keeps its order and length while the dialog is open. Zoom walks
 * the rows in the editor with keyword prompts. Fixes go either to DDATTE or to ReplaceZone, after
 * which the rows are rebuilt from the entries not removed.
 */
#include "ErrorListDialog.h"

#include <tchar.h>

#include <cmath>

#include "DocData.h"
#include "DrawingCheck.h"
#include "DvCommandLine.h"
#include "DvDlgCtrl.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "DvModuleResources.h"
#include "DvView.h"
#include "Tematismi.h"
#include "ZoneReplacement.h"
#include "acedads.h"
#include "acedcommand.h"
#include "acedview.h"
#include "acutads.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "resource.h"

namespace {

const DvControlResize kResizeRules[] = {
    {IDC_ERRLIST_LIST, 0, 0, 100, 100},   {IDC_ERRLIST_ZOOM, 0, 100, 0, 0},
    {IDC_ERRLIST_MODIFICA, 0, 100, 0, 0}, {IDC_ERRLIST_MODIFICA_TUTTE, 0, 100, 0, 0},
    {IDC_ERRLIST_ELIMINA, 0, 100, 0, 0},  {IDOK, 100, 100, 0, 0},
};

const TCHAR kSelectARow[] = _T("Selezionare una riga");
const TCHAR kFixByHand[] = _T("Per risolvere l'errore, chiudere la lista degli errori e correggere il disegno.");
const TCHAR kNowhereToZoom[] = _T("L'errore non ha una posizione nel disegno: la vista non cambia.");
constexpr double kZoomFactor = 5.0;

// Extents the view can be zoomed to: a real box of finite coordinates. An entry without an object
// (a failed export's) keeps the empty box, whose zoom would throw the view out to 1e21 units.
bool zoomable(const AcDbExtents& extents) {
  if (!extents.isValidExtents()) return false;
  const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  for (unsigned int i = 0; i < 3; ++i) {
    if (!std::isfinite(low[i]) || !std::isfinite(high[i])) return false;
  }
  return true;
}

// An entry the list can try to fix: it names an object and is not about a missing or damaged member.
bool fixableHere(const ZoneError& entry) {
  // Entries without an object, or about a missing centroid, or whose text starts with the
  // damaged-zone prefix must be fixed by hand. The prefix found anywhere but at the start does not
  // count.
  return !entry.m_entity.isNull() && entry.m_error != kMissingCentroid && entry.m_error.Find(kDamagedZonePrefix) != 0;
}

// Two entries "Modifica tutte" treats alike.
bool sameFault(const ZoneError& a, const ZoneError& b) {
  // The object is not compared, so entries for different zones with the same code, error text and
  // kind match.
  return a.m_code == b.m_code && a.m_error == b.m_error && a.m_kind == b.m_kind;
}

// A temporary rectangle one drawing unit outside the extents, highlighted in colour 2.
void drawExtentsBox(const AcDbExtents& extents) {
  const AcGePoint3d& low = extents.minPoint();
  const AcGePoint3d& high = extents.maxPoint();
  // For extents from (0,0) to (10,5), the box runs from (-1,-1) to (11,6).
  const double x0 = low.x - 1.0, y0 = low.y - 1.0, x1 = high.x + 1.0, y1 = high.y + 1.0;
  const ads_point corners[4] = {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
  for (int i = 0; i < 4; ++i) acedGrDraw(corners[i], corners[(i + 1) % 4], 2, 1);
}

// " o [" before the first keyword, "/" before each later one; the keyword list gets the letter.
void addPromptKeyword(CString& prompt, CString& keywords, LPCTSTR shown, LPCTSTR letter) {
  // For example, Modifica then Precedente turn "…lista" into "…lista o [Modifica/Precedente" with
  // keywords "M P", and closePromptKeywords then adds "]: ".
  if (keywords.IsEmpty()) {
    prompt += _T(" o [");
  } else {
    prompt += _T("/");
    keywords += _T(" ");
  }
  prompt += shown;
  keywords += letter;
}

void closePromptKeywords(CString& prompt, const CString& keywords) {
  prompt += keywords.IsEmpty() ? _T(": ") : _T("]: ");
}

}  // namespace

void ShowErrors() {
  CDocData* document = CurDocData();
  if (document == nullptr) return;
  if (document->m_errors.isEmpty()) {
    acutPrintf(_T("\nLa lista degli errori è vuota.\n"));
    return;
  }
  DvResourceOverride resources;
  CErrorListDlg dialog(&document->m_errors, CWnd::FromHandle(GetActiveWindow()));
  dialog.DoModal();
}

BEGIN_MESSAGE_MAP(CErrorListDlg, CAcUiDialog)
  ON_BN_CLICKED(IDC_ERRLIST_ZOOM, OnClickZoom)
  ON_BN_CLICKED(IDC_ERRLIST_MODIFICA, OnClickFixOne)
  ON_BN_CLICKED(IDC_ERRLIST_MODIFICA_TUTTE, OnClickFixAll)
  ON_BN_CLICKED(IDC_ERRLIST_ELIMINA, OnClickDelete)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_ERRLIST_LIST, OnItemChangedList)
  ON_NOTIFY(NM_DBLCLK, IDC_ERRLIST_LIST, OnDblClickList)
END_MESSAGE_MAP()

CErrorListDlg::CErrorListDlg(AcArray<ZoneError>* errors, CWnd* parent)
    : CAcUiDialog(IDD_ERROR_LIST, parent), m_errors(errors) {}

CErrorListDlg::~CErrorListDlg() = default;

BOOL CErrorListDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:ErrorList"));
  CAcUiDialog::OnInitDialog();
  DvSetResizeRules(this, kResizeRules);
  if (HWND bar = DvDlgStatusBar(this, _T(""), IDC_ERRLIST_STATUS)) m_statusBar.Attach(bar);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const int baseUnitX = LOWORD(GetDialogBaseUnits());
  m_list.InsertColumn(0, _T("Zona"), LVCFMT_LEFT, 10 * baseUnitX);
  m_list.InsertColumn(1, _T("Descrizione"), LVCFMT_LEFT, 20 * baseUnitX);
  m_list.InsertColumn(2, _T("Errore"), LVCFMT_LEFT, 20 * baseUnitX);
  GetColumnSizes(&m_list);
  FillList();
  return TRUE;
}

void CErrorListDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ERRLIST_LIST, m_list);
  if (pDX->m_bSaveAndValidate) {
    SaveColumnSizes(&m_list);
    // Removed entries are dropped only here, at closing, because until then the rows' item data
    // are indexes into the array.
    purgeRemovedErrors();
  }
}

// Escape closes the same way as OK, so the saving exchange, with its purge, runs in both cases.
void CErrorListDlg::OnCancel() { CAcUiDialog::OnOK(); }

void CErrorListDlg::FillList() {
  // The button starts disabled on each fill, and OnItemChangedList enables it again for a selected
  // row.
  DvEnableItem(m_hWnd, IDC_ERRLIST_MODIFICA_TUTTE, FALSE);
  int row = 0;
  for (int index = 0; index < m_errors->length(); ++index) {
    const ZoneError& entry = (*m_errors)[index];
    if (entry.m_removed) continue;
    CString zone;
    // The zone column shows kind and code together; kind P with code A12 gives "P:A12".
    zone.Format(_T("%c:%s"), entry.m_kind, entry.m_code.GetString());
    // Each row is inserted after the last one added. Sort then reorders the rows, which is why
    // each row carries its entry's index.
    row = m_list.InsertItem(row, zone);
    if (row < 0) break;
    m_list.SetItemData(row, static_cast<DWORD_PTR>(index));
    m_list.SetItemText(row, 1, entry.m_description);
    m_list.SetItemText(row, 2, entry.m_error);
    ++row;
  }
  m_list.Sort();
}

bool CErrorListDlg::CanFixAll(int index) const {
  const ZoneError& entry = (*m_errors)[index];
  // Only a zone missing from the table can be fixed for all. That needs at least one other live
  // entry with an object that shares its code, error and kind.
  if (entry.m_entity.isNull() || entry.m_removed || entry.m_error != kZoneNotInTable) return false;
  for (int other = 0; other < m_errors->length(); ++other) {
    const ZoneError& candidate = (*m_errors)[other];
    if (other != index && !candidate.m_removed && !candidate.m_entity.isNull() && sameFault(entry, candidate)) {
      return true;
    }
  }
  return false;
}

void CErrorListDlg::setStatus(LPCTSTR text) {
  if (m_statusBar.GetSafeHwnd() != nullptr) m_statusBar.SetText(text, 0, 0);
}

int CErrorListDlg::selectedRow() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    setStatus(kSelectARow);
    MessageBeep(MB_ICONERROR);
  }
  return row;
}

void CErrorListDlg::OnItemChangedList(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  // Notices without a row or without a state change are ignored, and a deselection disables the
  // button.
  if (change->iItem < 0 || (change->uChanged & LVIF_STATE) == 0) return;
  const bool selected = (change->uNewState & LVIS_SELECTED) != 0;
  const int index = static_cast<int>(m_list.GetItemData(change->iItem));
  DvEnableItem(m_hWnd, IDC_ERRLIST_MODIFICA_TUTTE, selected && CanFixAll(index) ? TRUE : FALSE);
}

void CErrorListDlg::OnDblClickList(NMHDR*, LRESULT* result) {
  *result = 0;
  // A double click with no row selected does nothing, instead of giving the beep from selectedRow.
  if (m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) OnClickZoom();
}

void CErrorListDlg::OnClickZoom() {
  int row = selectedRow();
  if (row < 0) return;
  // The row is deselected while the walk runs in the editor. The row the walk stops on is selected
  // again afterwards, if it is still within the list.
  m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
  int rows = m_list.GetItemCount();
  {
    const DvEditorCommandScope drawing(*this);
    while (row >= 0 && row < rows) {
      const int index = static_cast<int>(m_list.GetItemData(row));
      const ZoneError& entry = (*m_errors)[index];
      if (zoomable(entry.m_extents)) {
        setStatus(_T(""));
        DvZoomExtents(entry.m_extents, kZoomFactor);
        drawExtentsBox(entry.m_extents);
      } else {
        setStatus(kNowhereToZoom);
      }
      acutPrintf(_T("\nZona %s: %s\n"), entry.m_code.GetString(), entry.m_error.GetString());

      // On the last row Enter and Space are not offered, and RSG_NONULL below refuses an empty
      // answer. Only Escape or a keyword ends that prompt.
      const bool last = row == rows - 1;
      CString prompt = _T("Premere ");
      if (!last) prompt += _T("INVIO o SPAZIO per il prossimo errore, ");
      prompt += _T("ESC per tornare alla lista");
      CString keywords;
      if (fixableHere(entry)) {
        addPromptKeyword(prompt, keywords, _T("Modifica"), _T("M"));
        if (CanFixAll(index)) addPromptKeyword(prompt, keywords, _T("modifica Tutte"), _T("T"));
      }
      // Precedente is offered only from the second row on, so the walk never goes below row 0.
      if (row > 0) addPromptKeyword(prompt, keywords, _T("Precedente"), _T("P"));
      closePromptKeywords(prompt, keywords);

      acedInitGet(last ? RSG_NONULL : 0, keywords);
      ACHAR answer[ACED_INPUT_BUFFER] = {};
      const int status = acedGetKword(prompt, answer);
      // An empty answer (Enter or Space) moves to the next row. A cancel or any other status ends
      // the walk at the current row.
      if (status == RTNONE) {
        ++row;
        continue;
      }
      if (status != RTNORM) break;
      if (_tcscmp(answer, _T("P")) == 0) {
        --row;
        continue;
      }
      if (_tcscmp(answer, _T("M")) == 0) FixError(index, IDC_ERRLIST_MODIFICA);
      if (_tcscmp(answer, _T("T")) == 0) FixError(index, IDC_ERRLIST_MODIFICA_TUTTE);
      // A fix may refill the list, so the row count is read again before the bounds check below.
      rows = m_list.GetItemCount();
      break;
    }
  }
  if (row >= 0 && row < rows) {
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
  }
}

void CErrorListDlg::OnClickFixOne() { OnClickFix(IDC_ERRLIST_MODIFICA); }

void CErrorListDlg::OnClickFixAll() { OnClickFix(IDC_ERRLIST_MODIFICA_TUTTE); }

void CErrorListDlg::OnClickFix(UINT id) {
  const int row = selectedRow();
  if (row < 0) return;
  const int index = static_cast<int>(m_list.GetItemData(row));
  if (!fixableHere((*m_errors)[index])) {
    DvMessageBox(MB_ICONERROR, kFixByHand);
    return;
  }
  const DvEditorCommandScope drawing(*this);
  FixError(index, id);
}

void CErrorListDlg::entriesToFix(int index, UINT id, AcDbObjectIdArray& ids, AcArray<int>& indexes) const {
  const ZoneError& entry = (*m_errors)[index];
  ids.append(entry.m_entity);
  indexes.append(index);
  // Modifica takes the entry alone. Modifica Tutte adds every other live entry with an object and
  // the same fault, in array order after the chosen one.
  if (id != IDC_ERRLIST_MODIFICA_TUTTE) return;
  for (int other = 0; other < m_errors->length(); ++other) {
    const ZoneError& candidate = (*m_errors)[other];
    if (other == index || candidate.m_removed || candidate.m_entity.isNull() || !sameFault(entry, candidate)) continue;
    ids.append(candidate.m_entity);
    indexes.append(other);
  }
}

void CErrorListDlg::FixError(int index, UINT id) {
  const ZoneError& entry = (*m_errors)[index];
  if (!fixableHere(entry)) {
    DvMessageBox(MB_ICONERROR, kFixByHand);
    return;
  }
  if (entry.m_error != kZoneNotInTable) {
    // The attribute editor knows only block references.
    AcDbObjectPointer<AcDbBlockReference> reference(entry.m_entity, AcDb::kForRead);
    ads_name name = {0, 0};
    if (reference.openStatus() != Acad::eOk || acdbGetAdsName(name, entry.m_entity) != Acad::eOk) {
      DvMessageBox(MB_ICONERROR, kFixByHand);
      return;
    }
    reference.close();
    acedCommand(RTSTR, _T("_DDATTE"), RTENAME, name, RTNONE);
    DvFlushGraphics();
    return;
  }
  AcDbObjectIdArray ids;
  AcArray<int> indexes;
  entriesToFix(index, id, ids, indexes);
  CString code = entry.m_code;
  int converted = 0;
  // ReplaceZone reports how many objects it converted. The first `converted` entries of `indexes`,
  // gathered with the chosen one first, count as done and are marked removed.
  const int status = ReplaceZone(ids, code, &converted);
  for (int i = 0; i < converted && i < indexes.length(); ++i) (*m_errors)[indexes[i]].m_removed = true;
  if (converted > 0) {
    m_list.DeleteAllItems();
    FillList();
  }
  // With 5 entries and 3 converted before a stop, the warning says 2. A stop before any conversion
  // leaves the list unchanged and shows no warning.
  if (status != 0 && converted > 0) {
    CString remaining;
    remaining.Format(_T("%d"), indexes.length() - converted);
    DvMessageBox(MB_ICONWARNING, _T("La sostituzione si è interrotta: %1 zone restano nella lista."),
                 remaining.GetString());
  }
  DvFlushGraphics();
}

void CErrorListDlg::OnClickDelete() {
  const int row = selectedRow();
  if (row < 0) return;
  (*m_errors)[static_cast<int>(m_list.GetItemData(row))].m_removed = true;
  m_list.DeleteItem(row);
}

void CErrorListDlg::purgeRemovedErrors() {
  int kept = 0;
  for (int index = 0; index < m_errors->length(); ++index) {
    if ((*m_errors)[index].m_removed) continue;
    // Entries keep their order. Removed flags false, true, false keep the first entry, move the
    // third into slot 1 and cut the length to 2.
    if (kept != index) (*m_errors)[kept] = (*m_errors)[index];
    ++kept;
  }
  m_errors->setLogicalLength(kept);
}
