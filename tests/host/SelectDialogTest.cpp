// The object selection dialog on a drawing of a host in-process: which controls the type wildcard
// leaves, the required block, the layer filter, "Sel. tutto" under type, block and layers (names
// taken from the drawing stand for themselves, typed patterns stay patterns), the block taken from
// a picked reference, the layers taken from picked objects, and OK without a selection.
#include "SelectDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DvInsert.h"
#include "DvModuleResources.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "acedselection.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// What one modal run leaves behind: the DoModal result, the selection status and count, the
// selected ids (collected only when the status is RTNORM), the final block and layer fields, and
// the scripted input's transcript.
struct SelectRun {
  INT_PTR result = 0;
  int status = 0;
  long count = 0;
  std::vector<AcDbObjectId> selected;
  std::wstring blockName;
  std::wstring layers;
  std::wstring transcript;
};

// Values given to the dialog before it opens; the defaults mean an optional block, the INSERT type
// and no block name.
struct Preset {
  int blockMode = CSelectDlg::kOptionalBlock;
  const wchar_t* wildcard = L"INSERT";
  const wchar_t* blockName = L"";
};

class SelectDialog : public ZoneHostFixture {
 protected:
  // Attaches the module once for the whole suite so the dialog's resources can be loaded; it is
  // detached after the last test.
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  // Every test gets the same drawing. B is the only block added without the true flag and is the
  // one the attribute test expects to be refused. The pairs PALO.1/PALO_1, A#1/A11 and L.1/L_1
  // differ by a character that a wildcard pattern treats as special.
  SelectDialog() {
    startHost();
    addBlock(L"A", true);
    addBlock(L"B");
    addBlock(L"PALO.1", true);
    addBlock(L"PALO_1", true);
    addBlock(L"A#1", true);
    addBlock(L"A11", true);
    addLayer(L"WALLS", false);
    addLayer(L"ROADS", false);
    addLayer(L"L.1", false);
    addLayer(L"L_1", false);
  }

  // Places a reference at (x, 0, 0) with unit scale and no rotation, closes it, and returns its
  // id. On failure it records a test failure and returns the null id.
  AcDbObjectId insert(const wchar_t* block, const wchar_t* layer, double x) {
    AcDbBlockReference* reference = DvMkInsert(layer, AcGePoint3d(x, 0, 0), block, AcGeScale3d(1.0), 0.0);
    EXPECT_NE(reference, nullptr);
    if (reference == nullptr) return AcDbObjectId::kNull;
    const AcDbObjectId id = reference->objectId();
    reference->close();
    return id;
  }

  // A one-unit line from x to x + 1 on the given layer, appended through the fixture.
  AcDbObjectId line(const wchar_t* layer, double x) {
    auto entity = std::make_unique<AcDbLine>(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0));
    entity->setLayer(layer);
    return append(std::move(entity));
  }

  // Feeds the lines to the dialog as scripted input, runs it modally and copies the results out.
  SelectRun run(std::vector<std::wstring> lines, const Preset& preset = {}) {
    ScriptedInput input(std::move(lines));
    SelectRun result;
    {
      // The resource override and the dialog both end with this block, before the transcript is
      // taken below.
      const DvResourceOverride resources;
      CSelectDlg dialog(nullptr, preset.blockMode, preset.wildcard);
      dialog.m_blockName = preset.blockName;
      result.result = dialog.DoModal();
      result.status = dialog.m_ssStatus;
      result.count = dialog.m_count;
      result.blockName = dialog.m_blockName.GetString();
      result.layers = dialog.m_layers.GetString();
      // Entries are read only after a normal status; each index is turned from an entity name into
      // an object id.
      if (dialog.m_ssStatus == RTNORM) {
        for (long i = 0; i < dialog.m_count; ++i) {
          ads_name entity;
          acedSSName(dialog.m_ss, i, entity);
          AcDbObjectId id;
          acdbGetObjectId(id, entity);
          result.selected.push_back(id);
        }
      }
    }
    result.transcript = input.transcript();
    // A leftover line means the dialog closed before the script finished.
    EXPECT_FALSE(input.nextLine().has_value()) << "every line was taken";
    return result;
  }

  // Returns the last transcript line starting with "[id] " up to its newline, or an empty string
  // if the control never appears. For id 2020 the prefix is "[2020] ". If no newline follows, find
  // gives npos and substr takes the rest.
  static std::wstring controlLine(const std::wstring& transcript, int id) {
    const std::wstring start = L"[" + std::to_wstring(id) + L"] ";
    const size_t at = transcript.rfind(start);
    if (at == std::wstring::npos) return {};
    return transcript.substr(at, transcript.find(L'\n', at) - at);
  }
};

