/*
 * Turns the symbol-table picker into a layer picker whose list rows are drawn here. GetTable opens
 * the layer table, GetCurrentName gives the current layer's name, and the button makes a layer
 * from the typed name once acdbSNValid accepts it. SetSubItems sets no text; OnDrawItem paints
 * each row from the layer record whose id is kept in the row's item data: name, On or Off, a
 * colour swatch with the colour's name when the column is wide enough, and the linetype name, each
 * placed by the column widths.
 */
#include <tchar.h>

#include "DvCommandLine.h"
#include "DvDlgSymTb.h"
#include "DvLayers.h"
#include "DvMessageBox.h"
#include "DvSymbolTables.h"
#include "acdbutil.h"
#include "adscodes.h"
#include "afxdc_.h"
#include "dbcolor.h"
#include "resource.h"

namespace {

// One line, centred vertically, '&' drawn as it is, and an ellipsis when the text does not fit.
const UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
// Columns at most this wide get no colour swatch.
const int kNarrowestSwatchColumn = 8;

COLORREF fillColorOf(const AcCmColor& color) {
  // A true colour gives its own red, green and blue; any other colour is looked up by its index
  // through acedGetRGB.
  if (color.isByColor()) return RGB(color.red(), color.green(), color.blue());
  return static_cast<COLORREF>(acedGetRGB(color.colorIndex()));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgLayer, CDlgSymTb)
  ON_WM_DRAWITEM()
  ON_BN_CLICKED(IDC_SYMTB_BUTTON, OnNew)
END_MESSAGE_MAP()

CDlgLayer::CDlgLayer(LPCTSTR name, int multiple, CWnd* parent) : CDlgSymTb(IDD_DLG_LAYER, name, multiple, parent) {}

CDlgLayer::~CDlgLayer() = default;

Acad::ErrorStatus CDlgLayer::GetTable(AcDbSymbolTable*& table, AcDb::OpenMode mode) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  AcDbLayerTable* layers = nullptr;
  const Acad::ErrorStatus es = database->getLayerTable(layers, mode);
  table = layers;
  return es;
}

int CDlgLayer::GetCurrentName(CString& name) {
  AcDbDatabase* database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  return DvGetLayerName(database->clayer(), name);
}

void CDlgLayer::InsertColumns(LVCOLUMN& column, int baseUnit) {
  AddColumn(column, 0, _T("Nome"), LVCFMT_LEFT, 18 * baseUnit);
  AddColumn(column, 1, _T("Stato"), LVCFMT_CENTER, 6 * baseUnit);
  AddColumn(column, 2, _T("Colore"), LVCFMT_CENTER, 6 * baseUnit);
  AddColumn(column, 3, _T("Tipo di linea"), LVCFMT_LEFT, 9 * baseUnit);
}

// Left empty: OnDrawItem draws every column of a row from the layer record.
void CDlgLayer::SetSubItems(LVITEM&, AcDbSymbolTableRecord*) {}

BOOL CDlgLayer::OnInitDialog() {
  SetDialogName(_T("Zavotrek:DlgLayer"));
  CDlgSymTb::OnInitDialog();
  return TRUE;
}

void CDlgLayer::DoDataExchange(CDataExchange* pDX) {
  CDlgSymTb::DoDataExchange(pDX);
  CheckNameInTable(pDX, DvHasLayer, _T("Layer non presente!"));
}

void CDlgLayer::OnNew() {
  // Only the reading is unchecked: the refilled list selects the name's row as the picker's mode does.
  if (!ReadDataUnchecked()) return;
  if (acdbSNValid(m_name, 0) != RTNORM) {
    DvMessageBox(MB_ICONWARNING, _T("Nome non valido!"));
    return;
  }
  // A failing DvMkLayer only beeps; m_name keeps the typed text for another try.
  if (DvMkLayer(m_name) != Acad::eOk) {
    MessageBeep(MB_ICONERROR);
    return;
  }
  // The list is refilled so the new layer is listed.
  FillList();
}

