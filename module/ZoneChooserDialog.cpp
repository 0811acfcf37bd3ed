/*
 * Shows the zone table as a list narrowed by kind, system and subsystem, and inserts the chosen
 * zone into the drawing or, in replace mode, hands it back to the caller. Filling runs as a
 * cascade: RefreshSistema fills the system box, RefreshSottoSistema reads it and fills the
 * subsystem box, RefreshList reads both and fills the list; each stops the chain on a missing
 * selection or a COM error. m_zona, the filters and the kind are the shared state: a list
 * selection or VaiZona sets them, the refreshes select what they name, and the data exchange saves
 * them through g_globVar.
 */
#include "ZoneChooserDialog.h"

#include <tchar.h>

#include <optional>

#include "DocData.h"
#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvDlgCtrl.h"
#include "DvEditorScopes.h"
#include "DvMessageBox.h"
#include "DvSysVars.h"
#include "GlobVar.h"
#include "SystemsManagement.h"
#include "ZoneChooserQueries.h"
#include "ZoneEntities.h"
#include "ZoneInsertion.h"
#include "ZoneLookup.h"
#include "ZoneRecord.h"
#include "acedcommand.h"
#include "acedselection.h"
#include "adscodes.h"
#include "dbmain.h"
#include "resource.h"

namespace {

const TCHAR kSection[] = _T("Zavotrek");
// A table whose name begins with this prefix is shown in the status bar without its first three
// characters.
const TCHAR kTablePrefixHidden[] = _T("$$_");

// Status bar parts.
const int kScalePart = 0;
const int kZonePart = 1;
const int kTablePart = 2;

const DvControlResize kResizeRules[] = {
    {IDC_SELEZ_SISTEMA_LABEL, 0, 0, 0, 0},
    {IDC_SELEZ_SISTEMA, 0, 0, 50, 0},
    {IDC_SELEZ_SOTTOSISTEMA_LABEL, 50, 0, 0, 0},
    {IDC_SELEZ_SOTTOSISTEMA, 50, 0, 50, 0},
    {IDC_SELEZ_ZONE, 0, 0, 100, 100},
    {IDCANCEL, 100, 100, 0, 0},
    {IDC_SELEZ_INSERISCI, 100, 100, 0, 0},
    {IDC_SELEZ_GESTIONE, 0, 100, 0, 0},
    {IDC_SELEZ_POLIGONALI, 0, 100, 0, 0},
    {IDC_SELEZ_LINEARI, 0, 100, 0, 0},
    {IDC_SELEZ_PUNTUALI, 0, 100, 0, 0},
    {IDC_SELEZ_TEMATISMI, 0, 100, 0, 0},
    {IDC_SELEZ_FILTRO_LAYER_LABEL, 0, 100, 0, 0},
    {IDC_SELEZ_FILTRO_LAYER, 0, 100, 100, 0},
    {IDC_SELEZ_FILTRO_DISPLAY, 100, 100, 0, 0},
    {IDC_SELEZ_INSER_CENTR, 100, 100, 0, 0},
    {IDC_SELEZ_INTERROGA, 0, 100, 0, 0},
    {IDC_SELEZ_ANNULLA, 0, 100, 0, 0},
};

// The controls of the insertion options, which replace mode disables.
const UINT kInsertOptionControls[] = {IDC_SELEZ_TEMATISMI,      IDC_SELEZ_POLIGONALI,         IDC_SELEZ_LINEARI,
                                      IDC_SELEZ_PUNTUALI,       IDC_SELEZ_FILTRO_LAYER_LABEL, IDC_SELEZ_FILTRO_LAYER,
                                      IDC_SELEZ_FILTRO_DISPLAY, IDC_SELEZ_INSER_CENTR};

// Only the three zone kind letters count; any other value, '\0' included, is unknown.
bool isKnownKind(TCHAR kind) { return kind == kZoneKindPolygonal || kind == kZoneKindLinear || kind == kZoneKindPoint; }

// Gives '\0' for an empty text, so an empty setting or field reads as an unknown kind.
TCHAR firstLetter(const CString& text) { return text.IsEmpty() ? _T('\0') : text[0]; }

// The record's kind letter (Tipologia), '\0' when it has none.
TCHAR recordKind(const _RecordsetPtr& recordset) {
  CString kind;
  DvGetFieldString(recordset, _T("Tipologia"), kind);
  return firstLetter(kind);
}

// OSMODE is put back when the scope ends, whatever way it ends.
class SavedOsmode {
 public:
  // m_value is declared before m_saved, so its default 0 is set first and the read then fills it;
  // m_saved is true only when the read succeeded, and only then is anything written back.
  SavedOsmode() : m_saved(DvReadVarInt(_T("OSMODE"), m_value) == RTNORM) {}
  ~SavedOsmode() {
    if (m_saved) DvSetVarInt(_T("OSMODE"), m_value);
  }
  // Copies are refused so that OSMODE is written back once, by the one scope that read it.
  SavedOsmode(const SavedOsmode&) = delete;
  SavedOsmode& operator=(const SavedOsmode&) = delete;

