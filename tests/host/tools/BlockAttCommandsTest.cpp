// The block attribute commands on a host in-process, driven as a script drives them: the change
// of values (only the chosen block's references, the only-empty and only-zero options, one undo
// step, the saved drawing) and the search (patterns, stepping, the count line and the previous
// selection). The fixture drawing holds blocks whose names differ only in wildcard characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BlockAttCommands.h"
#include "CasePrinter.h"
#include "CommandTable.h"
#include "DvBlockAttributes.h"
#include "DvInsert.h"
#include "DvModuleResources.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"
#include "acedselection.h"
#include "cadhost/CommandLoop.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

using Values = std::map<std::wstring, std::wstring>;

class BlockAttributeCommands : public ZoneHostFixture {
 protected:
  // Attaches the module resources once for the whole suite, using the test executable's own module
  // handle, before any fixture is built; the teardown detaches them after the last test.
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  // Each test gets a freshly started host with the Zavotrek commands registered and five blocks:
  // four with attribute definitions and SENZA with none, which the block picker test relies on.
  BlockAttributeCommands() {
    startHost();
    // An empty script stays in scope for the rest of the constructor and is gone before the test
    // body, whose run() makes its own.
    ScriptedInput quiet{};
    registerCommands(gZavotrekCommands);
    // Two pairs differ only in one character: '.' against '_' and '#' against '1'. As wildcard
    // patterns, '.' matches any non-alphanumeric character and '#' any digit, so each lookalike
    // would match its partner's name taken as a pattern.
    for (const wchar_t* name : {L"PALO.1", L"PALO_1", L"A#1", L"A11"}) addAttributedBlock(name);
    addBlock(L"SENZA");
  }
  // Removing the group lets the next test's constructor register the same command names again.
  ~BlockAttributeCommands() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }

  // A block with the attribute definitions CODICE and NOTE (and a constant one, FISSO).
  void addAttributedBlock(const wchar_t* name) {
    // The block record must exist before its id is looked up and definitions are appended to it.
    addBlock(name);
    const AcDbObjectId blockId = blockIdOf(name);
    // Both variable definitions have empty defaults, so a reference's values come only from
    // insert().
    append(std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(), L"", L"CODICE", L"Codice"), blockId);
    append(std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 1, 0), L"", L"NOTE", L"Note"), blockId);
    // The constant FISSO, valued K, must never show up as a row in the values dialog or among the
    // values read back, as the later tests check.
    auto constant = std::make_unique<AcDbAttributeDefinition>(AcGePoint3d(0, 2, 0), L"K", L"FISSO", L"");
    constant->setConstant(true);
    append(std::move(constant), blockId);
  }

  // The block table is closed before returning. If the name is missing, the failure is recorded
  // with the name and the default id is returned.
  AcDbObjectId blockIdOf(const wchar_t* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(name, id), Acad::eOk) << name;
    table->close();
    return id;
  }

  // A reference of the block at x,0 with the attribute values.
  AcDbObjectId insert(const wchar_t* block, double x, const Values& values) {
    // The reference is placed at x,0,0 with unit scale and no rotation, so references in one test
    // are told apart by x alone.
    AcDbBlockReference* reference = DvMkInsert(L"", AcGePoint3d(x, 0, 0), block, AcGeScale3d(1.0), 0.0);
    EXPECT_NE(reference, nullptr) << block;
    // Returning the null id after a recorded failure lets the test go on and fail on its own
    // checks instead of crashing here.
    if (reference == nullptr) return AcDbObjectId::kNull;
    CMapStringToString map;
    for (const auto& [tag, text] : values) map.SetAt(tag.c_str(), text.c_str());
    EXPECT_EQ(DvSetAttValues(reference, map), Acad::eOk);
    // The id is taken before close(), and the reference is closed so that the commands and
    // valuesOf() can open it again.
    const AcDbObjectId id = reference->objectId();
    reference->close();
    return id;
  }

  // The attribute values are copied into a std::map, so comparisons ignore order. The expectations
  // show that FISSO is not among them.
  Values valuesOf(AcDbObjectId referenceId) {
    AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
    EXPECT_EQ(reference.openStatus(), Acad::eOk);
    CMapStringToString map;
    DvGetAttValues(reference.object(), map);
    Values values;
    POSITION position = map.GetStartPosition();
    while (position != nullptr) {
      CString tag, text;
      map.GetNextAssoc(position, tag, text);
      values[tag.GetString()] = text.GetString();
    }
    return values;
  }

  // The script drives the host's command loop. Afterwards every line must have been used; a line
  // left over means the commands asked for less input than the test supplied.
  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    EXPECT_FALSE(input.nextLine().has_value());
    return input.transcript();
  }

  // The entities of the previous selection set.
  static std::vector<AcDbObjectId> previousSelection() {
    std::vector<AcDbObjectId> ids;
    ads_name set;
    if (acedSSGet(L"_P", nullptr, nullptr, nullptr, set) != RTNORM) return ids;
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity;
      acedSSName(set, i, entity);
      AcDbObjectId id;
      acdbGetObjectId(id, entity);
      ids.push_back(id);
    }
    acedSSFree(set);
    return ids;
  }

  // The selection dialog's lines that choose the block with its picker and select all its
  // references.
  static std::vector<std::wstring> selectAllOf(const wchar_t* block) {
    // Five dialog steps, in this order: open the picker, choose the block, confirm, click the
    // control that takes all references, confirm.
    return {L"@click 1050", std::wstring(L"@select 1003 ") + block, L"@ok", L"@click 2002", L"@ok"};
  }

  // Flattens the parts in order, so a script reads as command, block choice, then values dialog.
  static std::vector<std::wstring> concat(std::vector<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
};

