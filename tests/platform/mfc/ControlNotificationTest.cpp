// The controls tell their dialog what happens to them in the order Windows does, whether the
// person acts ("@" actions) or the dialog's code changes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "afxcmn.h"
#include "afxwin.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::ElementsAreArray;

// Unlisted codes come out as their decimal value, so an unexpected notification still shows up
// readably when the log comparison fails.
std::wstring codeName(UINT code) {
  switch (code) {
    case BN_CLICKED: return L"BN_CLICKED";
    case EN_UPDATE: return L"EN_UPDATE";
    case EN_CHANGE: return L"EN_CHANGE";
    case CBN_DROPDOWN: return L"CBN_DROPDOWN";
    case CBN_SELCHANGE: return L"CBN_SELCHANGE";
    case CBN_SELENDOK: return L"CBN_SELENDOK";
    case CBN_CLOSEUP: return L"CBN_CLOSEUP";
    case LVN_ITEMCHANGING: return L"LVN_ITEMCHANGING";
    case LVN_ITEMCHANGED: return L"LVN_ITEMCHANGED";
    case LVN_COLUMNCLICK: return L"LVN_COLUMNCLICK";
    case NM_CLICK: return L"NM_CLICK";
    case NM_DBLCLK: return L"NM_DBLCLK";
    default: return std::to_wstring(code);
  }
}

// Every control notification it gets, in order, after its initialisation.
class ControlsDialog : public CDialog {
 public:
  ControlsDialog() : CDialog(IDD_CONTROLS) {}

  // Command entries read "<code> <control id>", for example "EN_CHANGE 301". Notify entries read
  // "<code> <item>.<subitem>", for example "LVN_COLUMNCLICK -1.1".
  std::vector<std::wstring> m_log;
  std::function<void(ControlsDialog&)> m_program;  // the dialog's own changes, once it is shown
  // Counted by the message map's ON_NOTIFY entry, separately from m_log.
  int m_columnClicks = 0;
  CListCtrl m_table;
  CComboBox m_kind;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TABLE, m_table);
    DDX_Control(pDX, IDC_KIND, m_kind);
  }

  // The setup fills both controls and selects row 0, and only then clears the log and turns
  // logging on, so notifications caused by the setup never reach m_log. m_program runs after that,
  // so notifications caused by its changes are logged.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_kind.AddString(L"Alfa");
    m_kind.AddString(L"Beta");
    m_table.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    m_table.InsertColumn(1, L"Valore", LVCFMT_LEFT, 60);
    const wchar_t* rows[][2] = {{L"alfa", L"1"}, {L"beta", L"2"}, {L"Gamma", L"3"}};
    for (int row = 0; row < 3; ++row) {
      m_table.InsertItem(row, rows[row][0]);
      m_table.SetItemText(row, 1, rows[row][1]);
    }
    // Row 0 starts selected and focused. That is why selecting any other row, whether by an action
    // or by the program, first logs LVN_ITEMCHANGING/LVN_ITEMCHANGED on 0.0 before the new row.
    m_table.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_log.clear();
    m_logging = true;
    if (m_program) m_program(*this);
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Commands from menus and accelerators arrive with lParam 0, so only control notifications are
    // kept. HIWORD is the notification code and LOWORD the control id.
    if (m_logging && lParam != 0) m_log.push_back(codeName(HIWORD(wParam)) + L" " + std::to_wstring(LOWORD(wParam)));
    // The base class still handles IDOK and IDCANCEL, which is how @cancel ends the dialog.
    return CDialog::OnCommand(wParam, lParam);
  }

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (m_logging)
      m_log.push_back(codeName(notice->hdr.code) + L" " + std::to_wstring(notice->iItem) + L"." +
                      std::to_wstring(notice->iSubItem));
    // The base call dispatches through the message map, so OnColumnClick receives LVN_COLUMNCLICK
    // after it has been logged.
    return CDialog::OnNotify(wParam, lParam, pResult);
  }

  void OnColumnClick(NMHDR*, LRESULT* pResult) {
    ++m_columnClicks;
    *pResult = 0;
  }

  DECLARE_MESSAGE_MAP()

 private:
  // Stays false until OnInitDialog has finished its own setup.
  bool m_logging = false;
};

BEGIN_MESSAGE_MAP(ControlsDialog, CDialog)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_TABLE, OnColumnClick)
END_MESSAGE_MAP()

struct NotificationCase {
  const char* name;
  std::vector<std::wstring> actions;  // before the closing @cancel
  // Optional; runs inside OnInitDialog after logging has started.
  std::function<void(ControlsDialog&)> program;
  // m_log must equal this exactly, in order.
  std::vector<std::wstring> expected;
};

class ControlNotifications : public ::testing::TestWithParam<NotificationCase> {};