 private:
  int m_value = 0;
  bool m_saved;
};

}  // namespace

// No handler is mapped for IDOK: Enter reaches OnOK below; a double-click on the list inserts like
// the Insert button, and IDC_SELEZ_INTERROGA picks a zone from the drawing.
BEGIN_MESSAGE_MAP(CSelezZonaDlg, CAcUiDialog)
  ON_CBN_SELCHANGE(IDC_SELEZ_SISTEMA, OnSelChangeSistema)
  ON_CBN_SELCHANGE(IDC_SELEZ_SOTTOSISTEMA, OnSelChangeSottoSistema)
  ON_BN_CLICKED(IDC_SELEZ_POLIGONALI, OnKindPolygonal)
  ON_BN_CLICKED(IDC_SELEZ_LINEARI, OnKindLinear)
  ON_BN_CLICKED(IDC_SELEZ_PUNTUALI, OnKindPoint)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_SELEZ_ZONE, OnItemChangedZone)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_SELEZ_ZONE, OnColumnClickZone)
  ON_NOTIFY(NM_DBLCLK, IDC_SELEZ_ZONE, OnDblClickZone)
  ON_BN_CLICKED(IDC_SELEZ_INSER_CENTR, OnClickInsertCentroid)
  ON_BN_CLICKED(IDC_SELEZ_ANNULLA, OnClickUndo)
  ON_BN_CLICKED(IDC_SELEZ_GESTIONE, OnClickGestione)
  ON_BN_CLICKED(IDC_SELEZ_INSERISCI, OnClickInsert)
  ON_BN_CLICKED(IDC_SELEZ_INTERROGA, VaiZona)
END_MESSAGE_MAP()

CSelezZonaDlg::CSelezZonaDlg(CDocData* document, const _ConnectionPtr& connection, bool replaceMode, CWnd* parent)
    : CAcUiDialog(IDD_SELEZ_ZONA, parent), m_document(document), m_connection(connection), m_replaceMode(replaceMode) {}

CSelezZonaDlg::~CSelezZonaDlg() = default;

// May be called before the window exists: the kind is kept (an unknown one becomes polygonal) and
// the radio buttons are set only once there is a window.
void CSelezZonaDlg::SetTipologia(TCHAR kind) {
  setKind(kind);
  if (GetSafeHwnd() == nullptr) return;
  CheckDlgButton(IDC_SELEZ_POLIGONALI, m_kind == kZoneKindPolygonal ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SELEZ_LINEARI, m_kind == kZoneKindLinear ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SELEZ_PUNTUALI, m_kind == kZoneKindPoint ? BST_CHECKED : BST_UNCHECKED);
}

// An unknown kind falls back to polygonal, e.g. a record whose Tipologia is empty.
void CSelezZonaDlg::setKind(TCHAR kind) { m_kind = isKnownKind(kind) ? kind : kZoneKindPolygonal; }

// The layer filter, the display filter and the centroid box are enabled only in this case.
bool CSelezZonaDlg::polygonalInsert() const { return m_kind == kZoneKindPolygonal && !m_replaceMode; }

