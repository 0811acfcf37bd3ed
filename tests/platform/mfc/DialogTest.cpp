// The headless dialog: built from its template, run on the input stream, with message maps that
// dispatch and data exchange that can keep it open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "afxwin.h"
#include "duvrak/InputStream.h"
#include "fixtures/DialogTests.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using ::testing::Not;

// A list of rows to pick from; OK needs a selection unless told otherwise.
class PickDialog : public CDialog {
 public:
  // nIDTemplate lets a test name a template that does not exist.
  explicit PickDialog(std::vector<std::wstring> rows, UINT nIDTemplate = IDD_PICK)
      : CDialog(nIDTemplate), m_rows(std::move(rows)) {}

  // When false, OK with no selection records -1 instead of failing.
  bool m_requireSelection = true;
  // The item data of the row chosen at OK, which is that row's index in the constructor's vector;
  // -1 when nothing is chosen.
  int m_chosen = -1;
  int m_applyClicks = 0;
  int m_selectionChanges = 0;
  std::function<void(PickDialog&)> m_onInit;

  CListBox m_list;
  CListBox m_plainList;

 protected:
  // DDX_Control attaches the controls in both directions, but the selection is checked only when
  // saving. PrepareCtrl marks the list as the control at fault, and Fail throws, so the dialog
  // stays open with the focus on the list and the assignment below is not reached.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_ROWS, m_list);
    DDX_Control(pDX, IDC_PLAIN_ROWS, m_plainList);
    if (!pDX->m_bSaveAndValidate) return;
    const int selection = m_list.GetCurSel();
    if (selection == LB_ERR && m_requireSelection) {
      AfxMessageBox(L"Nessuna riga scelta.", MB_OK);
      pDX->PrepareCtrl(IDC_ROWS);
      pDX->Fail();
    }
    m_chosen = selection == LB_ERR ? -1 : static_cast<int>(m_list.GetItemData(selection));
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // AddString returns the row's sorted position, and the item data keeps its index in m_rows.
    // With kRows, "beta" lands at position 1 and carries 2.
    for (size_t i = 0; i < m_rows.size(); ++i) m_list.SetItemData(m_list.AddString(m_rows[i].c_str()), i);
    if (m_onInit) m_onInit(*this);
    return TRUE;
  }

  void OnApply() { ++m_applyClicks; }
  void OnRowsChanged() { ++m_selectionChanges; }

  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::wstring> m_rows;
};

// A double click on either list goes to OnOK, which runs the save exchange just as the OK button
// does.
BEGIN_MESSAGE_MAP(PickDialog, CDialog)
  ON_BN_CLICKED(IDC_APPLY, OnApply)
  ON_LBN_SELCHANGE(IDC_ROWS, OnRowsChanged)
  ON_LBN_DBLCLK(IDC_ROWS, OnOK)
  ON_LBN_DBLCLK(IDC_PLAIN_ROWS, OnOK)
END_MESSAGE_MAP()

const std::vector<std::wstring> kRows = {L"zeta", L"Alfa", L"beta"};  // on screen: Alfa, beta, zeta

// "beta" carries item data 2, and picking it sends one LBN_SELCHANGE.
TEST(DialogRun, OkTakesTheSelectedRowsData) {
  ScriptedInput input{L"@select 202 beta", L"@ok"};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_chosen, 2);
  EXPECT_EQ(dialog.m_selectionChanges, 1);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Fine dialogo \"Scelta\": OK"));
}

// The first @ok fails because nothing is selected, and @answer ok dismisses the box. "#2" picks
// the third on-screen row, "zeta", whose data is 0, and @click IDOK names the button by its
// symbol.
TEST(DialogRun, FailedExchangeKeepsTheDialogOpenWithTheFocusOnTheControl) {
  ScriptedInput input{L"@ok", L"@answer ok", L"@show", L"@select 202 #2", L"@click IDOK"};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_chosen, 0);  // "zeta" sorts last
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Nessuna riga scelta."));
  EXPECT_THAT(shown, HasSubstr(L"[202] ListBox (focus), 3 righe, nessuna selezione"));
}