// name becomes the test's suffix; blockControls says whether controls 1049, 1050 and 1052 stay
// visible.
struct WildcardCase {
  const char* name;
  const wchar_t* wildcard;
  bool blockControls;
};

std::string wildcardCaseName(const ::testing::TestParamInfo<WildcardCase>& info) { return info.param.name; }

class SelectDialogWildcard : public SelectDialog, public ::testing::WithParamInterface<WildcardCase> {};

TEST_P(SelectDialogWildcard, KeepsTheBlockControlsOnlyWhenInsertMatches) {
  const SelectRun shown = run({L"@show", L"@cancel"}, {CSelectDlg::kBlockRequired, GetParam().wildcard});
  EXPECT_THAT(shown.transcript, HasSubstr(L"Dialogo \"Selezione Oggetti\" (142)"));
  // A control counts as visible when its line lacks "(nascosto)". A null type and LINE hide all
  // three, while INSERT and "*" keep them.
  for (int id : {1049, 1050, 1052}) {
    EXPECT_EQ(controlLine(shown.transcript, id).find(L"(nascosto)") == std::wstring::npos, GetParam().blockControls)
        << controlLine(shown.transcript, id);
  }
}

INSTANTIATE_TEST_SUITE_P(Wildcards, SelectDialogWildcard,
                         ::testing::Values(WildcardCase{"AnyType", nullptr, false},
                                           WildcardCase{"LinesOnly", L"LINE", false},
                                           WildcardCase{"Insert", L"INSERT", true},
                                           WildcardCase{"Everything", L"*", true}),
                         wildcardCaseName);