// --- Change ---

struct EscapeCase {
  // The block whose references are changed.
  const wchar_t* chosen;
  // A block whose name matches the chosen name when that name is read as a wildcard pattern.
  const wchar_t* lookalike;
};

// The names follow the order of the Values list in the instantiation; reordering the cases would
// swap the labels.
std::string escapeCaseName(const ::testing::TestParamInfo<EscapeCase>& info) {
  return info.index == 0 ? "DotIsNoWildcard" : "HashIsNoWildcard";
}

class ChosenBlockOnly : public BlockAttributeCommands, public ::testing::WithParamInterface<EscapeCase> {};

// Only the CODICE row is set, so NOTE keeps each reference's own value, including the empty one.
// The count line must say 2, not 3, and the lookalike stays as it was.
TEST_P(ChosenBlockOnly, ChangesTheAttributesOfTheChosenBlockAlone) {
  const AcDbObjectId chosen1 = insert(GetParam().chosen, 0, {{L"CODICE", L"1"}, {L"NOTE", L"n"}});
  const AcDbObjectId chosen2 = insert(GetParam().chosen, 10, {{L"CODICE", L"2"}, {L"NOTE", L""}});
  const AcDbObjectId lookalike = insert(GetParam().lookalike, 20, {{L"CODICE", L"3"}, {L"NOTE", L"n"}});
  const std::wstring shown = run(concat({{L"Zavotrek_ChgBlockAtt"},
                                         selectAllOf(GetParam().chosen),
                                         {L"@select 1003 CODICE", L"@set 2018 NUOVO", L"@ok"}}));
  EXPECT_THAT(shown, HasSubstr(L"Entità trovate: 2\n"));
  EXPECT_EQ(valuesOf(chosen1), (Values{{L"CODICE", L"NUOVO"}, {L"NOTE", L"n"}}));
  EXPECT_EQ(valuesOf(chosen2), (Values{{L"CODICE", L"NUOVO"}, {L"NOTE", L""}}));
  EXPECT_EQ(valuesOf(lookalike), (Values{{L"CODICE", L"3"}, {L"NOTE", L"n"}}));
}

INSTANTIATE_TEST_SUITE_P(Names, ChosenBlockOnly,
                         ::testing::Values(EscapeCase{L"PALO.1", L"PALO_1"}, EscapeCase{L"A#1", L"A11"}),
                         escapeCaseName);

struct BlockSwitchCase {
  const char* name;
  bool pickedOnScreen;  // the new block taken from a picked reference, else from the block picker
};

