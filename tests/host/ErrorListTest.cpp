// Zavotrek_ShowErrors on error lists made by the test: the empty list, rows sorted by their "Zona"
// text, "Modifica tutte" offered only for a missing code shared with another entry of the same
// kind, deletion that leaves the array at closing with the order kept, an entry without code still
// listed, and the step through the errors with its prompts, zoom and keywords.
#include "ErrorListDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "DrawingCheck.h"
#include "DvView.h"
#include "Tematismi.h"
#include "ZoneCheckFixture.h"

namespace duvrak::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test starts with five lines drawn, line i running from (100·i, 0) to (100·i + 10, 5), so
// entity 2 spans x 200 to 210. Their ids are kept in entities_ so addError can point entries at
// them by index.
class ErrorList : public ZoneCheckFixture {
 protected:
  ErrorList() {
    for (int i = 0; i < 5; ++i) {
      entities_.push_back(
          append(std::make_unique<AcDbLine>(AcGePoint3d(100 * i, 0, 0), AcGePoint3d(100 * i + 10, 5, 0))));
    }
  }

  // An entry for the i-th line of the test (null id for -1).
  void addError(ACHAR kind, const wchar_t* code, const wchar_t* error, int entity) {
    ZoneError entry(kind);
    entry.m_code = code;
    // The description is built from the code, so "ZZ" gives "descrizione di ZZ". c_str() is read
    // while the temporary wstring still lives, within the same full expression.
    entry.m_description = (L"descrizione di " + std::wstring(code)).c_str();
    entry.m_error = error;
    // An indexed entry copies its line's box. An entry given -1 keeps a null entity and gets a box
    // at x 900 to 910, away from every line, so a zoom to it is never confused with a zoom to a
    // line.
    if (entity >= 0) {
      entry.m_entity = entities_[entity];
      entry.m_extents = AcDbExtents(AcGePoint3d(100 * entity, 0, 0), AcGePoint3d(100 * entity + 10, 5, 0));
    } else {
      entry.m_extents = AcDbExtents(AcGePoint3d(900, 0, 0), AcGePoint3d(910, 5, 0));
    }
    document_->m_errors.append(entry);
  }

  // Lists each entry of the document's array as "kind:code", in array order. For example 'P' with
  // "ZZ" gives "P:ZZ", and an empty code gives "P:". This shows what is left in the array after
  // the dialog closes.
  std::vector<std::wstring> codes() {
    std::vector<std::wstring> texts;
    for (int i = 0; i < document_->m_errors.length(); ++i) {
      texts.push_back(std::wstring(1, document_->m_errors[i].m_kind) + L":" +
                      document_->m_errors[i].m_code.GetString());
    }
    return texts;
  }

  std::vector<AcDbObjectId> entities_;
};

// The text between the row's "#" line start and its end, for each row in the order shown by the
// last "@show" of the list control.
std::vector<std::wstring> shownRows(const std::wstring& transcript) {
  // Parsing starts at the last "[2026]", the list control of the final dump, so rows from earlier
  // dumps are ignored.
  const size_t at = transcript.rfind(L"[2026]");
  std::vector<std::wstring> rows;
  size_t line = transcript.find(L"\n    #", at);
  // Rows are the lines beginning with a newline, four spaces and "#" that come before the next
  // control line "\n  [". Each row's text is the first quoted string on its line.
  while (line != std::wstring::npos && line < transcript.find(L"\n  [", at)) {
    const size_t open = transcript.find(L'"', line);
    rows.push_back(transcript.substr(open + 1, transcript.find(L'"', open + 1) - open - 1));
    line = transcript.find(L"\n    #", line + 1);
  }
  return rows;
}

