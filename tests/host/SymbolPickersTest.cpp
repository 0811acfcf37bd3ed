// The block and layer pickers on a drawing of a host in-process: what they list and how they show
// it, the name field and the rows kept in step (single and multiple selection), double-click and
// "Corrente" as OK, the name checks at OK, "Nuovo" and "Carica...", and the pick functions.
#include "DvDlgSymTb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DvModuleResources.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "afxdlg_.h"
#include "dbcolor.h"
#include "resource.h"

namespace duvrak::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

struct PickerRun {
  INT_PTR result = 0;
  std::wstring name;
  bool namesChosen = false;
  std::wstring transcript;
};

class SymbolPickers : public ZoneHostFixture {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  // Order matters: startHost comes first, and setLayer must follow addLayer because it finds WALLS
  // through layerId. The tests below rely on this drawing: ZONA_A, the block added with true, is
  // the one listed with an attribute mark, and WALLS is off with colour index 1, shown as
  // RGB(255,0,0) "rosso".
  SymbolPickers() {
    startHost();
    addBlock(L"ZONA_A", true);
    addBlock(L"ZONE_B");
    addBlock(L"*U7");
    addLayer(L"ROADS", false);
    addLayer(L"TREES", false);
    addLayer(L"WALLS", false);
    addLayer(L"ABETI", false);
    addLayer(L"abete_rosso", false);
    setLayer(L"WALLS", [](AcDbLayerTableRecord& layer) {
      layer.setIsOff(true);
      AcCmColor red;
      red.setColorIndex(1);
      layer.setColor(red);
    });
  }

  // The record is open for write only while the lambda runs, and the pointer closes it on return.
  // A failed open ends only this helper, through ASSERT_EQ, and the calling test goes on.
  template <class Change>
  void setLayer(const wchar_t* name, Change change) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Acad::eOk) << name;
    change(*layer);
  }

  // A layer that cannot be opened reads as false, the same as a state that is not set.
  bool layerIs(const wchar_t* name, bool (AcDbLayerTableRecord::*state)() const) {
    AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
    return layer.openStatus() == Acad::eOk && ((*layer).*state)();
  }

  // The ScriptedInput is built before the dialog and outlives it, so every prompt of DoModal reads
  // from the script. The transcript is read only after the inner scope has destroyed the picker
  // and the resource override.
  template <class Picker, class Flag>
  PickerRun run(std::vector<std::wstring> lines, const wchar_t* name, Flag flag) {
    ScriptedInput input(std::move(lines));
    PickerRun result;
    {
      const DvResourceOverride resources;
      Picker picker(name, flag, nullptr);
      result.result = picker.DoModal();
      // m_name is read after DoModal returns, so it holds what the dialog left, also on cancel.
      result.name = picker.m_name.GetString();
      result.namesChosen = picker.NameIsChosenRows();
    }
    result.transcript = input.transcript();
    // Each script must be used up exactly, so a line the dialog never asked for fails the test.
    EXPECT_FALSE(input.nextLine().has_value()) << "every line was taken";
    return result;
  }
  // multiple is 1 in the tests that want multiple selection.
  PickerRun runLayers(std::vector<std::wstring> lines, const wchar_t* name = L"", int multiple = 0) {
    return run<CDlgLayer>(std::move(lines), name, multiple);
  }
  // attributesOnly is 1 only in the test that keeps out blocks without attribute definitions.
  PickerRun runBlocks(std::vector<std::wstring> lines, const wchar_t* name = L"", int attributesOnly = 0) {
    return run<CDlgBlock>(std::move(lines), name, attributesOnly);
  }
};