// Every case ends with @cancel. When the comparison fails, the transcript is printed next to it.
TEST_P(ControlNotifications, ArriveInWindowsOrder) {
  const NotificationCase& c = GetParam();
  std::vector<std::wstring> lines = c.actions;
  lines.push_back(L"@cancel");
  ScriptedInput input(lines);
  ControlsDialog dialog;
  dialog.m_program = c.program;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(dialog.m_log, ElementsAreArray(c.expected)) << ::testing::PrintToString(input.transcript());
}

// "@set 301 ab" types one character at a time, so each of the two characters gives EN_UPDATE then
// EN_CHANGE, four entries in all. CheckDlgButton and SetCurSel from code send nothing, while
// SetDlgItemText and SetItemState do. A header click has item -1 and the clicked column as
// subitem, so "Valore" gives -1.1.
const NotificationCase kNotificationCases[] = {
    {"TypingOneKeyAtATime",
     {L"@set 301 ab"},
     nullptr,
     {L"EN_UPDATE 301", L"EN_CHANGE 301", L"EN_UPDATE 301", L"EN_CHANGE 301"}},
    {"ProgramSettingAFieldsText",
     {},
     [](ControlsDialog& d) { d.SetDlgItemText(IDC_NAME, L"x"); },
     {L"EN_UPDATE 301", L"EN_CHANGE 301"}},
    {"ClickingACheckBox", {L"@check 302 1"}, nullptr, {L"BN_CLICKED 302"}},
    {"CheckingWhatIsCheckedClicksNothing", {L"@check 302 0"}, nullptr, {}},
    {"ProgramCheckingABoxTellsNobody", {}, [](ControlsDialog& d) { d.CheckDlgButton(IDC_SAVE, BST_CHECKED); }, {}},
    {"ChoosingAComboRow",
     {L"@select 305 Beta"},
     nullptr,
     {L"CBN_DROPDOWN 305", L"CBN_SELCHANGE 305", L"CBN_SELENDOK 305", L"CBN_CLOSEUP 305"}},
    {"ProgramSelectingAComboRowTellsNobody", {}, [](ControlsDialog& d) { d.m_kind.SetCurSel(1); }, {}},
    {"ClickingAnotherListRow",
     {L"@select 306 #1"},
     nullptr,
     {L"LVN_ITEMCHANGING 0.0", L"LVN_ITEMCHANGED 0.0", L"LVN_ITEMCHANGING 1.0", L"LVN_ITEMCHANGED 1.0",
      L"NM_CLICK 1.0"}},
    {"DoubleClickingAListRowByItsText",
     {L"@dblclick 306 GAMMA"},
     nullptr,
     {L"LVN_ITEMCHANGING 0.0", L"LVN_ITEMCHANGED 0.0", L"LVN_ITEMCHANGING 2.0", L"LVN_ITEMCHANGED 2.0", L"NM_CLICK 2.0",
      L"NM_DBLCLK 2.0"}},
    {"ProgramSelectingInASingleSelectionList",
     {},
     [](ControlsDialog& d) { d.m_table.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); },
     {L"LVN_ITEMCHANGING 0.0", L"LVN_ITEMCHANGED 0.0", L"LVN_ITEMCHANGING 1.0", L"LVN_ITEMCHANGED 1.0"}},
    {"ClickingAColumnHeader", {L"@header 306 Valore"}, nullptr, {L"LVN_COLUMNCLICK -1.1"}},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Controls, ControlNotifications, ::testing::ValuesIn(kNotificationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// @click 304 checks "Due" and leaves 303 unchecked. @header 306 #0 reaches OnColumnClick once
// through the message map, and the @show that follows prints the resulting state.
TEST(ControlState, ActionsChangeWhatTheDialogReadsAndShows) {
  ScriptedInput input{L"@set 301 Zona A", L"@click 304", L"@select 305 #0", L"@header 306 #0", L"@show", L"@cancel"};
  ControlsDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, ::testing::HasSubstr(L"[301] Edit \"Zona A\""));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"[303] Button \"Uno\" [ ]"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"[304] Button \"Due\" [x]"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"[305] ComboBox \"Alfa\" (focus), 2 righe, selezionata #0"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"colonne: \"Nome\" (80), \"Valore\" (60)"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"#0 \"alfa\" | \"1\" [selezionata, focus]"));
  EXPECT_EQ(dialog.m_columnClicks, 1);  // the map's ON_NOTIFY entry got it
}

// Each action is refused with a transcript message and sends nothing, so m_log stays empty: a
// check on an edit, a combo row that does not exist, typing into a combo, and an id the dialog
// does not have.
TEST(ControlState, ActionsOnControlsThatCannotTakeThemAreRefused) {
  ScriptedInput input{L"@check 301 1", L"@select 305 Delta", L"@set 305 Delta", L"@click 999", L"@cancel"};
  ControlsDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.m_log.empty());
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, ::testing::HasSubstr(L"\"@check 301 1\" non eseguita"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"non ha la riga \"Delta\""));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"non si scrive: usare @select"));
  EXPECT_THAT(shown, ::testing::HasSubstr(L"il dialogo non ha il controllo 999"));
}

}  // namespace
