// The dialog controls of the Dv library: the value checks with their exact messages, reals and
// check boxes, the name filter and the filtered edit as a person types into them, the sortable
// list's header clicks, the folder chooser, the colour combo box and the status bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DialogTestTemplates.h"
#include "DvDlgCtrl.h"
#include "DvFilteredEdit.h"
#include "DvSelectFolder.h"
#include "DvSortableListCtrl.h"
#include "GlobVar.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "WorkingDrawing.h"
#include "acui.h"
#include "adscodes.h"
#include "duvrak/BeepLog.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::DialogTestTemplates;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;
using ::testing::Not;

// The ids of the test dialog (tests/platform/mfc/fixtures/DialogTests.h).
constexpr UINT kControlsDialog = 300;
// Ids of the test dialog's controls: an edit (301), a check box (302), a list view (306), a second
// edit (307) and a colour combo box (309), as the transcripts show them.
constexpr int kName = 301;
constexpr int kSave = 302;
constexpr int kTable = 306;
constexpr int kCount = 307;
constexpr int kColor = 309;

// The test dialog on the host's dialog base, running the test's code once initialised.
class TestDialog : public CAcUiDialog {
 public:
  // The function is kept and run from OnInitDialog, once the controls exist.
  explicit TestDialog(std::function<void(TestDialog&)> onInit)
      : CAcUiDialog(kControlsDialog), m_onInit(std::move(onInit)) {}

  // Counts the column-click notifications that reach the dialog; run copies the count out after
  // DoModal.
  int m_columnClicks = 0;

 protected:
  // The base class is initialised first, and only then is the test's code run on the ready dialog.
  BOOL OnInitDialog() override {
    CAcUiDialog::OnInitDialog();
    if (m_onInit) m_onInit(*this);
    return FALSE;  // the focus stays where the test's code put it
  }
  void OnColumnClick(NMHDR*, LRESULT*) { ++m_columnClicks; }

  DECLARE_MESSAGE_MAP()

 private:
  std::function<void(TestDialog&)> m_onInit;
};

// Sends column clicks from the list (306) to OnColumnClick, so a test can check that the parent
// still receives them after the list has sorted.
BEGIN_MESSAGE_MAP(TestDialog, CAcUiDialog)
  ON_NOTIFY(LVN_COLUMNCLICK, kTable, OnColumnClick)
END_MESSAGE_MAP()

class DvDlgCtrlTest : public duvrak::test::WorkingDrawing {
 protected:
  // The block, the layer and the file are what the BlockThere, LayerThere and FileThere cases
  // find.
  DvDlgCtrlTest() {
    addBlock(L"Albero");
    addLayer(L"Zone");
    prefix_.writeFile("drive_c/Dati/pianta.dwg", "x");
  }

  // Runs the dialog over the lines (then Esc), with the test's code at initialisation.
  std::wstring run(std::vector<std::wstring> lines, const std::function<void(TestDialog&)>& onInit,
                   int* columnClicks = nullptr) {
    // A final cancel is always added, so the modal loop ends once the scripted lines are used up.
    lines.push_back(L"@cancel");
    ScriptedInput input(std::move(lines));
    TestDialog dialog(onInit);
    dialog.DoModal();
    // Copied out before the dialog goes out of scope.
    if (columnClicks != nullptr) *columnClicks = dialog.m_columnClicks;
    return input.transcript();
  }

  duvrak::test::TempPrefix prefix_;
  DialogTestTemplates templates_;
};

// --- DvDlgCtrlValue ---

struct ValueCase {
  const char* name;
  int kind;
  int flags;
  std::wstring text;
  // The transcript has to contain this text as a warning whenever the check fails.
  std::wstring message;  // empty: the text is valid
};

class DvDlgCtrlValueCases : public DvDlgCtrlTest, public ::testing::WithParamInterface<ValueCase> {};