class BlockSwitch : public BlockAttributeCommands, public ::testing::WithParamInterface<BlockSwitchCase> {};

// References of PALO.1 selected first, then the block changed to A11: only A11's reference is
// changed, and the count printed is the count changed.
TEST_P(BlockSwitch, ChangesOnlyTheReferencesOfTheBlockFinallyChosen) {
  const AcDbObjectId palo1 = insert(L"PALO.1", 0, {{L"CODICE", L"p1"}});
  const AcDbObjectId palo2 = insert(L"PALO.1", 10, {{L"CODICE", L"p2"}});
  const AcDbObjectId a11 = insert(L"A11", 20, {{L"CODICE", L"a"}});
  std::vector<std::wstring> lines{L"Zavotrek_ChgBlockAtt", L"@click 1050", L"@select 1003 PALO.1", L"@ok",
                                  L"@click 2002"};
  // The picked path names the A11 reference through the fixture's pick().
  if (GetParam().pickedOnScreen) {
    lines.insert(lines.end(), {L"@click 1052", pick(a11), L"@ok"});
  } else {
    // The old set is let go: OK is refused until the new block's references are selected.
    lines.insert(lines.end(), {L"@click 1050", L"@select 1003 A11", L"@ok", L"@show", L"@ok", L"@answer ok",
                               L"@click 2002", L"@ok"});
  }
  lines.insert(lines.end(), {L"@select 1003 CODICE", L"@set 2018 NUOVO", L"@ok"});
  const std::wstring shown = run(lines);
  // Only the picker path shows the dialog with the old set let go: the edit at 2020 reads 0, and
  // the refused OK prints the warning.
  if (!GetParam().pickedOnScreen) {
    EXPECT_THAT(shown, HasSubstr(L"[2020] Edit \"0\""));
    EXPECT_THAT(shown, HasSubstr(L"ATTENZIONE: Non è stato selezionato nulla!"));
  }
  EXPECT_THAT(shown, HasSubstr(L"Entità trovate: 1\n"));
  EXPECT_EQ(valuesOf(a11).at(L"CODICE"), L"NUOVO");
  EXPECT_EQ(valuesOf(palo1).at(L"CODICE"), L"p1");
  EXPECT_EQ(valuesOf(palo2).at(L"CODICE"), L"p2");
}

INSTANTIATE_TEST_SUITE_P(Ways, BlockSwitch,
                         ::testing::Values(BlockSwitchCase{"BlockPicker", false},
                                           BlockSwitchCase{"PickedReference", true}),
                         [](const ::testing::TestParamInfo<BlockSwitchCase>& info) { return info.param.name; });

// With every selected reference changed, the progress line ends at 100%.
TEST_F(BlockAttributeCommands, TheMeterIsFullWhenEveryReferenceIsChanged) {
  insert(L"PALO.1", 0, {{L"CODICE", L"1"}});
  insert(L"PALO.1", 10, {{L"CODICE", L"2"}});
  const std::wstring shown = run(concat({{L"Zavotrek_ChgBlockAtt"}, selectAllOf(L"PALO.1"), {L"@set 2018 X", L"@ok"}}));
  EXPECT_THAT(shown, HasSubstr(L"Elaborazione...: 100%\n"));
}

// A single U must restore both references, so the whole change has to sit in one undo group.
// ASSERT stops the test if the change itself did not happen.
TEST_F(BlockAttributeCommands, OneUndoStepTakesTheWholeChangeBack) {
  const AcDbObjectId first = insert(L"PALO.1", 0, {{L"CODICE", L"1"}});
  const AcDbObjectId second = insert(L"PALO.1", 10, {{L"CODICE", L"2"}});
  run(concat({{L"Zavotrek_ChgBlockAtt"}, selectAllOf(L"PALO.1"), {L"@set 2018 X", L"@ok"}}));
  ASSERT_EQ(valuesOf(first).at(L"CODICE"), L"X");
  ASSERT_EQ(valuesOf(second).at(L"CODICE"), L"X");
  run({L"U"});
  EXPECT_EQ(valuesOf(first).at(L"CODICE"), L"1");
  EXPECT_EQ(valuesOf(second).at(L"CODICE"), L"2");
}