// On-screen row #0 is "Alfa", data 1. The double click ends the dialog through OnOK without any
// @ok.
TEST(DialogRun, DoubleClickReachesTheHandlerOfTheMessageMap) {
  ScriptedInput input{L"@dblclick 202 #0"};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_chosen, 1);  // "Alfa"
}

// The map has a double-click entry for 204, yet the dialog only ends at @cancel, so the double
// click on that list reaches no handler.
TEST(DialogRun, ListWithoutNotifyTellsTheDialogNothing) {
  ScriptedInput input{L"@dblclick 204 uno", L"@cancel"};
  PickDialog dialog(kRows);
  dialog.m_onInit = [](PickDialog& d) { d.m_plainList.AddString(L"uno"); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(DialogRun, ButtonClicksDispatchThroughTheMessageMap) {
  ScriptedInput input{L"@click 203", L"@click 203", L"@cancel"};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_applyClicks, 2);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Fine dialogo \"Scelta\": Annulla"));
}

// Each refused action is written to the transcript and the next one still runs. @answer is refused
// because no box is open, and the failed select sends no LBN_SELCHANGE.
TEST(DialogRun, ActionsNothingTakesAreRefusedAndTheRunGoesOn) {
  ScriptedInput input{L"@click 999", L"@select 202 omega", L"@answer yes", L"@select 201 x", L"@cancel"};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"il dialogo non ha il controllo 999"));
  EXPECT_THAT(shown, HasSubstr(L"l'elenco 202 non ha la riga \"omega\""));
  EXPECT_THAT(shown, HasSubstr(L"\"@answer yes\" non eseguita"));
  EXPECT_THAT(shown, HasSubstr(L"il controllo 201 (Static) non accetta @select"));
  EXPECT_EQ(dialog.m_selectionChanges, 0);
}

// A disabled button takes no click, so OnApply never runs, and the transcript marks the button as
// disabled.
TEST(DialogRun, DisabledControlsRefuseThePerson) {
  ScriptedInput input{L"@click 203", L"@cancel"};
  PickDialog dialog(kRows);
  dialog.m_onInit = [](PickDialog& d) { d.GetDlgItem(IDC_APPLY)->EnableWindow(FALSE); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.m_applyClicks, 0);
  EXPECT_THAT(input.transcript(), HasSubstr(L"[203] Button \"Applica\" (disabilitato)"));
}

// With no input at all, the run cancels and writes the end-of-input marker.
TEST(DialogRun, EndOfInputCancels) {
  ScriptedInput input{};
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_THAT(input.transcript(), HasSubstr(L"fine dell'input"));
}

