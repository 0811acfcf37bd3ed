/*
 * Runs the zone information window without blocking the host. ShowZone shows a zone code with its
 * description, system and subsystem from the zone table, ShowMeasures shows its area and
 * perimeter, and AddAttributes lists the tags and values of a block reference's attributes. The
 * lookup goes through an ADO connection that is created and opened on first need and kept open
 * between zones. PostNcDestroy closes it whichever way the window goes, and the destructor
 * destroys a window still there so that this happens. Each fill method does nothing while there is
 * no window.
 */
#include "InfoZonaDialog.h"

#include <tchar.h>

#include <memory>

#include "DvCommandLine.h"
#include "DvDatabase.h"
#include "DvDlgCtrl.h"
#include "ZoneDatabase.h"
#include "ZoneLookup.h"
#include "acedads.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "resource.h"

namespace {

const DvControlResize kResizeRules[] = {
    {IDC_INFO_ZONA_LABEL, 0, 0, 0, 0},
    {IDC_INFO_ZONA, 0, 0, 40, 0},
    {IDC_INFO_AREA_LABEL, 40, 0, 0, 0},
    {IDC_INFO_AREA, 40, 0, 30, 0},
    {IDC_INFO_PERIMETRO_LABEL, 70, 0, 0, 0},
    {IDC_INFO_PERIMETRO, 70, 0, 30, 0},
    {IDC_INFO_DESCRIZIONE_LABEL, 0, 0, 0, 0},
    {IDC_INFO_DESCRIZIONE, 0, 0, 100, 0},
    {IDC_INFO_SISTEMA_LABEL, 0, 0, 0, 0},
    {IDC_INFO_SISTEMA, 0, 0, 100, 0},
    {IDC_INFO_SOTTOSISTEMA_LABEL, 0, 0, 0, 0},
    {IDC_INFO_SOTTOSISTEMA, 0, 0, 100, 0},
    {IDC_INFO_DATI_LABEL, 0, 0, 0, 0},
    {IDC_INFO_ATTRIBUTI, 0, 0, 100, 100},
    {IDOK, 100, 100, 0, 0},
};

// The fields a new zone empties.
const int kZoneFields[] = {IDC_INFO_DESCRIZIONE, IDC_INFO_SISTEMA, IDC_INFO_SOTTOSISTEMA, IDC_INFO_AREA,
                           IDC_INFO_PERIMETRO};

}  // namespace

BEGIN_MESSAGE_MAP(CInfoZonaDlg, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CInfoZonaDlg::CInfoZonaDlg(CWnd* parent) : CAcUiDialog(IDD_INFO_ZONA, parent) {}

CInfoZonaDlg::~CInfoZonaDlg() {
  // A window still there goes first, so that PostNcDestroy closes the database.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

bool CInfoZonaDlg::CreateModeless(CWnd* parent) {
  if (!Create(IDD_INFO_ZONA, parent)) {
    acedAlert(_T("Unable to create CInfoZonaDlg."));
    return false;
  }
  ShowWindow(SW_SHOWNORMAL);
  return true;
}

BOOL CInfoZonaDlg::OnInitDialog() {
  SetDialogName(_T("Zavotrek:InfoZona"));
  CAcUiDialog::OnInitDialog();
  DvSetResizeRules(this, kResizeRules);
  // The bar is attached only if it was made; SetStatus checks for it.
  if (HWND bar = DvDlgStatusBar(this, _T(""), IDC_INFO_STATUS)) m_statusBar.Attach(bar);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Each column starts 12 average character widths wide.
  const int baseUnitX = LOWORD(GetDialogBaseUnits());
  m_list.InsertColumn(0, _T("Attributo"), LVCFMT_LEFT, 12 * baseUnitX);
  m_list.InsertColumn(1, _T("Valore"), LVCFMT_LEFT, 12 * baseUnitX);
  GetColumnSizes(&m_list);
  return TRUE;
}

void CInfoZonaDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INFO_ATTRIBUTI, m_list);
  if (pDX->m_bSaveAndValidate) SaveColumnSizes(&m_list);
}