void CDlgLayer::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT draw) {
  // Other controls, and a paint with no item (itemID -1), go to the base class's drawing.
  if (nIDCtl != IDC_SYMTB_LIST || draw == nullptr || draw->itemID == static_cast<UINT>(-1)) {
    CAcUiDialog::OnDrawItem(nIDCtl, draw);
    return;
  }
  CDC* dc = CDC::FromHandle(draw->hDC);
  if (dc == nullptr) return;
  const int row = static_cast<int>(draw->itemID);
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  COLORREF oldText = 0;
  COLORREF oldBack = 0;
  // Selected rows use the system highlight colours; the old text and background colours are kept
  // so they can be restored at the end.
  if (selected) {
    oldText = dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&draw->rcItem, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    dc->FillSolidRect(&draw->rcItem, GetSysColor(COLOR_WINDOW));
  }

  AcDbObjectId layerId;
  // The row's item data holds the layer's id as an integer id, turned back into an object id here.
  layerId.setFromOldId(static_cast<Adesk::IntDbId>(draw->itemData));
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(layer, layerId, AcDb::kForRead);
  // A layer that cannot be opened leaves the row with its background only.
  if (es != Acad::eOk) {
    DvPrintErrorEs(es, _T("acdbOpenObject() failed"));
  } else {
    const ACHAR* name = nullptr;
    layer->getName(name);
    RECT cell{};
    m_list.GetItemRect(row, &cell, LVIR_LABEL);
    dc->DrawText(name, -1, &cell, kCellText);

    // After the name cell, taken from the label rectangle, each cell is placed from the row's left
    // by the widths of the columns before it; the colour and linetype cells start 2 pixels past
    // the previous right edge.
    cell.left = draw->rcItem.left + m_list.GetColumnWidth(0);
    cell.right = cell.left + m_list.GetColumnWidth(1);
    dc->DrawText(layer->isOff() ? _T("Off") : _T("On"), -1, &cell, kCellText | DT_CENTER);

    const int colorWidth = m_list.GetColumnWidth(2);
    cell.left = cell.right + 2;
    cell.right = cell.left + colorWidth;
    if (colorWidth > kNarrowestSwatchColumn) {
      const int height = draw->rcItem.bottom - draw->rcItem.top;
      // When the column is wider than the row is tall, the swatch is a square and the colour name
      // follows it; otherwise the swatch fills the column less 4 pixels. With rows 16 high, a
      // 60-wide column gets a 12 by 12 square and the name starting 16 pixels in.
      const bool named = colorWidth > height;
      const AcCmColor color = layer->color();
      CBrush swatch(fillColorOf(color));
      CBrush* oldBrush = dc->SelectObject(&swatch);
      dc->Rectangle(cell.left, draw->rcItem.top + 2, named ? cell.left + height - 4 : cell.right - 4,
                    draw->rcItem.bottom - 2);
      // The old brush is selected back before the local brush is destroyed at the end of the
      // scope.
      dc->SelectObject(oldBrush);
      if (named) {
        RECT nameCell = cell;
        nameCell.left = cell.left + height;
        dc->DrawText(color.colorNameForDisplay(), -1, &nameCell, kCellText);
      }
    }

    CString linetype;
    DvGetLinetypeName(layer->linetypeObjectId(), linetype);
    cell.left = cell.right + 2;
    cell.right = cell.left + m_list.GetColumnWidth(3);
    dc->DrawText(linetype, -1, &cell, kCellText);
    // The layer is closed after its last use, on the path where it was opened.
    layer->close();
  }

  if (selected) {
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
  // The focus rectangle is drawn only while the list itself has the keyboard focus.
  if ((draw->itemState & ODS_FOCUS) != 0 && ::GetFocus() == m_list.GetSafeHwnd()) dc->DrawFocusRect(&draw->rcItem);
}