// In the default mode, a line that is not an "@" action throws StrictInputStop out of DoModal. The
// dialog and its list are left with no window and no window stays active.
TEST(DialogRun, StrictRunStopsOnALineThatIsNoActionAndLeavesNothingAttached) {
  ScriptedInput input{L"LINE"};
  PickDialog dialog(kRows);
  EXPECT_THROW(dialog.DoModal(), duvrak::StrictInputStop);
  EXPECT_EQ(dialog.m_list.GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// In script mode, a plain line presses the default button and is left unread for the caller.
// m_requireSelection is false so that OK can succeed.
TEST(DialogRun, ScriptRunTakesTheDefaultButtonAndLeavesTheLine) {
  ScriptedInput input({L"LINE"}, ScriptedInput::Mode::Script);
  PickDialog dialog(kRows);
  dialog.m_requireSelection = false;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(input.nextLine(), L"LINE");
}

// Here OK fails its exchange because nothing is selected, so the run cancels and still leaves the
// line unread.
TEST(DialogRun, ScriptRunCancelsWhenTheDefaultButtonDoesNotClose) {
  ScriptedInput input({L"LINE"}, ScriptedInput::Mode::Script);
  PickDialog dialog(kRows);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(input.nextLine(), L"LINE");
}

// The first expected block is the dialog as opened, with no selection. The second follows "@select
// 202 zeta", where "*" marks the selected row and "(predefinito)" marks the default button.
TEST(DialogRun, ShowsTheDialogAsOpenedAndOnRequest) {
  ScriptedInput input{L"@select 202 zeta", L"@show", L"@cancel"};
  PickDialog dialog(kRows);
  dialog.m_onInit = [](PickDialog& d) {
    d.SetWindowText(L"Scelta della riga");
    d.SetDlgItemText(IDC_PROMPT, L"Righe:");
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"Dialogo \"Scelta della riga\" (200)\n"
                               L"  [201] Static \"Righe:\"\n"
                               L"  [202] ListBox (focus), 3 righe, nessuna selezione\n"
                               L"    #0 \"Alfa\"\n    #1 \"beta\"\n    #2 \"zeta\"\n"));
  EXPECT_THAT(shown, HasSubstr(L"selezionata #2\n    #0 \"Alfa\"\n    #1 \"beta\"\n    #2 \"zeta\" *\n"));
  EXPECT_THAT(shown, HasSubstr(L"  [1] Button \"OK\" (predefinito)\n  [2] Button \"Annulla\"\n"));
}

// The caption read back is the template's own, because this test never sets it.
TEST(DialogRun, ControlTextsAreReadBack) {
  ScriptedInput input{L"@cancel"};
  PickDialog dialog(kRows);
  CString prompt;
  CString caption;
  dialog.m_onInit = [&](PickDialog& d) {
    d.SetDlgItemText(IDC_PROMPT, L"Righe:");
    d.GetDlgItemText(IDC_PROMPT, prompt);
    d.GetWindowText(caption);
  };
  dialog.DoModal();
  EXPECT_STREQ(prompt, L"Righe:");
  EXPECT_STREQ(caption, L"Scelta");
}

// A dialog that answers a message of its own and one of the window messages.
class MessageDialog : public CDialog {
 public:
  MessageDialog() : CDialog(IDD_PICK) {}
  LRESULT m_answer = 0;
  int m_closes = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // SendMessage returns OnSum's result synchronously: 20 + 22 = 42.
    m_answer = SendMessage(WM_USER + 1, 20, 22);
    // ON_WM_CLOSE routes this to OnClose, which ends the dialog with IDABORT before any action is
    // read.
    SendMessage(WM_CLOSE);
    return TRUE;
  }
  LRESULT OnSum(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
  void OnClose() {
    ++m_closes;
    EndDialog(IDABORT);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MessageDialog, CDialog)
  ON_MESSAGE(WM_USER + 1, OnSum)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(DialogRun, MessagesReachTheirHandlersWithTheirArguments) {
  ScriptedInput input{};
  MessageDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDABORT);  // ended in OnInitDialog: no action is read
  EXPECT_EQ(dialog.m_answer, 42);
  EXPECT_EQ(dialog.m_closes, 1);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"fine dell'input")));
}

// With no template, DoModal returns -1 and nothing reaches the transcript.
TEST(DialogRun, MissingTemplateGivesMinusOne) {
  ScriptedInput input{};
  PickDialog dialog(kRows, IDD_MISSING);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(input.transcript(), L"");
}

// --- The list box ---

struct InsertionCase {
  const char* name;
  bool sorted;
  std::vector<std::wstring> added;
  std::vector<int> indices;  // what each AddString returned
  std::vector<std::wstring> onScreen;
};

class ListBoxInsertion : public ::testing::TestWithParam<InsertionCase> {};