BOOL CSelezZonaDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:SelezZona"));
  CAcUiDialog::OnInitDialog();

  // The caption names m_zona, which in replace mode must already hold the zone being replaced.
  if (m_replaceMode) {
    CString caption;
    caption.Format(_T("Zavotrek - Sostituzione zona %s"), m_zona.GetString());
    SetWindowText(caption);
  }

  DvSetResizeRules(this, kResizeRules);
  // The status bar may fail to be made; every later use checks its window first.
  if (HWND bar = DvDlgStatusBar(this, _T(""), IDC_SELEZ_STATUS)) m_statusBar.Attach(bar);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Widths are in horizontal dialog base units: columns of 10 and 50, status parts ending at 12
  // and 36 units, the last (-1) reaching the right edge.
  const int baseUnitX = LOWORD(GetDialogBaseUnits());
  m_list.InsertColumn(0, _T("Zona"), LVCFMT_LEFT, 10 * baseUnitX);
  m_list.InsertColumn(1, _T("Descrizione"), LVCFMT_LEFT, 50 * baseUnitX);
  int partEdges[] = {12 * baseUnitX, 36 * baseUnitX, -1};
  if (m_statusBar.GetSafeHwnd() != nullptr) m_statusBar.SetParts(3, partEdges);
  CString scale;
  scale.Format(_T("Scala 1:%d"), m_document->m_scale);
  setStatus(kScalePart, scale);

  // In replace mode the kind given by the caller is kept; in insert mode it comes from
  // themeOnStart, "P" by default.
  if (m_replaceMode) {
    SetTipologia(m_kind);
  } else {
    SetTipologia(firstLetter(g_globVar.getString(kSection, _T("themeOnStart"), _T("P"))));
  }
  // Read after the base OnInitDialog's data exchange, so the controls are set here directly; the
  // system and subsystem only become selections when RefreshSistema fills the boxes.
  loadSettings();

  if (m_replaceMode) {
    SetDlgItemText(IDC_SELEZ_INSERISCI, _T("&Sostituisci"));
    // In replace mode the insertion options are disabled and undo is hidden, so only the zone
    // itself can be chosen.
    for (UINT id : kInsertOptionControls) DvEnableItem(m_hWnd, static_cast<int>(id), FALSE);
    DvShowItem(m_hWnd, IDC_SELEZ_ANNULLA, SW_HIDE);
  }

  // Saved column widths are applied only after the columns exist.
  GetColumnSizes(&m_list);

  // When the first fill fails, the dialog ends as cancelled; TRUE is still returned to the
  // framework.
  if (!RefreshSistema()) EndDialog(IDCANCEL);
  return TRUE;
}

void CSelezZonaDlg::loadSettings() {
  m_sistema = g_globVar.getString(kSection, _T("Sistema"), _T(""));
  m_sottoSistema = g_globVar.getString(kSection, _T("SottoSistema"), _T(""));
  m_layerFilter = g_globVar.getString(kSection, _T("boundaryFilterLayer"), _T(""));
  SetDlgItemText(IDC_SELEZ_FILTRO_LAYER, m_layerFilter);
  m_displayFilter = g_globVar.getInt(kSection, _T("displayFilter"), 0);
  m_inserCentr = g_globVar.getInt(kSection, _T("inserCentr"), 1);
  CheckDlgButton(IDC_SELEZ_FILTRO_DISPLAY, m_displayFilter != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SELEZ_INSER_CENTR, m_inserCentr != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// What a data exchange into the members keeps: the filters in the cache; in insert mode the
// insertion options in the settings file at once; the list's column widths.
void CSelezZonaDlg::storeSettings() {
  g_globVar.setString(kSection, _T("Sistema"), m_sistema);
  g_globVar.setString(kSection, _T("SottoSistema"), m_sottoSistema);
  if (!m_replaceMode) {
    g_globVar.writeString(kSection, _T("themeOnStart"), CString(m_kind, 1));
    // Trimming also changes the member InsertPolygonalZone receives after this exchange.
    m_layerFilter.Trim();
    g_globVar.writeString(kSection, _T("boundaryFilterLayer"), m_layerFilter);
    g_globVar.writeInt(kSection, _T("displayFilter"), m_displayFilter);
    g_globVar.writeInt(kSection, _T("inserCentr"), m_inserCentr);
  }
  SaveColumnSizes(&m_list);
}

void CSelezZonaDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SELEZ_SISTEMA, m_cbSistema);
  DDX_Control(pDX, IDC_SELEZ_SOTTOSISTEMA, m_cbSottoSistema);
  DDX_Control(pDX, IDC_SELEZ_ZONE, m_list);
  DDX_Text(pDX, IDC_SELEZ_FILTRO_LAYER, m_layerFilter);
  DDX_Check(pDX, IDC_SELEZ_FILTRO_DISPLAY, m_displayFilter);
  DDX_Check(pDX, IDC_SELEZ_INSER_CENTR, m_inserCentr);
  // Settings are stored only when values are read from the controls, i.e. on UpdateData(TRUE) or a
  // base OnOK, never when controls are filled.
  if (pDX->m_bSaveAndValidate) storeSettings();
}