// The focus is first put on 307, so the test can see whether DvDlgCtrlValue moves it. A valid text
// gives 1, no message box, and the focus stays on 307. An invalid text gives 0 and a warning with
// the case's message, which the scripted ok closes, and the focus goes back to 301.
TEST_P(DvDlgCtrlValueCases, ChecksInOrderAndTellsTheFirstProblem) {
  const ValueCase& c = GetParam();
  const bool valid = c.message.empty();
  int result = -1;
  std::vector<std::wstring> lines;
  if (!valid) lines.push_back(L"@answer ok");
  lines.push_back(L"@show");
  const std::wstring shown = run(lines, [&](TestDialog& d) {
    d.SetDlgItemText(kName, c.text.c_str());
    d.GetDlgItem(kCount)->SetFocus();
    result = DvDlgCtrlValue(d.GetSafeHwnd(), kName, c.kind, c.flags, 1, 1);
  });
  EXPECT_EQ(result, valid ? 1 : 0);
  if (valid) {
    EXPECT_THAT(shown, Not(HasSubstr(L"--- Zavotrek")));
    EXPECT_THAT(shown, HasSubstr(L"[307] Edit \"\" (focus)"));
  } else {
    EXPECT_THAT(shown, HasSubstr(L"--- Zavotrek [avviso] ---\n" + c.message + L"\n"));
    EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"" + c.text + L"\" (focus)"));
  }
}

// The flags mean something per kind: for text, 1 refuses the empty text and 2 refuses blanks; for
// numbers, 2 refuses zero and 4 refuses negatives, while zero passes 4; for files, blocks and
// layers, 1 refuses an empty value and 2 requires the item to exist. A bad number fails even with
// no flags, and <nessuno> counts as empty for files and blocks but is plain text for DvValueText.
const ValueCase kValueCases[] = {
    {"TextEmpty", DvValueText, 1 | 2, L"", L"Non può essere vuoto!"},
    {"TextWithABlank", DvValueText, 1 | 2, L"a b", L"Non può contenere spazi!"},
    {"TextNoneIsAText", DvValueText, 1 | 2, L"<nessuno>", L""},
    {"TextEmptyWithoutFlags", DvValueText, 0, L"", L""},
    {"IntegerWithAPoint", DvValueInteger, 2, L"3.0", L"Richiede un valore intero!"},
    {"IntegerZero", DvValueInteger, 2, L"0", L"Non zero!"},
    {"IntegerNegative", DvValueInteger, 4, L"-2", L"Richiede un valore positivo!"},
    {"IntegerZeroIsPositive", DvValueInteger, 4, L"0", L""},
    {"IntegerNoNumber", DvValueInteger, 0, L"abc", L"Valore errato!"},
    {"RealZero", DvValueReal, 2 | 4, L"0", L"Non zero!"},
    {"RealNegative", DvValueReal, 2 | 4, L"-1", L"Richiede un valore positivo!"},
    {"RealNoNumber", DvValueReal, 2 | 4, L"abc", L"Valore errato!"},
    {"RealValid", DvValueReal, 2 | 4, L"2.5", L""},
    {"FileNone", DvValueFile, 1, L"<nessuno>", L"Selezionare un file."},
    {"FileMissing", DvValueFile, 2, L"C:\\Dati\\manca.dwg", L"ERRORE: File non trovato!\nC:\\Dati\\manca.dwg"},
    {"FileThere", DvValueFile, 1 | 2, L"C:\\Dati\\pianta.dwg", L""},
    {"FolderThere", DvValueFile, 2, L"C:\\Dati", L""},
    {"BlockNone", DvValueBlock, 1, L"<nessuno>", L"Non può essere vuoto!"},
    {"BlockMissing", DvValueBlock, 1 | 2, L"Casa", L"Blocco inesistente"},
    {"BlockThere", DvValueBlock, 1 | 2, L"Albero", L""},
    {"LayerEmpty", DvValueLayer, 1, L"", L"Non può essere vuoto!"},
    {"LayerMissing", DvValueLayer, 1 | 2, L"Strade", L"Layer non presente!"},
    {"LayerThere", DvValueLayer, 1 | 2, L"Zone", L""},
    {"TextStyleEmpty", DvValueTextStyle, 1, L"", L"Stile non presente!"},
    {"TextStyleThere", DvValueTextStyle, 1, L"Standard", L""},
};