// A reference of the lookalike PALO_1 is saved beside PALO.1 to show the file keeps it unchanged.
TEST_F(BlockAttributeCommands, TheSavedDrawingHoldsTheChangedValuesOfTheChosenBlockOnly) {
  insert(L"PALO.1", 0, {{L"CODICE", L"1"}});
  insert(L"PALO_1", 10, {{L"CODICE", L"1"}});
  run(concat({{L"Zavotrek_ChgBlockAtt"},
              selectAllOf(L"PALO.1"),
              {L"@set 2018 SALVATO", L"@ok"},
              {L"SAVEAS", L"C:\\Lavori\\Cambiato"}}));
  // A database with no default drawing and no document, used only to read the saved file back.
  AcDbDatabase saved(false, true);
  // The path is read back with .dxf added to the name given to SAVEAS.
  ASSERT_EQ(saved.readDwgFile(L"C:\\Lavori\\Cambiato.dxf"), Acad::eOk);
  std::map<std::wstring, std::wstring> codeByBlock;
  AcDbObjectPointer<AcDbBlockTableRecord> space(saved.modelSpaceId(), AcDb::kForRead);
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    // Model space entities that are not block references fail to open as one and are skipped.
    if (reference.openStatus() != Acad::eOk) continue;
    AcDbObjectPointer<AcDbBlockTableRecord> block(reference->blockTableRecord(), AcDb::kForRead);
    CMapStringToString values;
    DvGetAttValues(reference.object(), values);
    CString code;
    // A reference without CODICE leaves the code empty, since Lookup does not touch it on a miss.
    values.Lookup(L"CODICE", code);
    codeByBlock[block->nameText()] = code.GetString();
  }
  EXPECT_EQ(codeByBlock, (std::map<std::wstring, std::wstring>{{L"PALO.1", L"SALVATO"}, {L"PALO_1", L"1"}}));
}

struct OptionCase {
  const char* name;
  bool onlyEmpty;
  bool onlyZero;
  // Listed in the order of the present texts.
  std::vector<std::wstring> changed;  // of the present texts "", "  ", "0", " 0.0 ", "7"
};

std::string optionCaseName(const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; }

class ChangeOptions : public BlockAttributeCommands, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ChangeOptions, DecideWhichPresentTextsAreReplaced) {
  // Empty, blanks only, zero, zero with decimals and surrounding blanks, and a non-zero number.
  const std::vector<std::wstring> present = {L"", L"  ", L"0", L" 0.0 ", L"7"};
  std::vector<AcDbObjectId> references;
  for (size_t i = 0; i < present.size(); ++i) {
    references.push_back(insert(L"A11", 10.0 * static_cast<double>(i), {{L"CODICE", present[i]}}));
  }
  std::vector<std::wstring> lines = concat({{L"Zavotrek_ChgBlockAtt"}, selectAllOf(L"A11"), {L"@set 2018 NUOVO"}});
  // 2008 is the only-empty box and 2009 the only-zero box, as the case names and the checks below
  // show.
  if (GetParam().onlyEmpty) lines.push_back(L"@check 2008 1");
  if (GetParam().onlyZero) lines.push_back(L"@check 2009 1");
  lines.push_back(L"@ok");
  run(lines);
  std::vector<std::wstring> changed;
  for (size_t i = 0; i < present.size(); ++i) {
    // Texts are collected in reference order, so the comparison with the expected list also checks
    // order.
    if (valuesOf(references[i]).at(L"CODICE") == L"NUOVO") changed.push_back(present[i]);
  }
  EXPECT_EQ(changed, GetParam().changed);
}

// Blanks-only counts as empty, and " 0.0 " counts as zero. "7" is replaced only when neither box
// is checked.
INSTANTIATE_TEST_SUITE_P(Options, ChangeOptions,
                         ::testing::Values(OptionCase{"Neither", false, false, {L"", L"  ", L"0", L" 0.0 ", L"7"}},
                                           OptionCase{"OnlyEmpty", true, false, {L"", L"  "}},
                                           // "only zero" checks "only empty" too: empty or zero texts are replaced.
                                           OptionCase{"OnlyZeroWithEmpty", false, true, {L"", L"  ", L"0", L" 0.0 "}}),
                         optionCaseName);