// The sorted flag picks m_list, which sorts, or m_plainList, which appends. In the first case
// "beta" goes to 0, "Alfa" to 0, "gamma" to 2, and "ALFA2" to 1, after "Alfa" ignoring case. An
// equal text goes after its match, so "B" goes to 1.
TEST_P(ListBoxInsertion, PutsRowsInTheirPlace) {
  const InsertionCase& c = GetParam();
  ScriptedInput input{L"@cancel"};
  PickDialog dialog({});
  std::vector<int> indices;
  std::vector<std::wstring> onScreen;
  dialog.m_onInit = [&](PickDialog& d) {
    CListBox& list = c.sorted ? d.m_list : d.m_plainList;
    for (const std::wstring& row : c.added) indices.push_back(list.AddString(row.c_str()));
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      onScreen.emplace_back(text.GetString());
    }
  };
  dialog.DoModal();
  EXPECT_EQ(indices, c.indices);
  EXPECT_EQ(onScreen, c.onScreen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxInsertion,
    ::testing::Values(
        InsertionCase{"SortedWithoutCase", true, {L"beta", L"Alfa", L"gamma", L"ALFA2"}, {0, 0, 2, 1},
                      {L"Alfa", L"ALFA2", L"beta", L"gamma"}},
        InsertionCase{"EqualTextsKeepTheirOrder", true, {L"b", L"B", L"a"}, {0, 1, 0}, {L"a", L"b", L"B"}},
        InsertionCase{"UnsortedAppends", false, {L"beta", L"Alfa"}, {0, 1}, {L"beta", L"Alfa"}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(ListBox, SelectionFollowsItsRowAndEndsWithIt) {
  ScriptedInput input{L"@cancel"};
  PickDialog dialog({});
  std::vector<int> selections;
  dialog.m_onInit = [&](PickDialog& d) {
    CListBox& list = d.m_list;
    selections.push_back(list.GetCurSel());  // none yet
    list.AddString(L"m");
    selections.push_back(list.SetCurSel(0));
    list.AddString(L"a");  // before the selected row
    selections.push_back(list.GetCurSel());
    list.DeleteString(0);
    selections.push_back(list.GetCurSel());
    list.DeleteString(0);  // the selected row goes
    selections.push_back(list.GetCurSel());
    selections.push_back(list.SetCurSel(3));  // out of range
  };
  dialog.DoModal();
  EXPECT_EQ(selections, (std::vector<int>{LB_ERR, 0, 1, 0, LB_ERR, LB_ERR}));
}

// There are 3 rows, so index 3 is out of range. FindStringExact ignores case, so "BETA" finds 1,
// but the partial "bet" does not match. FindString(0, "ZE") searches after row 0 by prefix and
// finds "zeta" at 2.
TEST(ListBox, ItemDataAndSearchesAnswerLbErrOutOfRange) {
  ScriptedInput input{L"@cancel"};
  PickDialog dialog(kRows);
  DWORD_PTR outside = 0;
  int setOutside = 0;
  int exact = 0;
  int prefix = 0;
  int missing = 0;
  dialog.m_onInit = [&](PickDialog& d) {
    outside = d.m_list.GetItemData(3);
    setOutside = d.m_list.SetItemData(-1, 7);
    exact = d.m_list.FindStringExact(-1, L"BETA");
    prefix = d.m_list.FindString(0, L"ZE");
    missing = d.m_list.FindStringExact(-1, L"bet");
  };
  dialog.DoModal();
  EXPECT_EQ(outside, static_cast<DWORD_PTR>(LB_ERR));
  EXPECT_EQ(setOutside, LB_ERR);
  EXPECT_EQ(exact, 1);
  EXPECT_EQ(prefix, 2);
  EXPECT_EQ(missing, LB_ERR);
}

// An unattached CListBox answers LB_ERR instead of failing.
TEST(ListBox, ObjectThatIsNotAttachedAnswersLbErr) {
  CListBox list;
  EXPECT_EQ(list.AddString(L"a"), LB_ERR);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  EXPECT_EQ(list.GetCount(), LB_ERR);
}

}  // namespace