// The line of a list row in a transcript's last "@show": from "#n" up to the next row.
std::wstring rowShown(const std::wstring& transcript, const std::wstring& name) {
  // Only the last dump counts. With no dump, show is npos, the find below also gives npos, and the
  // result is empty.
  const size_t show = transcript.rfind(L"Dialogo \"");
  // The quote before the name and the " |" after it match the name cell exactly, so "A11" is not
  // found inside a longer name and "A#1" does not match "A11".
  const size_t at = transcript.find(L"\"" + name + L"\" |", show);
  if (at == std::wstring::npos) return {};
  // The search goes back to the '#' that opens the row. It starts from the quote, so a '#' inside
  // the name itself, as in A#1, lies after it and is not taken.
  const size_t start = transcript.rfind(L"#", at);
  // The last row has no following "\n    #" and runs to the end of the transcript.
  const size_t end = transcript.find(L"\n    #", at);
  return transcript.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

// This takes the last line shown for edit control id. If that line has no newline, find gives npos
// and the substring runs to the end.
std::wstring editShown(const std::wstring& transcript, int id) {
  const std::wstring start = L"[" + std::to_wstring(id) + L"] Edit";
  const size_t at = transcript.rfind(start);
  if (at == std::wstring::npos) return {};
  return transcript.substr(at, transcript.find(L'\n', at) - at);
}

// --- The layer picker ---

TEST_F(SymbolPickers, LayerRowsShowStateSwatchColourNameAndLinetype) {
  const PickerRun picker = runLayers({L"@show", L"@cancel"});
  EXPECT_EQ(picker.result, IDCANCEL);
  EXPECT_THAT(picker.transcript, HasSubstr(L"Dialogo \"Selezionare layer\" (133)"));
  // Control 1004 shows the current layer, which is "0".
  EXPECT_THAT(picker.transcript, HasSubstr(L"[1004] Static \"0\""));
  EXPECT_THAT(picker.transcript, HasSubstr(L"\"Nome\""));
  EXPECT_THAT(picker.transcript, HasSubstr(L"\"Tipo di linea\""));
  // WALLS was switched off and given colour index 1 in the constructor. ROADS keeps its defaults,
  // so it shows On and white.
  const std::wstring walls = rowShown(picker.transcript, L"WALLS");
  EXPECT_THAT(walls, AllOf(HasSubstr(L"testo \"WALLS\""), HasSubstr(L"testo \"Off\""),
                           HasSubstr(L"pieno di RGB(255,0,0)"), HasSubstr(L"testo \"rosso\"")))
      << walls;
  EXPECT_THAT(rowShown(picker.transcript, L"0"), HasSubstr(L"testo \"Continuous\""));
  const std::wstring roads = rowShown(picker.transcript, L"ROADS");
  EXPECT_THAT(roads, AllOf(HasSubstr(L"testo \"On\""), HasSubstr(L"pieno di RGB(255,255,255)"),
                           HasSubstr(L"testo \"bianco\"")))
      << roads;
}

// Sorting ignores case. Compared without case, "abete_rosso" and "abeti" first differ at 'e'
// against 'i', so abete_rosso comes first. An ordinal sort would put "ABETI" first, since 'A' is
// below 'a'.
TEST_F(SymbolPickers, RowsAreSortedByName) {
  const PickerRun picker = runLayers({L"@show", L"@cancel"});
  const size_t abeti = picker.transcript.rfind(L"\"ABETI\"");
  const size_t abete = picker.transcript.rfind(L"\"abete_rosso\"");
  const size_t walls = picker.transcript.rfind(L"\"WALLS\"");
  ASSERT_NE(walls, std::wstring::npos);
  EXPECT_LT(abete, abeti);
  EXPECT_LT(abeti, walls);
}

// The initial name "ROADS,WALLS" selects those two rows. The @set adds TREES, and OK returns the
// three names in list order, not in the order typed.
TEST_F(SymbolPickers, MultipleSelectionOpensOnTheListedNamesAndFollowsTheRowsInListOrder) {
  // A row added to the chosen ones: the names of the selected rows in list order.
  const PickerRun picker = runLayers({L"@show", L"@set 1000 ROADS,TREES,WALLS", L"@ok"}, L"ROADS,WALLS", 1);
  EXPECT_THAT(rowShown(picker.transcript, L"ROADS"), HasSubstr(L"[selezionata"));
  EXPECT_THAT(rowShown(picker.transcript, L"WALLS"), HasSubstr(L"[selezionata"));
  EXPECT_THAT(rowShown(picker.transcript, L"TREES"), Not(HasSubstr(L"[selezionata")));
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"ROADS,TREES,WALLS");
  EXPECT_TRUE(picker.namesChosen);
}