// Checking only-zero must also check only-empty, and unchecking only-empty must uncheck only-zero.
TEST_F(BlockAttributeCommands, TheCheckBoxesKeepOnlyZeroWithinOnlyEmpty) {
  insert(L"A11", 0, {});
  const std::wstring shown = run(concat({{L"Zavotrek_ChgBlockAtt"},
                                         selectAllOf(L"A11"),
                                         {L"@check 2009 1", L"@show", L"@check 2008 0", L"@show", L"@cancel"}}));
  // Splitting at the second dialog header keeps the first @show's output apart from the second's.
  const size_t second = shown.rfind(L"Dialogo \"Cambia valore attributi\"");
  const std::wstring first = shown.substr(0, second);
  // The last [2008] line before the split belongs to the first display.
  EXPECT_THAT(first.substr(first.rfind(L"[2008]")), HasSubstr(L"[x]"));
  EXPECT_THAT(shown.substr(shown.rfind(L"[2009]")), HasSubstr(L"[ ]"));
}

// Every row starts at <nessuno>. The test name calls the 1002 click a reset, which leaves CODICE
// at c. Setting the NOTE row to nothing empties that attribute.
TEST_F(BlockAttributeCommands, RowsLeftAtNoneOrResetAreLeftAloneAndAClearedRowEmptiesTheAttribute) {
  const AcDbObjectId reference = insert(L"A11", 0, {{L"CODICE", L"c"}, {L"NOTE", L"n"}});
  const std::wstring shown = run(concat({{L"Zavotrek_ChgBlockAtt"},
                                         selectAllOf(L"A11"),
                                         {L"@show", L"@select 1003 CODICE", L"@set 2018 edited", L"@click 1002",
                                          L"@select 1003 NOTE", L"@set 2018 ", L"@ok"}}));
  EXPECT_THAT(shown, HasSubstr(L"#0 \"CODICE\" | \"<nessuno>\""));
  EXPECT_THAT(shown, HasSubstr(L"#1 \"NOTE\" | \"<nessuno>\""));
  EXPECT_THAT(shown, Not(HasSubstr(L"\"FISSO\""))) << "constant definitions are no rows";
  EXPECT_EQ(valuesOf(reference), (Values{{L"CODICE", L"c"}, {L"NOTE", L""}}));
}

TEST_F(BlockAttributeCommands, CancelInTheValuesDialogChangesNothing) {
  const AcDbObjectId reference = insert(L"A11", 0, {{L"CODICE", L"c"}});
  run(concat({{L"Zavotrek_ChgBlockAtt"}, selectAllOf(L"A11"), {L"@set 2018 X", L"@cancel"}}));
  EXPECT_EQ(valuesOf(reference).at(L"CODICE"), L"c");
}

// A break after OK stops the change before CODICE is written. The cancel line is printed twice,
// and _END in the transcript closes the undo group.
TEST_F(BlockAttributeCommands, ABreakStopsTheChangeAndClosesItsUndoGroup) {
  const AcDbObjectId reference = insert(L"A11", 0, {{L"CODICE", L"c"}});
  const std::wstring shown =
      run(concat({{L"Zavotrek_ChgBlockAtt"}, selectAllOf(L"A11"), {L"@set 2018 X", L"@ok", L"@break"}}));
  const size_t first = shown.find(L"*Annullato*");
  ASSERT_NE(first, std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"*Annullato*", first + 1), std::wstring::npos) << "the cancel line twice";
  EXPECT_THAT(shown, HasSubstr(L"_END"));
  EXPECT_EQ(valuesOf(reference).at(L"CODICE"), L"c");
}

// --- Search ---