INSTANTIATE_TEST_SUITE_P(Kinds, DvDlgCtrlValueCases, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 5 is not a known kind: an error box appears instead of a warning, the result is 0 and the
// focus stays on 307.
TEST_F(DvDlgCtrlTest, AnUnknownKindIsAFatalErrorThatMovesNothing) {
  int result = -1;
  const std::wstring shown = run({L"@answer ok", L"@show"}, [&](TestDialog& d) {
    d.GetDlgItem(kCount)->SetFocus();
    result = DvDlgCtrlValue(d.GetSafeHwnd(), kName, 5, 1, 1, 1);
  });
  EXPECT_EQ(result, 0);
  EXPECT_THAT(shown, HasSubstr(L"[errore]"));
  EXPECT_THAT(shown, HasSubstr(L"Fatal error in DvDlgCtrlValue()!"));
  EXPECT_THAT(shown, Not(HasSubstr(L"[avviso]")));
  EXPECT_THAT(shown, HasSubstr(L"[307] Edit \"\" (focus)"));
}

// With the fifth argument 0 no box appears, but the focus still moves to 301 and the whole text "a
// b" is selected (0 to 3). The selection bounds start at 9 so that an unchanged value would show.
TEST_F(DvDlgCtrlTest, WithoutTheMessageOnlyTheFocusMoves) {
  int result = -1;
  DWORD start = 9;
  DWORD end = 9;
  const std::wstring shown = run({L"@show"}, [&](TestDialog& d) {
    d.SetDlgItemText(kName, L"a b");
    result = DvDlgCtrlValue(d.GetSafeHwnd(), kName, DvValueText, 2, 0, 1);
    d.GetDlgItem(kName)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  });
  EXPECT_EQ(result, 0);
  EXPECT_THAT(shown, Not(HasSubstr(L"--- Zavotrek")));
  EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"a b\" (focus)"));
  EXPECT_EQ(start, 0U);  // the whole text selected
  EXPECT_EQ(end, 3U);
}

// --- Exchange, enabling, showing ---

TEST_F(DvDlgCtrlTest, RealsAndChecksGoThroughTheControls) {
  // An explicit precision of 3 writes "2.500". Without it, the drawing's precision is used, here
  // four digits giving "1.2500". A check value of 7 reads back as 1, and item 999 does not exist,
  // so those calls do nothing.
  double read = 0;
  int checked = -1;
  const std::wstring shown = run({L"@show"}, [&](TestDialog& d) {
    const HWND dialog = d.GetSafeHwnd();
    DvSetDlgItemReal(dialog, kName, 2.5, 3);
    DvSetDlgItemReal(dialog, kCount, 1.25);  // the drawing's precision
    read = DvGetDlgItemReal(dialog, kName);
    DvSetDlgCheck(dialog, kSave, 7);
    checked = DvGetDlgCheck(dialog, kSave);
    DvEnableItem(dialog, kCount, FALSE);
    DvShowItem(dialog, kTable, SW_HIDE);
    DvEnableItem(dialog, 999, FALSE);  // no such item: nothing happens
    DvShowItem(dialog, 999, SW_HIDE);
  });
  EXPECT_DOUBLE_EQ(read, 2.5);
  EXPECT_EQ(checked, 1);
  EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"2.500\""));
  EXPECT_THAT(shown, HasSubstr(L"[307] Edit \"1.2500\" (disabilitato)"));
  EXPECT_THAT(shown, HasSubstr(L"[306] SysListView32 (nascosto)"));
}

// --- Typing into filtered fields ---

struct KeysCase {
  const char* name;
  // A value of 3 is neither mode and lets every character through.
  int filter;  // 0: the name filter; else the CFilteredEdit mode
  std::wstring typed;
  std::wstring text;
  int beeps;
  UINT beepType;
};

class DvDlgCtrlKeys : public DvDlgCtrlTest, public ::testing::WithParamInterface<KeysCase> {};

// The edit object lives outside the lambda so that it stays subclassed while DoModal runs. The
// beep log is cleared first, so only this run's beeps count, and "@set" types the text into 301
// one character at a time.
TEST_P(DvDlgCtrlKeys, RefusedCharactersBeepAndNeverReachTheField) {
  const KeysCase& c = GetParam();
  CFilteredEdit edit(c.filter);
  duvrak::resetBeepLog();
  const std::wstring shown = run({L"@set 301 " + c.typed, L"@show"}, [&](TestDialog& d) {
    if (c.filter == 0) {
      DvSetNameEditFilter(d.GetSafeHwnd(), kName);
      // Setting the name filter twice gives the same text and beeps as setting it once.
      DvSetNameEditFilter(d.GetSafeHwnd(), kName);  // a second time changes nothing
    } else {
      edit.SubclassDlgItem(kName, &d);
    }
  });
  EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"" + c.text + L"\""));
  EXPECT_EQ(duvrak::beepCount(), static_cast<std::uint64_t>(c.beeps));
  if (c.beeps > 0) {
    EXPECT_EQ(duvrak::lastBeepType(), c.beepType);
  }
}

