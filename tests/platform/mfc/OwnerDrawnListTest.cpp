// Owner-drawn list views: the parent draws each shown row on a recording device context
// (WM_DRAWITEM), and @show lists the rows by the drawing calls they got.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedInput.h"
#include "afxcmn.h"
#include "afxwin.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::test::ScriptedInput;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One row's data: the name shown in column 0, the state shown as On or Off, and the swatch colour.
struct Layer {
  const wchar_t* name;
  bool on;
  COLORREF color;
};

// Draws its rows the way the module's layer picker does: highlight, name, state, colour swatch.
class LayerListDialog : public CDialog {
 public:
  // Row i's item data is i, and OnDrawItem uses it to index m_layers.
  explicit LayerListDialog(std::vector<Layer> layers) : CDialog(IDD_DRAWN), m_layers(std::move(layers)) {}

  CListCtrl m_list;
  // The itemID of each draw in the order received, across every paint.
  std::vector<UINT> m_drawnRows;
  // Copies of every DRAWITEMSTRUCT received, kept for the test after the dialog has closed.
  std::vector<DRAWITEMSTRUCT> m_received;
  // The device context handle of the last row drawn, kept so a test can try it after the drawing
  // call has ended.
  HDC m_lastContext = nullptr;

 protected:
  BOOL OnInitDialog() override {
    // Base initialisation runs first; only then is the control subclassed and filled.
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_DRAWN, this);
    m_list.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, L"Stato", LVCFMT_CENTER, 30);
    m_list.InsertColumn(2, L"Colore", LVCFMT_LEFT, 40);
    for (size_t i = 0; i < m_layers.size(); ++i) {
      m_list.InsertItem(static_cast<int>(i), m_layers[i].name);
      // The data stays with the row, so the layer drawn does not depend on the row's current
      // position.
      m_list.SetItemData(static_cast<int>(i), i);
    }
    // Row 1 is selected and focused, so it is drawn with ODS_SELECTED | ODS_FOCUS and the focus
    // rectangle.
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
  }

  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT draw) {
    // Draw requests for other controls go to the base class.
    if (nIDCtl != IDC_DRAWN) return CDialog::OnDrawItem(nIDCtl, draw);
    // Recorded before the handle is resolved, so the records hold every call even when no CDC is
    // found.
    m_received.push_back(*draw);
    m_drawnRows.push_back(draw->itemID);
    m_lastContext = draw->hDC;
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (dc == nullptr) return;
    const Layer& layer = m_layers[draw->itemData];
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    COLORREF oldText = 0;
    COLORREF oldBack = 0;
    // Selected rows switch text and background to the highlight colours and keep the old ones to
    // put back after drawing; the transcript shows the highlight as RGB(0,120,215).
    if (selected) {
      oldText = dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
      oldBack = dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
      dc->FillSolidRect(&draw->rcItem, GetSysColor(COLOR_HIGHLIGHT));
    } else {
      dc->FillSolidRect(&draw->rcItem, GetSysColor(COLOR_WINDOW));
    }
    RECT cell = draw->rcItem;
    // Column 0 runs from the row's left edge for its width of 80; for row 0 at [0,20,150,36] that
    // gives [0,20,80,36].
    cell.right = cell.left + m_list.GetColumnWidth(0);
    dc->DrawText(CString(layer.name), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    cell.left = cell.right;
    // Column 1 starts where column 0 ended and spans 30, giving [80,20,110,36].
    cell.right = cell.left + m_list.GetColumnWidth(1);
    dc->DrawText(layer.on ? L"On" : L"Off", -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    CBrush swatch(layer.color);
    CBrush* oldBrush = dc->SelectObject(&swatch);
    // The swatch is 10 wide, 2 past column 1's right edge and 2 inside the row's top and bottom;
    // for row 0 that is [112,22,122,34].
    dc->Rectangle(cell.right + 2, draw->rcItem.top + 2, cell.right + 12, draw->rcItem.bottom - 2);
    // The previous brush goes back before the swatch brush is destroyed at the end of the call.
    dc->SelectObject(oldBrush);
    if (selected) {
      dc->SetTextColor(oldText);
      dc->SetBkColor(oldBack);
    }
    // Drawn last, after the colours are restored, which matches the "fuoco" line ending the
    // expected row.
    if (draw->itemState & ODS_FOCUS) dc->DrawFocusRect(&draw->rcItem);
  }

  DECLARE_MESSAGE_MAP()

 private:
  std::vector<Layer> m_layers;
};

BEGIN_MESSAGE_MAP(LayerListDialog, CDialog)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

const std::vector<Layer> kTwoLayers = {{L"0", true, RGB(255, 255, 255)}, {L"Muri", false, RGB(255, 0, 0)}};

// Rows are 16 high from y = 20 and 150 wide (80 + 30 + 40). Each row is shown by its column texts,
// then each drawing call with its rectangle and colours.
TEST(OwnerDrawnList, ShowListsEachRowAsItWasDrawn) {
  ScriptedInput input{L"@show", L"@cancel"};
  LayerListDialog dialog(kTwoLayers);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"#0 \"0\" | \"\" | \"\"\n"
                               L"      riempie [0,20,150,36] RGB(255,255,255)\n"
                               L"      testo \"0\" [0,20,80,36] al centro in altezza con ellissi RGB(0,0,0) su "
                               L"RGB(255,255,255)\n"
                               L"      testo \"On\" [80,20,110,36] centrato al centro in altezza RGB(0,0,0) su "
                               L"RGB(255,255,255)\n"
                               L"      rettangolo [112,22,122,34] pieno di RGB(255,255,255)\n"))
      << shown;
  // The selected row: highlight colours while it is drawn, the fill through the background colour,
  // then the focus rectangle with the colours given back.
  EXPECT_THAT(shown, HasSubstr(L"#1 \"Muri\" | \"\" | \"\" [selezionata, focus]\n"
                               L"      riempie [0,36,150,52] RGB(0,120,215)\n"
                               L"      testo \"Muri\" [0,36,80,52] al centro in altezza con ellissi "
                               L"RGB(255,255,255) su RGB(0,120,215)\n"
                               L"      testo \"Off\" [80,36,110,52] centrato al centro in altezza "
                               L"RGB(255,255,255) su RGB(0,120,215)\n"
                               L"      rettangolo [112,38,122,50] pieno di RGB(255,0,0)\n"
                               L"      fuoco [0,36,150,52]\n"))
      << shown;
}