void CSelezZonaDlg::setStatus(int part, LPCTSTR text) {
  // Without a status bar the text is dropped.
  if (m_statusBar.GetSafeHwnd() != nullptr) m_statusBar.SetText(text, part, 0);
}

void CSelezZonaDlg::showTableName() {
  CString table = m_document->m_tableName;
  // The prefix test is case-sensitive; e.g. "$$_Zone" shows as "Zone".
  if (table.Left(3) == kTablePrefixHidden) table = table.Mid(3);
  setStatus(kTablePart, _T("Tabella: ") + table);
}

// Row 0 is the "*" entry and means no filter, so it gives an empty filter; no selection at all
// gives false, which stops the caller's refresh.
bool CSelezZonaDlg::readFilter(const CComboBox& combo, CString& filter) {
  const int row = combo.GetCurSel();
  if (row == CB_ERR) return false;
  if (row == 0) {
    filter.Empty();
  } else {
    combo.GetLBText(row, filter);
  }
  return true;
}

// "*" is added and selected first; a later value equal to selected, case included, takes the
// selection, so a remembered value no longer offered falls back to "*". The recordset is read to
// its end and closed here.
void CSelezZonaDlg::fillFilterCombo(CComboBox& combo, const _RecordsetPtr& values, LPCTSTR column,
                                    const CString& selected) {
  combo.ResetContent();
  combo.SetCurSel(combo.AddString(_T("*")));
  while (!values->EndOfFile) {
    CString value;
    DvGetFieldString(values, column, value);
    const int row = combo.AddString(value);
    if (value == selected) combo.SetCurSel(row);
    values->MoveNext();
  }
  values->Close();
}

bool CSelezZonaDlg::RefreshSistema() {
  try {
    showTableName();
    DvEnableItem(m_hWnd, IDC_SELEZ_INSER_CENTR, polygonalInsert());
    // The systems offered depend on the kind, so a kind change re-runs the whole cascade.
    fillFilterCombo(m_cbSistema, QueryZoneSystems(m_connection, m_document->m_tableName, m_kind), _T("Sistema"),
                    m_sistema);
    return RefreshSottoSistema();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("CSelezZonaDlg::RefreshSistema"), error);
    return false;
  }
}

bool CSelezZonaDlg::RefreshSottoSistema() {
  // Reading the box replaces m_sistema, so a remembered system not offered becomes empty.
  if (!readFilter(m_cbSistema, m_sistema)) return false;
  try {
    fillFilterCombo(m_cbSottoSistema, QueryZoneSubsystems(m_connection, m_document->m_tableName, m_kind, m_sistema),
                    _T("SottoSistema"), m_sottoSistema);
    return RefreshList();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("CSelezZonaDlg::RefreshSottoSistema"), error);
    return false;
  }
}