// A click on TREES in list 1003 writes the name into field 1000 before OK.
TEST_F(SymbolPickers, AClickInMultipleSelectionWritesTheChosenNamesIntoTheField) {
  const PickerRun picker = runLayers({L"@select 1003 TREES", L"@show", L"@ok"}, L"", 1);
  EXPECT_THAT(editShown(picker.transcript, 1000), HasSubstr(L"\"TREES\""));
  EXPECT_EQ(picker.name, L"TREES");
  EXPECT_TRUE(picker.namesChosen);
}

// "AB*" selects ABETI and abete_rosso whatever their case, and leaves ROADS unselected. The result
// is the pattern exactly as typed, with namesChosen false.
TEST_F(SymbolPickers, ATypedPatternSelectsEveryMatchingLayerWithoutCaseAndComesBackAsTyped) {
  const PickerRun picker = runLayers({L"@set 1000 AB*", L"@show", L"@ok"}, L"", 1);
  EXPECT_THAT(rowShown(picker.transcript, L"ABETI"), HasSubstr(L"[selezionata"));
  EXPECT_THAT(rowShown(picker.transcript, L"abete_rosso"), HasSubstr(L"[selezionata"));
  EXPECT_THAT(rowShown(picker.transcript, L"ROADS"), Not(HasSubstr(L"[selezionata")));
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"AB*");
  EXPECT_FALSE(picker.namesChosen) << "a pattern stays a pattern";
}

// In multiple selection a name missing from the table is not checked, so no message appears.
TEST_F(SymbolPickers, MultipleSelectionAcceptsAnyText) {
  const PickerRun picker = runLayers({L"@set 1000 NONE_SUCH", L"@ok"}, L"", 1);
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"NONE_SUCH");
  EXPECT_THAT(picker.transcript, Not(HasSubstr(L"Layer non presente!")));
}

TEST_F(SymbolPickers, ANameNotInTheTableKeepsTheDialogOpen) {
  // The first OK is refused with the message and the dialog stays open. The later @set and @ok
  // still reach it, and all five lines must be taken.
  const PickerRun picker = runLayers({L"@set 1000 MISSING", L"@ok", L"@ok", L"@set 1000 TREES", L"@ok"});
  EXPECT_THAT(picker.transcript, HasSubstr(L"Layer non presente!"));
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"TREES");
}

TEST_F(SymbolPickers, CurrentReturnsTheCurrentLayerAtOnce) {
  // Control 8 is "Corrente". It closes with OK and the current layer "0", ignoring the typed
  // TREES.
  const PickerRun picker = runLayers({L"@set 1000 TREES", L"@click 8"});
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"0");
}

TEST_F(SymbolPickers, DoubleClickIsOk) {
  // One double-click ends the dialog, so the script needs no @ok line.
  const PickerRun picker = runLayers({L"@dblclick 1003 ROADS"});
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"ROADS");
}

TEST_F(SymbolPickers, NewMakesTheTypedLayerAndSelectsIt) {
  // "Nuovo" (1005) adds CANALI to the drawing's layer table, not just to the list, and selects its
  // row.
  const PickerRun picker = runLayers({L"@set 1000 CANALI", L"@click 1005", L"@show", L"@ok"});
  EXPECT_FALSE(layerId(L"CANALI").isNull());
  EXPECT_THAT(rowShown(picker.transcript, L"CANALI"), HasSubstr(L"[selezionata"));
  EXPECT_EQ(picker.name, L"CANALI");
}