TEST_F(SelectDialog, ARequiredBlockStopsTheSelectionButtonsUntilOneIsChosen) {
  insert(L"A", L"0", 0);
  // Each of the three buttons is pressed with no block chosen, and each press is followed by an
  // OK.
  const SelectRun shown = run({L"@click 1001", L"@ok", L"@click 2001", L"@ok", L"@click 2002", L"@ok", L"@cancel"},
                              {CSelectDlg::kBlockWithAttributesRequired});
  // One "Non può essere vuoto!" warning is expected per button, and no selection is made, so the
  // status stays RTNONE.
  size_t warnings = 0;
  for (size_t at = shown.transcript.find(L"Non può essere vuoto!"); at != std::wstring::npos;
       at = shown.transcript.find(L"Non può essere vuoto!", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 3u);
  EXPECT_EQ(shown.status, RTNONE);
}

TEST_F(SelectDialog, TheLayerFilterWithoutLayersSelectsNothing) {
  insert(L"A", L"0", 0);
  // The first selection runs without the filter. The second, with the filter checked and the list
  // empty, warns for a layer. Control 2020 then shows the count "0".
  const SelectRun shown = run({L"@click 2002", L"@check 1048 1", L"@click 2002", L"@ok", L"@show", L"@cancel"});
  EXPECT_THAT(shown.transcript, HasSubstr(L"Selezionare un layer"));
  EXPECT_THAT(controlLine(shown.transcript, 2020), HasSubstr(L"\"0\""));
  EXPECT_EQ(shown.status, RTNONE);
}

TEST_F(SelectDialog, ABlockNoLongerInTheDrawingSelectsNothing) {
  insert(L"A", L"0", 0);
  // The preset name GONE matches no block in the drawing, so selecting asks for a block.
  const SelectRun shown = run({L"@click 2002", L"@ok", L"@cancel"}, {CSelectDlg::kOptionalBlock, L"INSERT", L"GONE"});
  EXPECT_THAT(shown.transcript, HasSubstr(L"Selezionare un blocco"));
  EXPECT_EQ(shown.status, RTNONE);
}

TEST_F(SelectDialog, SelectAllTakesTheReferencesOfTheBlockOnTheListedLayers) {
  const AcDbObjectId onZero = insert(L"A", L"0", 0);
  const AcDbObjectId onWalls = insert(L"A", L"WALLS", 10);
  insert(L"A", L"ROADS", 20);
  insert(L"B", L"0", 30);
  line(L"0", 40);
  // With block A and layers "0,WALLS", only two references qualify: the one on ROADS, the B
  // reference and the line stay out, so control 2020 reads "2".
  const SelectRun shown = run({L"@check 1048 1", L"@set 1046 0,WALLS", L"@click 2002", L"@show", L"@ok"},
                              {CSelectDlg::kOptionalBlock, L"INSERT", L"A"});
  EXPECT_EQ(shown.result, IDOK);
  EXPECT_THAT(controlLine(shown.transcript, 2020), HasSubstr(L"\"2\""));
  EXPECT_THAT(shown.selected, UnorderedElementsAreArray({onZero, onWalls}));
}

struct LookalikeCase {
  const wchar_t* chosen;
  const wchar_t* lookalike;
};

std::string lookalikeCaseName(const ::testing::TestParamInfo<LookalikeCase>& info) {
  // The names follow the order of the instantiated values: index 0 is the dot pair and 1 the hash
  // pair.
  return info.index == 0 ? "Dot" : "Hash";
}

class SelectDialogBlockName : public SelectDialog, public ::testing::WithParamInterface<LookalikeCase> {};

TEST_P(SelectDialogBlockName, ChosenInThePickerStandsForItselfOnly) {
  const AcDbObjectId first = insert(GetParam().chosen, L"0", 0);
  const AcDbObjectId second = insert(GetParam().chosen, L"0", 5);
  insert(GetParam().lookalike, L"0", 10);
  // The chosen name is picked in list 1003 of the block picker (1050). Read as a pattern it would
  // also match the lookalike, yet only the two references of the chosen block are selected.
  const SelectRun shown =
      run({L"@click 1050", std::wstring(L"@select 1003 ") + GetParam().chosen, L"@ok", L"@click 2002", L"@ok"});
  EXPECT_EQ(shown.blockName, GetParam().chosen);
  EXPECT_THAT(shown.selected, UnorderedElementsAreArray({first, second}));
}

INSTANTIATE_TEST_SUITE_P(Lookalikes, SelectDialogBlockName,
                         ::testing::Values(LookalikeCase{L"PALO.1", L"PALO_1"}, LookalikeCase{L"A#1", L"A11"}),
                         lookalikeCaseName);

TEST_F(SelectDialog, LayersChosenInThePickerStandForThemselvesAndATypedPatternStaysAPattern) {
  const AcDbObjectId dotted = line(L"L.1", 0);
  const AcDbObjectId underscored = line(L"L_1", 10);
  // L.1 is picked from the layer list opened by 1047 and is taken literally, so only the dotted
  // line is selected.
  const SelectRun chosen = run({L"@check 1048 1", L"@click 1047", L"@select 1003 L.1", L"@ok", L"@click 2002", L"@ok"},
                               {CSelectDlg::kNoBlock, nullptr});
  EXPECT_EQ(chosen.layers, L"L.1");
  EXPECT_THAT(chosen.selected, UnorderedElementsAreArray({dotted}));

  const SelectRun typed =
      run({L"@check 1048 1", L"@set 1046 L.1", L"@click 2002", L"@ok"}, {CSelectDlg::kNoBlock, nullptr});
  EXPECT_THAT(typed.selected, UnorderedElementsAreArray({dotted, underscored}));
}

TEST_F(SelectDialog, LayersFromPickedObjectsFillTheLayerList) {
  const AcDbObjectId first = line(L"WALLS", 0);
  const AcDbObjectId second = line(L"L.1", 10);
  line(L"L_1", 20);
  // Two lines are picked through 1051, and the empty line ends picking. Their layers are joined
  // with commas in pick order, and the L_1 line stays out.
  const SelectRun shown =
      run({L"@check 1048 1", L"@click 1051", pick(first), pick(second), L"", L"@click 2002", L"@ok"},
          {CSelectDlg::kNoBlock, nullptr});
  EXPECT_EQ(shown.layers, L"WALLS,L.1");
  EXPECT_THAT(shown.selected, UnorderedElementsAreArray({first, second}));
}

TEST_F(SelectDialog, APickedBlockWithoutAttributesIsRefusedAndAskedAgain) {
  const AcDbObjectId plain = insert(L"B", L"0", 0);
  const AcDbObjectId attributed = insert(L"A", L"0", 10);
  insert(L"A", L"0", 20);
  // Picking the B reference shows a warning and prompts again; the second pick is accepted. The
  // selection then holds only that reference, not the other A reference at x 20.
  const SelectRun shown =
      run({L"@click 1052", pick(plain), L"@ok", pick(attributed), L"@ok"}, {CSelectDlg::kBlockWithAttributesRequired});
  EXPECT_THAT(shown.transcript, HasSubstr(L"Il blocco 'B' non ha attributi!"));
  EXPECT_EQ(shown.result, IDOK);
  EXPECT_EQ(shown.blockName, L"A");
  EXPECT_EQ(shown.status, RTNORM);
  EXPECT_THAT(shown.selected, UnorderedElementsAreArray({attributed}));
}

TEST_F(SelectDialog, OkWithoutASelectionWarnsAndStaysOpen) {
  // Each OK warns about the empty selection and the dialog stays open, so only the cancel closes
  // it and the result is IDCANCEL.
  const SelectRun shown = run({L"@ok", L"@ok", L"@cancel"});
  EXPECT_THAT(shown.transcript, HasSubstr(L"ATTENZIONE: Non è stato selezionato nulla!"));
  EXPECT_EQ(shown.result, IDCANCEL);
}

}  // namespace
}  // namespace duvrak::test