bool CSelezZonaDlg::RefreshList() {
  // Enabled before the combos are read, so the state follows the kind even when the refresh stops.
  DvEnableItem(m_hWnd, IDC_SELEZ_FILTRO_LAYER, polygonalInsert());
  DvEnableItem(m_hWnd, IDC_SELEZ_FILTRO_DISPLAY, polygonalInsert());
  if (!readFilter(m_cbSistema, m_sistema) || !readFilter(m_cbSottoSistema, m_sottoSistema)) return false;
  try {
    // The arrow is set on the current sort column before refilling; setSortArrow returns when the
    // header has no such column.
    setSortArrow(m_sortColumn, m_ascending ? HDF_SORTUP : HDF_SORTDOWN);
    m_list.DeleteAllItems();
    // m_blockMap is rebuilt with the list and holds only codes that have a block name.
    m_blockMap.RemoveAll();

    const _RecordsetPtr rows =
        QueryZoneList(m_connection, m_document->m_tableName, m_kind, m_sistema, m_sottoSistema,
                      m_sortColumn == 1 ? ZoneListOrder::ByDescription : ZoneListOrder::ByCode, m_ascending);
    bool selected = false;
    while (!rows->EndOfFile) {
      CString code, description, blockName;
      bool attributesRequired = false;
      DvGetFieldString(rows, _T("Zona"), code);
      DvGetFieldString(rows, _T("Descrizione"), description);
      DvGetFieldBool(rows, _T("AttReq"), attributesRequired);
      DvGetFieldString(rows, _T("NomeBlocco"), blockName);
      if (!blockName.IsEmpty()) m_blockMap.SetAt(code, blockName);

      const int row =
          m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), code, 0, 0, 0, attributesRequired ? 1 : 0);
      // A row the list refuses ends the filling; the rows already added stay.
      if (row < 0) break;
      m_list.SetItemText(row, 1, description);
      // m_zona is matched without case and only the first match is selected; setting the state
      // raises LVN_ITEMCHANGED, so m_zona takes the code as the list spells it.
      if (!selected && !m_zona.IsEmpty() && m_zona.CompareNoCase(code) == 0) {
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
        selected = true;
      }
      rows->MoveNext();
    }
    rows->Close();

    // The zone part shows the chosen zone, a not-found notice, or nothing when no zone is chosen.
    CString zone;
    if (selected) {
      zone.Format(_T("Zona: %s"), m_zona.GetString());
    } else if (!m_zona.IsEmpty()) {
      zone.Format(_T("Zona %s non trovata"), m_zona.GetString());
    }
    setStatus(kZonePart, zone);
    return true;
  } catch (const _com_error& error) {
    DvComErrorBox(_T("CSelezZonaDlg::RefreshList"), error);
    return false;
  }
}

void CSelezZonaDlg::setSortArrow(int column, int arrow) {
  CHeaderCtrl* header = m_list.GetHeaderCtrl();
  if (header == nullptr) return;
  HDITEM item{};
  item.mask = HDI_FORMAT;
  if (!header->GetItem(column, &item)) return;
  // Both arrow flags are cleared before the new one is added, so an arrow of 0 just removes it.
  item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
  header->SetItem(column, &item);
}