TEST_F(SymbolPickers, NewOnAnExistingLayerSwitchesItOnAndUnlocksIt) {
  // WALLS is now both off, from the constructor, and locked. "Nuovo" on its name clears both, and
  // the change stays in the drawing even though the dialog is cancelled.
  setLayer(L"WALLS", [](AcDbLayerTableRecord& layer) { layer.setIsLocked(true); });
  const PickerRun picker = runLayers({L"@set 1000 WALLS", L"@click 1005", L"@show", L"@cancel"});
  EXPECT_FALSE(layerIs(L"WALLS", &AcDbLayerTableRecord::isOff));
  EXPECT_FALSE(layerIs(L"WALLS", &AcDbLayerTableRecord::isLocked));
  EXPECT_THAT(rowShown(picker.transcript, L"WALLS"), AllOf(HasSubstr(L"[selezionata"), HasSubstr(L"testo \"On\"")));
}

TEST_F(SymbolPickers, NewSelectsTheRowOfTheNameEvenWhenItHoldsWildcardCharacters) {
  // A11 is there so that reading A#1 as a pattern would select it. Only the new exact row may be
  // selected.
  addLayer(L"A11", false);
  const PickerRun picker = runLayers({L"@set 1000 A#1", L"@click 1005", L"@show", L"@ok"});
  EXPECT_THAT(rowShown(picker.transcript, L"A#1"), HasSubstr(L"[selezionata"));
  EXPECT_THAT(rowShown(picker.transcript, L"A11"), Not(HasSubstr(L"[selezionata")));
  EXPECT_EQ(picker.name, L"A#1");
}

TEST_F(SymbolPickers, NewRefusesAnInvalidName) {
  // A*B is refused with "Nome non valido!" and no layer is made.
  const PickerRun picker = runLayers({L"@set 1000 A*B", L"@click 1005", L"@ok", L"@cancel"});
  EXPECT_THAT(picker.transcript, HasSubstr(L"Nome non valido!"));
  EXPECT_TRUE(layerId(L"A*B").isNull());
}

// --- The block picker ---

TEST_F(SymbolPickers, BlockPickerListsNamedBlocksWithAttributesAndXrefColumns) {
  // Each block row shows the name, an attribute mark ("X" or ".") and an external reference cell.
  // Names starting with '*', such as *U7 and *Model_Space, are not listed.
  const PickerRun picker = runBlocks({L"@show", L"@cancel"});
  EXPECT_THAT(picker.transcript, HasSubstr(L"Dialogo \"Selezionare blocco interno\" (132)"));
  EXPECT_THAT(picker.transcript, HasSubstr(L"#0 \"ZONA_A\" | \"X\" | \".\""));
  EXPECT_THAT(picker.transcript, HasSubstr(L"#1 \"ZONE_B\" | \".\" | \".\""));
  EXPECT_THAT(picker.transcript, Not(HasSubstr(L"*U7")));
  EXPECT_THAT(picker.transcript, Not(HasSubstr(L"*Model_Space")));
}

TEST_F(SymbolPickers, AnExternalReferenceShowsItsFileTitle) {
  addBlock(L"RILIEVO");
  // The table is closed before the record is opened for write, and the inner scope closes the
  // record before the picker reads it.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(table->getAt(L"RILIEVO", id), Acad::eOk);
  table->close();
  {
    AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForWrite);
    ASSERT_EQ(block->setPathName(L"C:\\Rilievi\\Rilievo 2011.dxf"), Acad::eOk);
  }
  const PickerRun picker = runBlocks({L"@show", L"@cancel"});
  // Only the file name of the path is shown, space included, without its folder.
  EXPECT_THAT(picker.transcript, HasSubstr(L"\"RILIEVO\" | \".\" | \"Rilievo 2011.dxf\""));
}

TEST_F(SymbolPickers, AttributesOnlyLeavesOutBlocksWithoutAttributeDefinitions) {
  const PickerRun picker = runBlocks({L"@show", L"@cancel"}, L"", 1);
  EXPECT_THAT(picker.transcript, HasSubstr(L"\"ZONA_A\""));
  EXPECT_THAT(picker.transcript, Not(HasSubstr(L"\"ZONE_B\"")));
}