class FindCommand : public BlockAttributeCommands {
 protected:
  // hits_ holds the two A#1 references whose CODICE matches STRADA* ignoring case and a leading
  // blank. Piazza does not match, and the A11 reference matches the text but belongs to the other
  // block.
  FindCommand() {
    hits_ = {insert(L"A#1", 0, {{L"CODICE", L"Strada 1"}, {L"NOTE", L"x"}}),
             insert(L"A#1", 10, {{L"CODICE", L" strada 22 "}, {L"NOTE", L"y"}})};
    insert(L"A#1", 20, {{L"CODICE", L"Piazza"}});
    insert(L"A11", 30, {{L"CODICE", L"Strada 3"}});
  }
  std::vector<AcDbObjectId> hits_;
};

TEST_F(FindCommand, FindsTheMatchingReferencesOfTheBlockAndLeavesThemAsThePreviousSelection) {
  // The two empty lines answer the RETURN pause after each of the two hits. SELECT P with an empty
  // line then reselects the previous set.
  const std::wstring shown = run({L"Zavotrek_FindBlockAtt", L"@select 1003 A#1", L"@ok", L"@select 1003 CODICE",
                                  L"@set 2018 STRADA*", L"@ok", L"", L"", L"SELECT", L"P", L""});
  EXPECT_THAT(shown, HasSubstr(L"Premere RETURN per proseguire..."));
  EXPECT_THAT(shown, HasSubstr(L"\nEntità trovate: 2\n"));
  EXPECT_THAT(previousSelection(), UnorderedElementsAreArray(hits_));
}

TEST_F(FindCommand, TheMeterIsFullWhenEveryReferenceIsTested) {
  const std::wstring shown =
      run({L"Zavotrek_FindBlockAtt", L"@select 1003 A#1", L"@ok", L"@select 1003 CODICE", L"@set 2018 nulla", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Elaborazione...: 100%\n"));
}

// Esc at the first pause leaves exactly one pause prompt, yet the count and the previous selection
// still hold both matches.
TEST_F(FindCommand, EscAtThePauseStopsTheSteppingAndStillSelectsEveryMatch) {
  const std::wstring shown = run({L"Zavotrek_FindBlockAtt", L"@select 1003 A#1", L"@ok", L"@select 1003 CODICE",
                                  L"@set 2018 strada*", L"@ok", L"^C"});
  size_t pauses = 0;
  for (size_t at = shown.find(L"Premere RETURN"); at != std::wstring::npos;
       at = shown.find(L"Premere RETURN", at + 1)) {
    ++pauses;
  }
  EXPECT_EQ(pauses, 1u);
  EXPECT_THAT(shown, HasSubstr(L"\nEntità trovate: 2\n"));
  EXPECT_THAT(previousSelection(), UnorderedElementsAreArray(hits_));
}

// NOTE "Y" matches only the reference whose note is "y", so a match needs every listed row to
// match, and case is ignored here too.
TEST_F(FindCommand, EveryListedAttributeMustMatch) {
  const std::wstring shown = run({L"Zavotrek_FindBlockAtt", L"@select 1003 A#1", L"@ok", L"@select 1003 CODICE",
                                  L"@set 2018 strada*", L"@select 1003 NOTE", L"@set 2018 Y", L"@ok", L""});
  EXPECT_THAT(shown, HasSubstr(L"\nEntità trovate: 1\n"));
  EXPECT_THAT(previousSelection(), UnorderedElementsAreArray({hits_[1]}));
}

// The pattern matches no CODICE, so the warning line replaces the count line.
TEST_F(FindCommand, NoMatchIsSaid) {
  const std::wstring shown =
      run({L"Zavotrek_FindBlockAtt", L"@select 1003 A#1", L"@ok", L"@select 1003 CODICE", L"@set 2018 nulla", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"\nATTENZIONE: Nessuna entità trovata!\n"));
}

// The picker lists A#1 but not SENZA, which has no attribute definitions.
TEST_F(FindCommand, TheBlockPickerOffersOnlyBlocksWithAttributes) {
  const std::wstring shown = run({L"Zavotrek_FindBlockAtt", L"@show", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"\"A#1\""));
  EXPECT_THAT(shown, Not(HasSubstr(L"\"SENZA\"")));
}

}  // namespace
}  // namespace duvrak::test