void CInfoZonaDlg::OnCancel() { OnOK(); }

// Answering TRUE keeps the focus in this window when the host would take it back.
LRESULT CInfoZonaDlg::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

void CInfoZonaDlg::PostNcDestroy() {
  closeDatabase(_T("InfoZona destroy"));
  CAcUiDialog::PostNcDestroy();
}

void CInfoZonaDlg::SetStatus(LPCTSTR text) {
  if (m_statusBar.GetSafeHwnd() != nullptr) m_statusBar.SetText(text, 0, 0);
}

void CInfoZonaDlg::ShowMeasures(double area, double perimeter) {
  if (GetSafeHwnd() == nullptr) return;
  DvSetDlgItemReal(m_hWnd, IDC_INFO_AREA, area);
  DvSetDlgItemReal(m_hWnd, IDC_INFO_PERIMETRO, perimeter);
}

bool CInfoZonaDlg::openDatabase() {
  if (m_connection == nullptr) {
    // Made once per dialog; a failure to create it is thrown as a _com_error, which ShowZone
    // catches.
    const HRESULT created = m_connection.CreateInstance(_T("ADODB.Connection"), nullptr, CLSCTX_ALL);
    if (FAILED(created)) _com_issue_error(created);
  }
  // An open connection is reused, so the database is opened once for many zones.
  if (m_connection->State != adStateClosed) return true;
  return OpenZoneDatabase(m_connection);
}

void CInfoZonaDlg::closeDatabase(LPCTSTR caption) {
  // There is nothing to close when no zone was ever looked up. A failing Close is shown in a box
  // under the caller's caption rather than thrown out of window destruction.
  if (m_connection == nullptr) return;
  try {
    if (m_connection->State != adStateClosed) m_connection->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(caption, error);
  }
}

void CInfoZonaDlg::ShowZone(LPCTSTR tableName, LPCTSTR zoneCode) {
  if (GetSafeHwnd() == nullptr) return;
  SetDlgItemText(IDC_INFO_ZONA, zoneCode);
  // The old zone's fields and attribute rows are cleared before the lookup, so a missing record or
  // a failed lookup leaves only the new code shown; attributes are therefore added after ShowZone.
  for (const int field : kZoneFields) SetDlgItemText(field, _T(""));
  m_list.DeleteAllItems();
  try {
    if (!openDatabase()) return;
    const _RecordsetPtr found = LookupZoneRecord(m_connection, tableName, zoneCode);
    // A code the table lacks leaves the fields empty.
    if (!found->EndOfFile) {
      CString description, system, subsystem;
      DvGetFieldString(found, _T("Descrizione"), description);
      DvGetFieldString(found, _T("Sistema"), system);
      DvGetFieldString(found, _T("SottoSistema"), subsystem);
      SetDlgItemText(IDC_INFO_DESCRIZIONE, description);
      SetDlgItemText(IDC_INFO_SISTEMA, system);
      SetDlgItemText(IDC_INFO_SOTTOSISTEMA, subsystem);
    }
    found->Close();
  } catch (const _com_error& error) {
    DvComErrorBox(_T("InfoZona"), error);
  }
}

void CInfoZonaDlg::AddAttributes(const AcDbBlockReference* reference) {
  if (GetSafeHwnd() == nullptr) return;
  const std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  if (!attributes) return;
  int number = 0;
  // number counts every attribute, including those that fail to open, and becomes both the insert
  // position and the item data of the row.
  for (attributes->start(); !attributes->done(); attributes->step(), ++number) {
    AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
    if (attribute.openStatus() != Acad::eOk) {
      DvPrintErrorEs(attribute.openStatus(), _T("couldn't open attribute"));
      continue;
    }
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, number, attribute->tagConst(), 0, 0, 0, number);
    if (row >= 0) m_list.SetItemText(row, 1, attribute->textStringConst());
  }
  // New rows are re-sorted when the person has chosen a sort column.
  if (m_list.GetSortColumn() >= 0) m_list.Sort();
}