TEST_F(SymbolPickers, TypingMovesTheSingleSelectionToTheFirstNameBeginningWithIt) {
  // "ZO" selects ZONA_A, the first sorted name beginning with it, though ZONE_B also does. The
  // split at the last dump separates the state after "ZO" from the state after "Q".
  const PickerRun picker = runBlocks({L"@set 1000 ZO", L"@show", L"@set 1000 Q", L"@show", L"@cancel"});
  const size_t second = picker.transcript.rfind(L"Dialogo \"");
  const std::wstring first = picker.transcript.substr(0, second);
  EXPECT_THAT(rowShown(first, L"ZONA_A"), HasSubstr(L"[selezionata, focus]"));
  EXPECT_THAT(rowShown(first, L"ZONE_B"), Not(HasSubstr(L"[selezionata")));
  EXPECT_THAT(rowShown(picker.transcript, L"ZONA_A"), HasSubstr(L"[selezionata, focus]"))
      << "no name begins with Q: the selection stays";
}

TEST_F(SymbolPickers, BlockOkChecksTheName) {
  // A name not in the table keeps the dialog open with the message, until a listed block is picked
  // and OK is pressed again.
  const PickerRun picker = runBlocks({L"@set 1000 NESSUNO", L"@ok", L"@ok", L"@select 1003 ZONE_B", L"@ok"});
  EXPECT_THAT(picker.transcript, HasSubstr(L"Blocco non disponibile!"));
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"ZONE_B");
}

// --- "Carica..." ---

class BlockLoading : public SymbolPickers {
 protected:
  // A drawing file holding `lines` lines.
  static void saveDrawing(const wchar_t* path, int lines) {
    // Each line is appended while the unique_ptr still owns it, so a failed append deletes it.
    // Once the database owns it, it is released and closed. The model space is closed before
    // saveAs.
    AcDbDatabase drawing(true, true);
    AcDbObjectPointer<AcDbBlockTableRecord> space(drawing.modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < lines; ++i) {
      auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, i, 0), AcGePoint3d(1, i, 0));
      ASSERT_EQ(space->appendAcDbEntity(line.get()), Acad::eOk);
      line.release()->close();
    }
    space.close();
    ASSERT_EQ(drawing.saveAs(path), Acad::eOk);
  }

  // The number of entities of the block; -1 when the drawing has none of that name.
  int entitiesOf(const wchar_t* name) { return entitiesOf(db(), name); }

  // The same in the drawing as saved and read back.
  int savedEntitiesOf(const wchar_t* name) {
    // EXPECT is used because ASSERT cannot return an int. The round trip checks what a saved
    // drawing keeps, not just the open one.
    EXPECT_EQ(db().saveAs(L"C:\\Lavori\\Salvato.dxf"), Acad::eOk);
    AcDbDatabase saved(false, true);
    EXPECT_EQ(saved.readDwgFile(L"C:\\Lavori\\Salvato.dxf"), Acad::eOk);
    return entitiesOf(saved, name);
  }

  // Erased entities are not counted, so the result is the number of live ones. -1 means the block
  // is missing, which differs from 0, a block with no live entities.
  static int entitiesOf(AcDbDatabase& drawing, const wchar_t* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(drawing.getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    const bool found = table->getAt(name, id) == Acad::eOk;
    table->close();
    if (!found) return -1;
    AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
    int live = 0;
    for (const AcDbObjectId& entity : block->entityIds()) live += entity.isErased() ? 0 : 1;
    return live;
  }
};

TEST_F(BlockLoading, TheFilesBaseNameMadeIntoABlockNameIsLoadedAndSelected) {
  // "north plan.dxf" gives the block name "north_plan": the extension is dropped and the space
  // becomes '_'. The three lines saved become its three entities.
  saveDrawing(L"C:\\Lavori\\north plan.dxf", 3);
  const PickerRun picker = runBlocks({L"@click 1005", L"@file C:\\Lavori\\north plan.dxf", L"@show", L"@ok"});
  EXPECT_EQ(entitiesOf(L"north_plan"), 3);
  EXPECT_THAT(rowShown(picker.transcript, L"north_plan"), HasSubstr(L"[selezionata"));
  EXPECT_EQ(picker.result, IDOK);
  EXPECT_EQ(picker.name, L"north_plan");
}