// The line of the control in the last "@show".
std::wstring shownControl(const std::wstring& transcript, int id) {
  const std::wstring start = L"\n  [" + std::to_wstring(id) + L"] ";
  // Searching backwards makes the last dump win. An id that was never shown gives an empty string,
  // which fails every HasSubstr and passes every Not(HasSubstr).
  const size_t at = transcript.rfind(start);
  if (at == std::wstring::npos) return {};
  // The result runs from after the newline up to the next one, so it holds the "[id]" prefix and
  // the control's state words.
  return transcript.substr(at + 1, transcript.find(L'\n', at + 1) - at - 1);
}

TEST_F(ErrorList, AnEmptyListIsSaidAndNoDialogOpens) {
  const std::wstring shown = runCommand(L"Zavotrek_ShowErrors");
  // With no entries, the command only prints the empty-list message and never opens the dialog
  // titled "Lista Errori".
  EXPECT_THAT(shown, HasSubstr(L"\nLa lista degli errori è vuota.\n"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Lista Errori")));
}

TEST_F(ErrorList, RowsAreSortedByZonaAndFixAllIsOfferedOnlyForAMissingCodeSharedByKind) {
  // The entries are added out of sorted order. The expected rows come back with the kind first and
  // then the code, so L:ZZ precedes N:AA, and the empty code "P:" precedes "P:ZZ".
  addError(L'P', L"ZZ", kZoneNotInTable, 0);
  addError(L'N', L"AA", L"blocco \"CROCE\" non trovato su disco", 1);
  addError(L'P', L"ZZ", kZoneNotInTable, 2);
  addError(L'P', L"", kZoneNotInTable, 3);
  addError(L'L', L"ZZ", kZoneNotInTable, 4);

  // The list is dumped before and after selecting row #3, then closed with OK.
  std::wstring shown = runCommand(L"Zavotrek_ShowErrors", {L"@show", L"@select 2026 #3", L"@show", L"@ok"});
  EXPECT_THAT(shownRows(shown), ElementsAre(L"L:ZZ", L"N:AA", L"P:", L"P:ZZ", L"P:ZZ"))
      << "an entry without code is still an error";
  // Control 2002 must be enabled here: its line lacks "disabilitato".
  EXPECT_THAT(shownControl(shown, 2002), Not(HasSubstr(L"disabilitato")));

  // Selecting L:ZZ disables 2002. Both other ZZ entries share the code but are of kind P, not L.
  shown = runCommand(L"Zavotrek_ShowErrors", {L"@select 2026 L:ZZ", L"@show", L"@ok"});
  EXPECT_THAT(shownControl(shown, 2002), HasSubstr(L"disabilitato")) << "the other ZZ entries are of another kind";
  // N:AA carries a block-not-found error rather than kZoneNotInTable, so 2002 is disabled for it
  // as well.
  shown = runCommand(L"Zavotrek_ShowErrors", {L"@select 2026 N:AA", L"@show", L"@ok"});
  EXPECT_THAT(shownControl(shown, 2002), HasSubstr(L"disabilitato"));
  // Three runs closed with OK remove none of the five entries.
  EXPECT_EQ(document_->m_errors.length(), 5);
}

TEST_F(ErrorList, DeletedRowsLeaveTheArrayAtClosingAndTheOthersKeepTheirOrder) {
  addError(L'P', L"ZZ", kZoneNotInTable, 0);
  addError(L'N', L"AA", L"blocco \"CROCE\" non trovato su disco", 1);
  addError(L'P', L"", kZoneNotInTable, 2);
  addError(L'L', L"BB", kZoneNotInTable, 3);
  const std::wstring shown =
      runCommand(L"Zavotrek_ShowErrors", {L"@click 2003", L"@select 2026 N:AA", L"@click 2003", L"@show", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"Selezionare una riga")) << "Elimina without a row";
  EXPECT_THAT(shownRows(shown), ElementsAre(L"L:BB", L"P:", L"P:ZZ"));
  // The dialog was closed with Cancel, yet N:AA has left the array. The rest keep their insertion
  // order (P:ZZ, P:, L:BB), not the sorted order of the list.
  EXPECT_THAT(codes(), ElementsAre(L"P:ZZ", L"P:", L"L:BB"));
}

TEST_F(ErrorList, AnEntryThatCannotBeFixedFromTheListGetsTheAdvice) {
  // None of these three entries can be fixed from the list. The first has no object (-1), the
  // second is a damaged zone, and the third needs an attribute on a line, which carries no
  // attributes.
  addError(L'P', L"B1", L"manca il centroide della zona", -1);
  addError(L'P', L"B1", L"zona danneggiata - elenco delle entità illeggibile: eKeyNotFound", 0);
  addError(L'P', L"B2", L"l'attributo \"Codice\" (CODICE) non può essere vuoto", 1);  // on a line, no block
  const std::wstring advice = L"Per risolvere l'errore, chiudere la lista degli errori e correggere il disegno.";
  // Each row gets a run of its own: select it, click 2001, accept the message box with ok, then
  // close.
  for (const wchar_t* row : {L"#0", L"#1", L"#2"}) {
    const std::wstring shown = runCommand(L"Zavotrek_ShowErrors", {std::wstring(L"@select 2026 ") + row, L"@click 2001",
                                                                   L"@answer ok", L"@ok"});
    EXPECT_THAT(shown, HasSubstr(advice)) << row;
    // No DDATTE appears in the transcript, so no attribute edit is started for any of the rows.
    EXPECT_THAT(shown, Not(HasSubstr(L"DDATTE"))) << row;
  }
  EXPECT_EQ(document_->m_errors.length(), 3);
}

TEST_F(ErrorList, ModificaOnABlockErrorOpensTheAttributeEditorOnTheBlock) {
  const AcDbObjectId point = drawPointZone(L"POZ", L"30,30", L"P-1");
  addError(L'N', L"POZ", L"l'attributo \"Codice del lotto\" (CODICE) non può essere vuoto", 0);
  document_->m_errors[0].m_entity = point;
  // "Q-7" is the answer given to the editor's prompt for the new value.
  runCommand(L"Zavotrek_ShowErrors", {L"@select 2026 N:POZ", L"@click 2001", L"Q-7", L"@ok"});
  AcDbObjectPointer<AcDbBlockReference> reference(point, AcDb::kForRead);
  std::unique_ptr<AcDbObjectIterator> attributes(reference->attributeIterator());
  ASSERT_FALSE(attributes->done());
  AcDbObjectPointer<AcDbAttribute> attribute(attributes->objectId(), AcDb::kForRead);
  EXPECT_STREQ(attribute->textStringConst(), L"Q-7");
  EXPECT_EQ(document_->m_errors.length(), 1) << "the entry stays until the next check";
}

TEST_F(ErrorList, SteppingZoomsToEachRowWithItsPromptAndEscReturnsToTheList) {
  addError(L'N', L"AA", L"blocco \"CROCE\" non trovato su disco", 1);
  addError(L'P', L"BB", L"manca il centroide della zona", -1);
  addError(L'L', L"CC", kZoneNotInTable, 4);
  ads_point lowBefore, highBefore;
  DvGetViewWindow(lowBefore, highBefore);
  // Stepping starts from button 2000 with row #0 selected. The empty answers are Enter presses,
  // "P" steps back one row, and "^C" returns to the list, which is then dumped and closed.
  const std::wstring shown = runCommand(L"Zavotrek_ShowErrors", {L"@select 2026 #0", L"@click 2000", L"", L"", L"",
                                                                 L"P", L"^C", L"@show", L"@ok"});

  EXPECT_THAT(shown, HasSubstr(L"\nZona CC: zona non presente nel database\n"));
  EXPECT_THAT(shown, HasSubstr(L"Premere INVIO o SPAZIO per il prossimo errore, ESC per tornare alla lista o "
                               L"[Modifica]: "));
  EXPECT_THAT(shown, HasSubstr(L"Premere INVIO o SPAZIO per il prossimo errore, ESC per tornare alla lista o "
                               L"[Modifica/Precedente]: "));
  EXPECT_THAT(shown, HasSubstr(L"Premere ESC per tornare alla lista o [Precedente]: "))
      << "the last row: no Enter, no fix for a missing centroid";
  EXPECT_EQ(shownRows(shown).size(), 3u);
  // After the escape the list is back with all three rows, and 2026 does not report "nessuna" for
  // its selection.
  EXPECT_THAT(shownControl(shown, 2026), Not(HasSubstr(L"nessuna")));
  ads_point low, high;
  DvGetViewWindow(low, high);
  EXPECT_FALSE(low[X] == lowBefore[X] && high[X] == highBefore[X]) << "the view followed the errors";
  // The view ends on the row stepped back to, whose line spans x 100 to 110. The window's x range
  // must therefore reach below 100 and above 110.
  EXPECT_LT(low[X], 100.0);
  EXPECT_GT(high[X], 110.0) << "the view shows the row stepped back to";
}

TEST_F(ErrorList, AnEntryWithoutAPlaceInTheDrawingKeepsTheViewAndTheStatusBarSaysSo) {
  const double infinity = std::numeric_limits<double>::infinity();
  // Neither box gives a usable place. One is the default, empty AcDbExtents; the other is infinite
  // along x.
  const AcDbExtents unplaced[] = {
      AcDbExtents(),  // the empty box of an entry without an object (a failed export's)
      AcDbExtents(AcGePoint3d(-infinity, 0, 0), AcGePoint3d(infinity, 5, 0)),
  };
  for (const AcDbExtents& extents : unplaced) {
    // Emptying the array before each pass leaves a single entry at index 0 for the "#0" selection.
    document_->m_errors.setLogicalLength(0);
    addError(L'P', L"SH", L"impossibile scrivere il file", -1);
    document_->m_errors[0].m_extents = extents;
    ads_point lowBefore, highBefore;
    DvGetViewWindow(lowBefore, highBefore);
    const std::wstring shown =
        runCommand(L"Zavotrek_ShowErrors", {L"@select 2026 #0", L"@click 2000", L"^C", L"@show", L"@ok"});
    EXPECT_THAT(shown, HasSubstr(L"\nZona SH: impossibile scrivere il file\n"));
    EXPECT_THAT(shownControl(shown, 1009), HasSubstr(L"non ha una posizione nel disegno"));
    ads_point low, high;
    DvGetViewWindow(low, high);
    // Both axes are compared exactly, because the view must not move at all.
    for (int axis : {X, Y}) {
      EXPECT_EQ(low[axis], lowBefore[axis]);
      EXPECT_EQ(high[axis], highBefore[axis]);
    }
  }
}

TEST(ErrorListCommands, TheCheckAndTheListJoinTheCommandTableInTheirOrder) {
  std::vector<std::wstring> names;
  const ZavotrekCommand* check = nullptr;
  const ZavotrekCommand* list = nullptr;
  // The table ends at a row with a null name. names collects every name in table order.
  for (const ZavotrekCommand* row = gZavotrekCommands; row->name != nullptr; ++row) {
    names.emplace_back(row->name);
    if (names.back() == L"Zavotrek_CheckShape") check = row;
    if (names.back() == L"Zavotrek_ShowErrors") list = row;
  }
  ASSERT_NE(check, nullptr);
  ASSERT_NE(list, nullptr);
  // check and list point into the same array, so comparing the pointers compares their positions:
  // the check must come first.
  EXPECT_LT(check, list);
  // check - gZavotrekCommands is the check's index. find returns end() for a missing name, which
  // is never before that index, so this check also fails when ModFSZona is absent.
  EXPECT_LT(std::find(names.begin(), names.end(), L"Zavotrek_ModFSZona"), names.begin() + (check - gZavotrekCommands));
  EXPECT_EQ(check->handler, &CheckShape);
  EXPECT_EQ(list->handler, &ShowErrors);
  EXPECT_EQ(check->flags, ACRX_CMD_MODAL);
  EXPECT_EQ(list->flags, ACRX_CMD_MODAL);
}

}  // namespace
}  // namespace duvrak::test