// Without a block the box is off and unchecked; with required attributes it is off and checked;
// otherwise it follows m_inserCentr. UpdateData later reads the box's state into m_inserCentr, the
// forced states included.
void CSelezZonaDlg::updateCentroidBox() {
  CString blockName;
  // The lookup is exact, which holds because m_zona is taken from the list's own text.
  if (!m_blockMap.Lookup(m_zona, blockName)) {
    DvEnableItem(m_hWnd, IDC_SELEZ_INSER_CENTR, FALSE);
    CheckDlgButton(IDC_SELEZ_INSER_CENTR, BST_UNCHECKED);
  } else if (m_attReq) {
    DvEnableItem(m_hWnd, IDC_SELEZ_INSER_CENTR, FALSE);
    CheckDlgButton(IDC_SELEZ_INSER_CENTR, BST_CHECKED);
  } else {
    DvEnableItem(m_hWnd, IDC_SELEZ_INSER_CENTR, TRUE);
    CheckDlgButton(IDC_SELEZ_INSER_CENTR, m_inserCentr != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CSelezZonaDlg::OnSelChangeSistema() { RefreshSottoSistema(); }

void CSelezZonaDlg::OnSelChangeSottoSistema() { RefreshList(); }

// Each kind button re-runs the whole cascade, since systems, subsystems and zones all depend on
// the kind.
void CSelezZonaDlg::OnKindPolygonal() {
  setKind(kZoneKindPolygonal);
  RefreshSistema();
}

void CSelezZonaDlg::OnKindLinear() {
  setKind(kZoneKindLinear);
  RefreshSistema();
}

void CSelezZonaDlg::OnKindPoint() {
  setKind(kZoneKindPoint);
  RefreshSistema();
}

// Every change notice of a row takes that row's code and AttReq; notices with no row are ignored.
void CSelezZonaDlg::OnItemChangedZone(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notice);
  if (change->iItem < 0) return;
  m_zona = m_list.GetItemText(change->iItem, 0);
  m_attReq = m_list.GetItemData(change->iItem) != 0;
  CString zone;
  zone.Format(_T("Zona: %s"), m_zona.GetString());
  setStatus(kZonePart, zone);
  // The centroid box is only adjusted while it is in use, in polygonal insert mode.
  if (polygonalInsert()) updateCentroidBox();
}

void CSelezZonaDlg::OnColumnClickZone(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<const NMLISTVIEW*>(notice)->iSubItem;
  // Clicking the sorted column flips the order; another column clears the old arrow and sorts
  // ascending, e.g. code ascending, then Descrizione gives description ascending.
  if (column == m_sortColumn) {
    m_ascending = !m_ascending;
  } else {
    if (m_sortColumn >= 0) setSortArrow(m_sortColumn, 0);
    m_sortColumn = column;
    m_ascending = true;
  }
  RefreshList();
}

void CSelezZonaDlg::OnDblClickZone(NMHDR*, LRESULT* result) {
  *result = 0;
  OnClickInsert();
}

void CSelezZonaDlg::OnClickInsertCentroid() {
  // Keeps the person's own choice, used when a zone does not force the box.
  m_inserCentr = IsDlgButtonChecked(IDC_SELEZ_INSER_CENTR) == BST_CHECKED ? 1 : 0;
}

// _UNDO is answered with an empty reply, which takes its default number of steps.
void CSelezZonaDlg::OnClickUndo() { acedCommand(RTSTR, _T("_UNDO"), RTSTR, _T(""), RTNONE); }

void CSelezZonaDlg::OnClickGestione() {
  // The component may change the document's table; the boxes are refilled only when the exchange
  // ran without error.
  if (RunGestioneSistemi(m_connection, m_document->m_tableName, m_sistema, m_sottoSistema, CString(m_kind, 1))) {
    RefreshSistema();
  }
}

void CSelezZonaDlg::OnClickInsert() {
  if (m_replaceMode) {
    // Replace mode just closes with IDOK through the base OnOK; the caller takes m_zona.
    CAcUiDialog::OnOK();
    return;
  }
  // The data exchange reads the filters and the centroid box into the members and stores the
  // settings before anything is inserted.
  if (!UpdateData(TRUE)) return;
  if (m_zona.IsEmpty()) {
    MessageBeep(MB_ICONWARNING);
    if (m_statusBar.GetSafeHwnd() != nullptr) m_statusBar.SetWindowText(_T("Nessuna zona selezionata."));
    return;
  }

  try {
    // The record is fetched again here rather than taken from the list.
    const _RecordsetPtr found = LookupZoneRecord(m_connection, m_document->m_tableName, m_zona);
    if (found->EndOfFile) {
      found->Close();
      DvMessageBox(MB_ICONERROR, _T("Manca il record per la zona \"%1\"."), m_zona.GetString());
      return;
    }
    // A zone is drawn only as the kind of its own record: the kind may have been changed after
    // the code was chosen.
    const TCHAR kindOfRecord = recordKind(found);
    // The record's letter is upper-cased before the test, so a record of 'p' is accepted as
    // polygonal.
    if (static_cast<TCHAR>(_totupper(kindOfRecord)) != m_kind) {
      found->Close();
      DvMessageBox(MB_ICONWARNING, _T("La zona \"%1\" è di tipo %2.\nNon può essere inserita come zona %3."),
                   m_zona.GetString(), zoneKindName(kindOfRecord), zoneKindName(m_kind));
      return;
    }
    ZoneRecord record;
    record.ReadZoneRecord(found);

    {
      const bool polygonal = m_kind == kZoneKindPolygonal;
      // OSMODE is saved and zeroed only for a polygonal zone; the editor scope ends first and
      // OSMODE is put back after it, as they are destroyed in reverse order.
      std::optional<SavedOsmode> osmode;
      if (polygonal) {
        osmode.emplace();
        DvSetVarInt(_T("OSMODE"), 0);
      }
      const DvEditorCommandScope inDrawing(*this);
      if (m_kind == kZoneKindLinear) {
        InsertLinearZone(m_document, m_zona, record);
      } else if (m_kind == kZoneKindPoint) {
        InsertPointZone(m_document, m_zona, record);
      } else {
        InsertPolygonalZone(m_document, m_zona, record, m_layerFilter, m_displayFilter, m_inserCentr);
      }
    }
    // The record stays open until the insertion is done.
    found->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("CSelezZonaDlg::OnClickInsert"), error);
  }
}

void CSelezZonaDlg::VaiZona() {
  ads_name picked;
  ads_point point;
  int status;
  {
    // The pick runs inside the editor scope, which ends before the result is used.
    const DvEditorCommandScope inDrawing(*this);
    status = DvEntSel(_T("Selezionare un oggetto della zona"), picked, point, FALSE);
  }
  if (status != RTNORM) return;
  // The picked object stays highlighted until VaiZona returns.
  const DvPickHighlight highlight(picked);

  CString theme, code;
  {
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk) return;
    AcDbEntity* mainEntity = nullptr;
    AcDbObjectIdArray members;
    // The picked object is resolved to its zone's main entity, whose Xdata holds the theme and
    // code.
    if (getZoneMainEntity(mainEntity, id, members, AcDb::kForRead) != Acad::eOk) return;
    const Acad::ErrorStatus es = zavtGetXD(mainEntity, theme, code);
    // The entity is closed right after its Xdata is read, before any message or database work.
    mainEntity->close();
    if (es != Acad::eOk) {
      DvPrintErrorEs(es, _T("couldn't obtain Xdata"));
      DvMessageBox(MB_ICONERROR, _T("L'oggetto non ha i dati estesi della zona."));
      return;
    }
  }

  try {
    const _RecordsetPtr found = LookupZoneRecord(m_connection, m_document->m_tableName, code);
    if (found->EndOfFile) {
      found->Close();
      DvMessageBox(MB_ICONERROR, _T("Manca il record per la zona \"%1\"."), code.GetString());
      return;
    }
    const TCHAR kindOfRecord = recordKind(found);
    // In replace mode the record's letter must equal m_kind as it stands; in insert mode any kind
    // is taken and becomes the dialog's kind.
    if (m_replaceMode && kindOfRecord != m_kind) {
      found->Close();
      DvMessageBox(MB_ICONERROR, _T("La zona \"%1\" è di tipo %2.\nNon è compatibile con la zona da sostituire."),
                   code.GetString(), zoneKindName(kindOfRecord));
      return;
    }
    // The members are set first so that the refresh selects this system, subsystem and zone in the
    // boxes and the list.
    m_zona = code;
    DvGetFieldString(found, _T("Sistema"), m_sistema);
    DvGetFieldString(found, _T("SottoSistema"), m_sottoSistema);
    SetTipologia(kindOfRecord);
    found->Close();

    RefreshSistema();
    m_list.SetFocus();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("CSelezZonaDlg::VaiZona"), error);
  }
}

void CSelezZonaDlg::OnOK() {
  // Enter or IDOK only shows this error box; the dialog closes through Insert in replace mode or
  // through Cancel.
  DvMessageBox(MB_ICONERROR, _T("CSelezZonaDlg::OnOK() non dovrebbe essere raggiungibile!"));
}

void CSelezZonaDlg::OnCancel() {
  // In replace mode Cancel returns IDCANCEL; in insert mode it closes through the base OnOK, so
  // the data exchange still stores the settings.
  if (m_replaceMode) {
    CAcUiDialog::OnCancel();
  } else {
    CAcUiDialog::OnOK();
  }
}