TEST_F(BlockLoading, ABlockTheDrawingHasIsRedefinedOnlyWhenConfirmed) {
  // ZONE_B already exists with one live entity. A "no" answer keeps that one, in memory and after
  // saving. A "yes" gives 2, not 3, so the file's two lines replace the old content.
  saveDrawing(L"C:\\Lavori\\ZONE_B.dxf", 2);
  const PickerRun refused = runBlocks({L"@click 1005", L"@file C:\\Lavori\\ZONE_B.dxf", L"@answer no", L"@cancel"});
  EXPECT_THAT(refused.transcript, HasSubstr(L"Il blocco ZONE_B esiste già nel disegno."));
  EXPECT_EQ(entitiesOf(L"ZONE_B"), 1) << "the block stays as it was";
  EXPECT_EQ(savedEntitiesOf(L"ZONE_B"), 1);

  const PickerRun confirmed = runBlocks({L"@click 1005", L"@file C:\\Lavori\\ZONE_B.dxf", L"@answer yes", L"@ok"});
  EXPECT_EQ(entitiesOf(L"ZONE_B"), 2);
  EXPECT_EQ(confirmed.name, L"ZONE_B");
}

TEST_F(BlockLoading, AFileThatCannotBeLoadedIsReported) {
  // The file is written into the host's drive C, where the picker opens it as C:\Lavori\rotto.dxf.
  // Its LINE has a coordinate that is not a number, so the load fails and no block "rotto" is
  // made.
  prefix_.writeFile("drive_c/Lavori/rotto.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
  const PickerRun picker = runBlocks({L"@click 1005", L"@file C:\\Lavori\\rotto.dxf", L"@ok", L"@cancel"});
  EXPECT_THAT(picker.transcript, HasSubstr(L"Blocco non disponibile!"));
  EXPECT_EQ(entitiesOf(L"rotto"), -1);
}

// --- The pick functions ---

// A dialog with one edit field, on which the pick functions run.
class EditHolder : public CAcUiDialog {
 public:
  // The block dialog template is reused only as a parent with the IDC_SYMTB_NAME edit.
  EditHolder() : CAcUiDialog(IDD_DLG_BLOCK) {}
  // Stays -1 unless OnOK runs the pick function.
  int picked = -1;
  CString text;
  bool namesChosen = false;

 protected:
  BOOL OnInitDialog() override {
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_SYMTB_NAME, L"ROADS");
    return TRUE;
  }
  void OnOK() override {
    // Multiple selection is on, and the pick function reads and writes the edit IDC_SYMTB_NAME.
    // The text is read afterwards, so it shows what the function left there.
    picked = DvDlgPickLayer(this, IDC_SYMTB_NAME, 1, &namesChosen);
    GetDlgItemText(IDC_SYMTB_NAME, text);
    EndDialog(IDOK);
  }
};

TEST_F(SymbolPickers, APickFunctionWritesTheChoiceIntoTheEditOnlyOnOk) {
  {
    // The holder's @ok opens the layer picker, which takes the other lines. On cancel it returns 0
    // and the edit keeps ROADS.
    ScriptedInput input{L"@ok", L"@set 1000 TREES", L"@cancel"};
    const DvResourceOverride resources;
    EditHolder holder;
    holder.DoModal();
    EXPECT_EQ(holder.picked, 0);
    EXPECT_EQ(holder.text, L"ROADS");
  }
  {
    // The picker opens on the edit's text, so ROADS is shown selected. On OK it returns 1, writes
    // "TREES,WALLS" into the edit and reports the names as chosen.
    ScriptedInput input{L"@ok", L"@show", L"@set 1000 TREES,WALLS", L"@ok"};
    const DvResourceOverride resources;
    EditHolder holder;
    holder.DoModal();
    EXPECT_THAT(input.transcript(), HasSubstr(L"[selezionata")) << "opened on the edit's text";
    EXPECT_EQ(holder.picked, 1);
    EXPECT_EQ(holder.text, L"TREES,WALLS");
    EXPECT_TRUE(holder.namesChosen);
  }
}

}  // namespace
}  // namespace duvrak::test