TEST(OwnerDrawnList, DrawItemCarriesTheRowsStateDataAndBounds) {
  ScriptedInput input{L"@show", L"@cancel"};
  LayerListDialog dialog(kTwoLayers);
  dialog.DoModal();
  // Index 3 is row 1 in the paint for @show.
  ASSERT_EQ(dialog.m_received.size(), 4u);  // drawn when the dialog opens, then for @show
  const DRAWITEMSTRUCT& second = dialog.m_received[3];
  EXPECT_EQ(second.CtlType, static_cast<UINT>(ODT_LISTVIEW));
  EXPECT_EQ(second.CtlID, static_cast<UINT>(IDC_DRAWN));
  EXPECT_EQ(second.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(second.itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(second.itemData, 1u);
  // Rows lie edge to edge: row 1 starts where row 0 ends.
  EXPECT_EQ(second.rcItem.top, dialog.m_received[2].rcItem.bottom);
  EXPECT_EQ(second.rcItem.right, 150);  // the columns' widths together
  EXPECT_EQ(dialog.m_received[2].itemState, 0u);
  EXPECT_NE(second.hDC, dialog.m_received[2].hDC);  // a context per row
}

TEST(OwnerDrawnList, OnlyTheShownRowsAreDrawnAndEachShowDrawsThemAgain) {
  std::vector<Layer> many;
  for (int i = 0; i < 30; ++i) many.push_back({L"L", true, RGB(0, 0, 0)});
  ScriptedInput input{L"@show", L"@show", L"@cancel"};
  LayerListDialog dialog(many);
  dialog.DoModal();
  // Three paints (the dialog opening, then each @show), each of the rows from the top that fit.
  const std::vector<UINT>& rows = dialog.m_drawnRows;
  // Every paint draws the same rows, 0 to perPage-1, so the list is that run three times; with 8
  // per page, 24 entries go 0…7 three times over.
  ASSERT_EQ(rows.size() % 3, 0u);
  const size_t perPage = rows.size() / 3;
  ASSERT_GT(perPage, 0u);
  EXPECT_LT(perPage, 30u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], i % perPage) << i;
}

TEST(DeviceContext, AContextOutlivedByItsHandleRefusesEveryCall) {
  ScriptedInput input{L"@show", L"@cancel"};
  LayerListDialog dialog(kTwoLayers);
  dialog.DoModal();
  ASSERT_NE(dialog.m_lastContext, nullptr);
  // Once the drawing call is over, its context handle maps to no CDC, and a null handle maps to
  // none either.
  EXPECT_EQ(CDC::FromHandle(dialog.m_lastContext), nullptr);
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
  CDC stale;
  // A CDC carrying the ended handle fails each call: CLR_INVALID, 0 and FALSE.
  stale.m_hDC = dialog.m_lastContext;
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(stale.SetTextColor(RGB(1, 2, 3)), static_cast<COLORREF>(CLR_INVALID));
  EXPECT_EQ(stale.DrawText(L"x", -1, &rect, 0), 0);
  EXPECT_FALSE(stale.Rectangle(&rect));
}

TEST(DeviceContext, ColorsAndTheSystemScheme) {
  // RGB puts red in the low byte: (1,2,3) packs to 0x030201.
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetRValue(RGB(10, 20, 30)), 10);
  EXPECT_EQ(GetGValue(RGB(10, 20, 30)), 20);
  EXPECT_EQ(GetBValue(RGB(10, 20, 30)), 30);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(255, 255, 255));
  // An unknown colour index gives 0.
  EXPECT_EQ(GetSysColor(9999), 0u);
  CBrush brush;
  // A brush not yet created reports CLR_INVALID as its colour.
  EXPECT_EQ(brush.GetColor(), static_cast<COLORREF>(CLR_INVALID));
  EXPECT_TRUE(brush.CreateSolidBrush(RGB(0, 255, 0)));
  // The second create fails and the brush keeps green.
  EXPECT_FALSE(brush.CreateSolidBrush(RGB(0, 0, 255)));  // made once
  EXPECT_EQ(brush.GetColor(), RGB(0, 255, 0));
}

}  // namespace
