/*
 * Drives CSelectPathDlg through scripted input. Entries go into m_arrPaths in detection order and
 * the list box shows them sorted. After OK, m_nSelected holds the detection index of the chosen
 * row, not its screen row. ScriptedInput feeds commands addressed by control id (1001 the list, 1
 * OK, 2 Annulla) and records a transcript, from which shownBoxes picks the message boxes.
 */
#include "SelectPathDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using duvrak::test::ShownBox;
using duvrak::test::shownBoxes;
using ::testing::HasSubstr;

struct ChoiceCase {
  const char* name;
  std::vector<std::wstring> texts;  // in detection order
  std::vector<std::wstring> lines;
  INT_PTR result;
  // Checked only when result is IDOK; the -1 in cancelled rows is never compared.
  int selected;
  int refusals;  // "Selezionare la versione da avviare." boxes
};

class SelectPathDialog : public ::testing::TestWithParam<ChoiceCase> {};

// With kThree, screen rows #0, #1 and #2 hold detection entries 0, 2 and 1, so picking row #2
// gives 1 and row #1 gives 2. OK with no selection shows one warning and leaves the dialog open. A
// double-click on a row that does not exist does nothing. A single entry is preselected, and an
// empty list can only be cancelled.
TEST_P(SelectPathDialog, ChoosesByDetectionPosition) {
  const ChoiceCase& c = GetParam();
  ScriptedInput input(c.lines);
  CSelectPathDlg dlg;
  for (const std::wstring& text : c.texts) dlg.m_arrPaths.Add(text.c_str());
  EXPECT_EQ(dlg.DoModal(), c.result);
  if (c.result == IDOK) {
    EXPECT_EQ(dlg.m_nSelected, c.selected);
  }
  const std::vector<ShownBox> expected(static_cast<size_t>(c.refusals),
                                       ShownBox{L"avviso", L"Selezionare la versione da avviare."});
  EXPECT_EQ(shownBoxes(input.transcript()), expected);
}

// Detection order; sorted, the last two swap places.
const std::vector<std::wstring> kThree = {L"AutoCAD 2012 - Italiano", L"zwCAD 2014 - Italiano - 32 bit",
                                          L"Bricscad 13.2.8 - Italiano - 64 bit"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectPathDialog,
    ::testing::Values(
        ChoiceCase{"FirstLineOnScreen", kThree, {L"@select 1001 #0", L"@ok"}, IDOK, 0, 0},
        ChoiceCase{"LastLineOnScreenIsTheSecondFound", kThree, {L"@select 1001 #2", L"@ok"}, IDOK, 1, 0},
        ChoiceCase{"ChosenByText", kThree, {L"@select 1001 Bricscad 13.2.8 - Italiano - 64 bit", L"@ok"}, IDOK, 2, 0},
        ChoiceCase{"OkWithoutSelectionStaysOpen", kThree, {L"@ok", L"@answer ok", L"@select 1001 #1", L"@click 1"},
                   IDOK, 2, 1},
        ChoiceCase{"DoubleClickChooses", kThree, {L"@dblclick 1001 #1"}, IDOK, 2, 0},
        ChoiceCase{"DoubleClickWithoutRowIsRefused", kThree, {L"@dblclick 1001 #7", L"@cancel"}, IDCANCEL, -1, 0},
        ChoiceCase{"SingleEntryIsPreselected", {L"AutoCAD 2012"}, {L"@ok"}, IDOK, 0, 0},
        ChoiceCase{"EmptyListOnlyCancels", {}, {L"@ok", L"@answer ok", L"@dblclick 1001 #0", L"@click 2"}, IDCANCEL,
                   -1, 1},
        ChoiceCase{"EndOfInputCancels", kThree, {}, IDCANCEL, -1, 0}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(SelectPathDialog, ShowsItsCaptionLabelAndSortedEntries) {
  // With three entries and "@cancel", the transcript shows the layout as first drawn: the list has
  // focus, nothing is selected and OK is the default button.
  ScriptedInput input{L"@cancel"};
  CSelectPathDlg dlg;
  for (const std::wstring& text : kThree) dlg.m_arrPaths.Add(text.c_str());
  dlg.DoModal();
  EXPECT_THAT(input.transcript(),
              HasSubstr(L"Dialogo \"Selezione del software CAD\" (129)\n"
                        L"  [1009] Static \"Selezionare la versione del software CAD da avviare:\"\n"
                        L"  [1001] ListBox (focus), 3 righe, nessuna selezione\n"
                        L"    #0 \"AutoCAD 2012 - Italiano\"\n"
                        L"    #1 \"Bricscad 13.2.8 - Italiano - 64 bit\"\n"
                        L"    #2 \"zwCAD 2014 - Italiano - 32 bit\"\n"
                        L"  [1] Button \"OK\" (predefinito)\n"
                        L"  [2] Button \"Annulla\"\n"));
}

}  // namespace