// The name filter refuses each of the nine characters between x and y with a warning beep, while
// the minus sign and blanks pass. The real mode refuses letters other than e and E, the integer
// mode refuses the minus sign, and both beep with an information beep.
const KeysCase kKeysCases[] = {
    {"NameColon", 0, L"a:b", L"ab", 1, MB_ICONWARNING},
    {"NameEveryRefusedCharacter", 0, L"x\"/:;<=>\\|y", L"xy", 9, MB_ICONWARNING},
    {"NameMinusAndBlankPass", 0, L"Zona - 1", L"Zona - 1", 0, 0},
    {"RealRefusesLetters", CFilteredEdit::kReal, L"1x2", L"12", 1, MB_ICONINFORMATION},
    {"RealTakesSignsPointAndExponent", CFilteredEdit::kReal, L"-1.5e+3E", L"-1.5e+3E", 0, 0},
    {"IntegerRefusesTheMinus", CFilteredEdit::kInteger, L"-5", L"5", 1, MB_ICONINFORMATION},
    {"OtherModeTakesEverything", 3, L"a:b", L"a:b", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, DvDlgCtrlKeys, ::testing::ValuesIn(kKeysCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit in real mode still stores integers: -42 comes back as -42. 2/3 is written with three
// decimals, and GetReal reads that text, so it returns 0.667, not 2/3.
TEST_F(DvDlgCtrlTest, FilteredEditReadsAndWritesNumbers) {
  CFilteredEdit edit(CFilteredEdit::kReal);
  int integer = 0;
  double real = 0;
  const std::wstring shown = run({L"@show"}, [&](TestDialog& d) {
    edit.SubclassDlgItem(kName, &d);
    edit.SetInt(-42);
    integer = edit.GetInt();
    edit.SetReal(2.0 / 3.0);
    real = edit.GetReal();
  });
  EXPECT_EQ(integer, -42);
  EXPECT_DOUBLE_EQ(real, 0.667);
  EXPECT_THAT(shown, HasSubstr(L"[301] Edit \"0.667\""));
}

// --- CSortableListCtrl ---

class SortableList : public DvDlgCtrlTest {
 protected:
  // Fills the list with the rows (name, number) and returns it attached.
  static void fill(CSortableListCtrl& list, TestDialog& d) {
    // Subclassed before anything is inserted, so every list message passes through
    // CSortableListCtrl. The rows are inserted out of order: beta/2, ALFA/3, gamma/1.
    list.SubclassDlgItem(kTable, &d);
    list.InsertColumn(0, L"Nome", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Numero", LVCFMT_LEFT, 40);
    const wchar_t* rows[][2] = {{L"beta", L"2"}, {L"ALFA", L"3"}, {L"gamma", L"1"}};
    for (int row = 0; row < 3; ++row) {
      list.InsertItem(row, rows[row][0]);
      list.SetItemText(row, 1, rows[row][1]);
    }
  }

  static std::wstring order(const CSortableListCtrl& list) {
    std::wstring names;
    // Joins the first column of each row, with a trailing blank after every name.
    for (int row = 0; row < list.GetItemCount(); ++row) names += std::wstring(list.GetItemText(row, 0)) + L" ";
    return names;
  }
};

// A new list counts as sorted ascending on column 0 although its rows are not, so the first click
// on column 0 gives the descending order gamma, beta, ALFA, ignoring case. A click on the other
// column, here by its caption, starts ascending (1, 2, 3), and a second click on it descends,
// putting ALFA/3 first. The three finds must appear in this order in the transcript.
TEST_F(SortableList, HeaderClicksSortFlipAndMoveTheArrow) {
  CSortableListCtrl list;
  std::vector<std::wstring> orders;
  int clicks = 0;
  // After each header click the dialog's @show lists the rows and the arrows.
  const std::wstring shown = run(
      {L"@header 306 #0", L"@show", L"@header 306 Numero", L"@show", L"@header 306 #1", L"@show"},
      [&](TestDialog& d) { fill(list, d); }, &clicks);
  EXPECT_EQ(clicks, 3);  // the parent still gets every click
  const auto first = shown.find(L"\"Nome\" (80) decrescente, \"Numero\" (40)\n    #0 \"gamma\"");
  EXPECT_NE(first, std::wstring::npos) << "a new list counts as column 0 ascending: the first click descends";
  const auto second =
      shown.find(L"\"Nome\" (80), \"Numero\" (40) crescente\n    #0 \"gamma\" | \"1\"\n    #1 \"beta\"");
  EXPECT_NE(second, std::wstring::npos);
  const auto third = shown.find(L"\"Nome\" (80), \"Numero\" (40) decrescente\n    #0 \"ALFA\" | \"3\"");
  EXPECT_NE(third, std::wstring::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

TEST_F(SortableList, AnUnsortedListSortsAscendingOnItsFirstClick) {
  // Column -1 makes the list unsorted: Sort leaves the rows as inserted, no arrow is shown, and
  // the first click sorts column 0 ascending to ALFA, beta, gamma.
  CSortableListCtrl list(-1);
  std::wstring before;
  const std::wstring shown = run({L"@show", L"@header 306 #0", L"@show"}, [&](TestDialog& d) {
    fill(list, d);
    list.Sort();  // nothing while unsorted
    before = order(list);
  });
  EXPECT_EQ(before, L"beta ALFA gamma ");
  EXPECT_THAT(shown, HasSubstr(L"colonne: \"Nome\" (80), \"Numero\" (40)\n    #0 \"beta\""));  // no arrow yet
  EXPECT_THAT(shown, HasSubstr(L"\"Nome\" (80) crescente, \"Numero\" (40)\n    #0 \"ALFA\""));
  EXPECT_EQ(list.GetSortColumn(), 0);
  EXPECT_TRUE(list.IsAscending());
}

// CompareItems compares the first column without regard to case, so abc and ABC give 0 in either
// direction. Its sign follows the direction: abc sorts before abd ascending, and abd before abc
// descending.
TEST_F(SortableList, ComparisonIgnoresCaseInBothDirections) {
  CSortableListCtrl list;
  int ascending = -1;
  int descending = -1;
  run({}, [&](TestDialog& d) {
    list.SubclassDlgItem(kTable, &d);
    list.InsertColumn(0, L"Nome");
    list.InsertItem(0, L"abc");
    list.InsertItem(1, L"ABC");
    list.InsertItem(2, L"abd");
    ascending = list.CompareItems(0, 1);
    EXPECT_LT(list.CompareItems(0, 2), 0);
    // The header click as the list's parent gets it.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list.GetSafeHwnd();
    click.hdr.idFrom = kTable;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = 0;
    d.SendMessage(WM_NOTIFY, kTable, reinterpret_cast<LPARAM>(&click));
    EXPECT_FALSE(list.IsAscending());
    ASSERT_EQ(list.GetItemText(0, 0), CString(L"abd"));  // sorted descending by the click
    descending = list.CompareItems(1, 2);                // abc and ABC
    EXPECT_LT(list.CompareItems(0, 1), 0);
  });
  EXPECT_EQ(ascending, 0);
  EXPECT_EQ(descending, 0);
}

// --- CSelectFolder ---

TEST_F(DvDlgCtrlTest, SelectFolderStartsAtTheInitialFolderAndTakesTheChosenOne) {
  // The folder is typed in lower case, but the path comes back in the case on disk, through both
  // the CString and the buffer overloads. The transcript shows the title and the initial folder.
  prefix_.writeFile("drive_c/Dati/Vecchi/a.txt", "x");
  ScriptedInput input{L"@folder C:\\dati\\vecchi"};
  CSelectFolder chooser(nullptr, L"Cartella dei disegni", L"C:\\Dati", BIF_RETURNONLYFSDIRS);
  ASSERT_NE(chooser.Browse(), nullptr);
  CString path;
  ASSERT_TRUE(chooser.GetPath(path));
  EXPECT_EQ(path, CString(L"C:\\Dati\\Vecchi"));
  wchar_t buffer[MAX_PATH];
  ASSERT_TRUE(chooser.GetPath(buffer));
  EXPECT_STREQ(buffer, L"C:\\Dati\\Vecchi");
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"--- Cartella dei disegni [Cartella] ---\nCartella selezionata: C:\\Dati\n"));
}

TEST_F(DvDlgCtrlTest, SelectFolderCancelledOrRefusedLeavesThePathAlone) {
  // A missing folder is refused with a message, and ok with nothing chosen and no initial folder
  // is refused too. The cancel that follows makes Browse return null, and GetPath leaves the
  // caller's text untouched.
  ScriptedInput input{L"@folder C:\\Manca", L"@ok", L"@cancel"};
  CSelectFolder chooser(nullptr, L"Cartella", nullptr, 0);
  EXPECT_EQ(chooser.Browse(), nullptr);
  CString path = L"prima";
  EXPECT_FALSE(chooser.GetPath(path));
  EXPECT_EQ(path, CString(L"prima"));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"** Cartella non trovata: C:\\Manca"));
  EXPECT_THAT(shown, HasSubstr(L"** Nessuna cartella selezionata"));
  EXPECT_THAT(shown, HasSubstr(L"Risposta: Annulla"));
}

TEST_F(DvDlgCtrlTest, SelectFolderBrowsesAgainAndOkTakesTheInitialFolder) {
  // Ok without a choice takes the initial folder. The second Browse is cancelled, and the earlier
  // result is not kept.
  ScriptedInput input{L"@ok", L"@cancel"};
  CSelectFolder chooser(nullptr, L"Cartella", L"C:\\Dati", 0);
  ASSERT_NE(chooser.Browse(), nullptr);
  CString path;
  EXPECT_TRUE(chooser.GetPath(path));
  EXPECT_EQ(path, CString(L"C:\\Dati"));
  EXPECT_EQ(chooser.Browse(), nullptr);  // the first result is freed; nothing is chosen now
  EXPECT_FALSE(chooser.GetPath(path));
}

// --- Colour combo box and status bar ---

TEST_F(DvDlgCtrlTest, ComboColorSelectsOrAddsTheColourAndTheSettingsStoreIt) {
  CAcUiTrueColorComboBox combo;
  GlobVar settings(L"C:\\Dati\\Zavotrek.ini");
  AcCmColor red;
  red.setColorIndex(1);
  AcCmColor custom;
  custom.setRGB(10, 20, 30);
  int redRow = -2;
  int customRow = -2;
  int status = 0;
  const std::wstring shown = run({L"@show"}, [&](TestDialog& d) {
    combo.SubclassDlgItem(kColor, &d);
    // Colour index 1 is found among the standard rows and selected at row 2. The RGB colour is not
    // in the list, so it is added as the first recent colour at row 9, making ten rows.
    DvSetComboColor(combo, red);
    redRow = combo.GetCurSel();
    DvSetComboColor(combo, custom);
    customRow = combo.GetCurSel();
    // The settings store the current selection as "RGB:10,20,30".
    status = settings.setColor(L"Colori", L"Barra", combo);
  });
  EXPECT_EQ(redRow, 2);     // after DaLayer and DaBlocco
  EXPECT_EQ(customRow, 9);  // the first recent colour, after the nine standard rows
  EXPECT_EQ(status, RTNORM);
  EXPECT_STREQ(settings.getString(L"Colori", L"Barra", L""), L"RGB:10,20,30");
  EXPECT_THAT(shown, HasSubstr(L"[309] ComboBox \"10,20,30\", 10 righe, selezionata #9"));
}

TEST_F(DvDlgCtrlTest, StatusBarStaysAlongTheBottomAtFullWidth) {
  HWND bar = nullptr;
  RECT before{};
  RECT after{};
  RECT client{};
  run({}, [&](TestDialog& d) {
    // The bar is placed along the bottom of the dialog's client area.
    bar = DvDlgStatusBar(&d, L"Pronto", 320);
    ASSERT_NE(bar, nullptr);
    GetWindowRect(bar, &before);
    RECT dialog{};
    d.GetWindowRect(&dialog);
    // The dialog grows by 100 wide and 40 high; the bar widens by the same 100, moves down 40 and
    // keeps its bottom on the client bottom. Without a parent no bar is made.
    d.MoveWindow(dialog.left, dialog.top, dialog.right - dialog.left + 100, dialog.bottom - dialog.top + 40);
    GetWindowRect(bar, &after);
    d.GetClientRect(&client);
  });
  EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
  EXPECT_EQ(after.top, before.top + 40);
  EXPECT_EQ(after.bottom, client.bottom);
  EXPECT_EQ(DvDlgStatusBar(nullptr, L"x", 1), nullptr);
}

}  // namespace
