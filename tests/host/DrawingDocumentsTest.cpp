// The host's drawings: documents with their own databases and files, and the commands OPEN, NEW,
// SAVE, SAVEAS and CLOSE as a script runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "FileContent.h"
#include "HostFixture.h"
#include "ScriptedInput.h"
#include "acedads.h"
#include "acutmem.h"
#include "cadhost/CommandLoop.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/Utf.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// Appends a line to the working drawing's model space.
void drawLine(const AcGePoint3d& start, const AcGePoint3d& end) {
  // The ASSERT macros return from this void function on failure, so a test that finds no working
  // drawing stops adding the line but keeps running.
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  ASSERT_NE(database, nullptr);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, database->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // The unique_ptr owns the line until the append succeeds. If the append assertion fails, the
  // line is deleted on return. Once appended, the database owns the line, so it is released and
  // closed rather than deleted.
  auto line = std::make_unique<AcDbLine>(start, end);
  AcDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, line.get()), Acad::eOk);
  line.release()->close();
  space->close();
}

// The start points of the lines in the working drawing's model space.
std::vector<AcGePoint3d> lineStarts() {
  // Yields an empty vector when no drawing is open, for example after the last CLOSE, or when
  // model space cannot be opened.
  std::vector<AcGePoint3d> starts;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (database == nullptr || acdbOpenObject(space, database->modelSpaceId(), AcDb::kForRead) != Acad::eOk) {
    return starts;
  }
  AcDbBlockTableRecordIterator* raw = nullptr;
  // newIterator hands the iterator to the caller; the unique_ptr deletes it on every return path.
  space->newIterator(raw);
  const std::unique_ptr<AcDbBlockTableRecordIterator> iterator(raw);
  for (; !iterator->done(); iterator->step()) {
    AcDbEntity* entity = nullptr;
    // Entities that fail to open are skipped. Only lines add a start point, but every opened
    // entity is closed.
    if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (const AcDbLine* line = AcDbLine::cast(entity)) starts.push_back(line->startPoint());
    entity->close();
  }
  space->close();
  return starts;
}

// Reads a string system variable. Returns "?" when the read fails or the value is not a string, so
// a comparison with an expected name fails visibly.
std::wstring textVariable(const wchar_t* name) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM || value.restype != RTSTR) return L"?";
  // The string in the resbuf belongs to the caller: it is copied first, then freed with
  // acutDelString.
  std::wstring text = value.resval.rstring;
  acutDelString(value.resval.rstring);
  return text;
}

class DrawingDocuments : public HostFixture {
 protected:
  // Every test starts with a host holding one unsaved drawing titled Drawing1.dxf, as the tests on
  // unsaved titles expect.
  DrawingDocuments() { startHost(); }

  // Runs the typed commands and answers of `lines` at the command prompt; what they showed.
  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    // Only lines still unread at the prompt are run as commands. Answers a command asks for, such
    // as the name after SAVEAS, are read by that command itself, so the loop skips them.
    while (inputStream().peekLine()) {
      const Answer answer = inputStream().readCommand(L"Comando: ");
      // Non-text answers read at the prompt are dropped without running anything.
      if (answer.kind == Answer::Kind::Text)
        host::runTypedCommand(*host_, answer.text, host::CommandContext::AtCommandPrompt);
    }
    // The transcript holds prompts and echoed input as well as messages, which is why a test can
    // match "Comando: SAVE\n" followed by the command's output.
    return input.transcript();
  }

  // Null when no drawing is open, which the tests check after CLOSE.
  AcApDocument* current() const { return acDocManager->curDocument(); }
  // C:\Lavori inside the prefix is where a bare name is saved, as the "salvato in" messages show.
  std::filesystem::path lavori(const std::string& name) const { return prefix_.driveC() / "Lavori" / name; }
};

TEST_F(DrawingDocuments, ADrawingSavedUnderANameIsReopenedWithItsEntities) {
  drawLine(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 6, 0));
  // A bare name gets the .dxf extension and the C:\Lavori folder.
  EXPECT_THAT(run({L"SAVEAS", L"Tavola"}), HasSubstr(L"Disegno salvato in \"C:\\Lavori\\Tavola.dxf\"."));
  EXPECT_STREQ(current()->fileName(), L"C:\\Lavori\\Tavola.dxf");
  EXPECT_STREQ(current()->docTitle(), L"Tavola.dxf");
  run({L"CLOSE"});
  EXPECT_EQ(acDocManager->documentCount(), 0);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);

  // The name is typed in lower case, yet the title comes back as "Tavola.dxf": the file is found
  // on disk and takes its name from there.
  run({L"_OPEN", L"tavola.dxf"});
  ASSERT_NE(current(), nullptr);
  EXPECT_STREQ(current()->docTitle(), L"Tavola.dxf") << "the name as it is on disk";
  const std::vector<AcGePoint3d> starts = lineStarts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], AcGePoint3d(1, 2, 0));
}

TEST_F(DrawingDocuments, TwoDrawingsKeepTheirOwnNamesFoldersAndDatabases) {
  // The folder must exist before SAVEAS can write into it.
  prefix_.makeFolder("drive_c/Progetti");
  drawLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0));
  run({L"SAVEAS", L"C:\\Progetti\\Pianta"});
  AcApDocument* first = current();
  // NUOVO and SALVA are run like NEW and SAVE. SAVE of the unnamed new drawing asks for a name,
  // and "Sezione.dxf" is saved to C:\Lavori.
  run({L"NUOVO", L"SALVA", L"Sezione.dxf"});
  AcApDocument* second = current();
  ASSERT_NE(first, second);
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_NE(first->database(), second->database());
  EXPECT_TRUE(lineStarts().empty()) << "the new drawing is the working one";
  EXPECT_EQ(textVariable(L"DWGNAME"), L"Sezione.dxf");
  EXPECT_EQ(textVariable(L"DWGPREFIX"), L"C:\\Lavori\\");

  // Switching the current document also switches the working database and the DWGNAME and
  // DWGPREFIX values.
  ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first->database());
  EXPECT_EQ(lineStarts().size(), 1u);
  EXPECT_EQ(textVariable(L"DWGNAME"), L"Pianta.dxf");
  EXPECT_EQ(textVariable(L"DWGPREFIX"), L"C:\\Progetti\\");
}

TEST_F(DrawingDocuments, EveryDrawingOpenedOrMadeIsAnnouncedToTheLoadedModules) {
  run({L"SAVEAS", L"Primo"});
  {
    // The module loads while an empty ScriptedInput is in scope, so its output is not counted by
    // the next run's transcript.
    ScriptedInput quiet{};
    host_->modules().load(testModulesFolder() + L"\\HostTestModule.arx");
  }
  // NEW makes Drawing2.dxf, which the module is told about. OPEN of Primo is refused because that
  // file is already open.
  const std::wstring shown = run({L"NEW", L"OPEN", L"Primo"});
  EXPECT_THAT(shown, HasSubstr(L"HostTestModule.arx: loaddwg Drawing2.dxf\n"));
  EXPECT_THAT(shown, HasSubstr(L"Il disegno \"C:\\Lavori\\Primo.dxf\" è già aperto."));
  // The two CLOSEs leave no drawing, so the OPEN that follows loads Primo and announces it.
  EXPECT_THAT(run({L"CLOSE", L"CLOSE", L"OPEN", L"Primo"}), HasSubstr(L"HostTestModule.arx: loaddwg Primo.dxf\n"));
}

struct SaveName {
  const wchar_t* typed;
  // When null, the test checks instead that the drawing kept its unsaved title.
  const char* written;   // file in C:\Lavori, or null when nothing is written
  const wchar_t* shows;  // part of what the command says
};

class SaveNames : public DrawingDocuments, public ::testing::WithParamInterface<SaveName> {};

TEST_P(SaveNames, FollowTheHostsRules) {
  const std::wstring shown = run({L"SAVEAS", GetParam().typed});
  EXPECT_THAT(shown, HasSubstr(GetParam().shows));
  if (GetParam().written) {
    EXPECT_TRUE(std::filesystem::exists(lavori(GetParam().written)));
  } else {
    EXPECT_STREQ(current()->docTitle(), L"Drawing1.dxf") << "still the unsaved drawing";
  }
}

// An empty answer takes the default name Drawing1.dxf. A DWG name is refused, a missing folder
// cannot be written, and ^C cancels, so these three write nothing.
INSTANTIATE_TEST_SUITE_P(Host, SaveNames,
                         ::testing::Values(SaveName{L"Tavola", "Tavola.dxf", L"salvato in \"C:\\Lavori\\Tavola.dxf\""},
                                           SaveName{L"\"Con spazio\"", "Con spazio.dxf",
                                                    L"salvato in \"C:\\Lavori\\Con spazio.dxf\""},
                                           SaveName{L"Copia.v2.dxf", "Copia.v2.dxf", L"Copia.v2.dxf\""},
                                           SaveName{L"", "Drawing1.dxf", L"salvato in \"C:\\Lavori\\Drawing1.dxf\""},
                                           SaveName{L"tavola.DWG", nullptr, L"si salvano solo in formato DXF"},
                                           SaveName{L"Manca\\tavola", nullptr, L"Impossibile salvare il disegno"},
                                           SaveName{L"^C", nullptr, L"*Annulla*"}));

TEST_F(DrawingDocuments, SaveOfANamedDrawingWritesItInPlaceAndAnotherFileIsReplacedOnlyWhenConfirmed) {
  run({L"SAVEAS", L"Tavola"});
  drawLine(AcGePoint3d(7, 7, 0), AcGePoint3d(8, 8, 0));
  // Once a drawing has a name, SAVE writes it there without asking.
  EXPECT_THAT(run({L"SAVE"}), HasSubstr(L"Comando: SAVE\nDisegno salvato in \"C:\\Lavori\\Tavola.dxf\"."));

  prefix_.writeFile("drive_c/Lavori/Altro.dxf", "da non perdere");
  // An empty answer to the overwrite question declines it: the existing file keeps its bytes and
  // the drawing keeps its old name.
  EXPECT_THAT(run({L"SAVEAS", L"Altro", L""}), HasSubstr(L"Il file \"C:\\Lavori\\Altro.dxf\" esiste già."));
  EXPECT_EQ(readFile(lavori("Altro.dxf")), "da non perdere");
  EXPECT_STREQ(current()->docTitle(), L"Tavola.dxf");
  // "S" confirms the overwrite, so the file is rewritten and the drawing takes the new name.
  run({L"SAVEAS", L"Altro", L"S"});
  EXPECT_STREQ(current()->docTitle(), L"Altro.dxf");
  EXPECT_NE(readFile(lavori("Altro.dxf")), "da non perdere");
}

TEST_F(DrawingDocuments, ADwgNameIsOpenedFromTheDxfBesideItAndARealDwgIsRefused) {
  run({L"SAVEAS", L"POZZO"});
  run({L"CLOSE"});
  // The DWG name is resolved to the DXF file with the same base name. The stored file name keeps
  // the casing found on disk.
  run({L"OPEN", L"pozzo.dwg"});
  ASSERT_NE(current(), nullptr);
  EXPECT_STREQ(current()->fileName(), L"C:\\Lavori\\POZZO.dxf");

  // These bytes are not ASCII DXF, so OPEN refuses the file. Only POZZO stays open, leaving the
  // count at 1.
  prefix_.writeFile("drive_c/Lavori/Vero.dwg", std::string("AC1024\0\0\0\0\0\x03\x01", 13));
  EXPECT_THAT(run({L"OPEN", L"Vero.dwg"}), HasSubstr(L"\"C:\\Lavori\\Vero.dwg\" non è un disegno DXF ASCII"));
  EXPECT_EQ(acDocManager->documentCount(), 1);
}

// A drawing whose handles are used up takes no new object: that is said when it is opened, not
// first when a change or a save fails; a drawing with handles left opens without a word about them.
TEST_F(DrawingDocuments, ADrawingWithoutAHandleLeftSaysSoWhenOpened) {
  // A single LINE carries handle 30, an entity to load alongside the header's handle seed.
  const std::string line =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n30\n8\n0\n10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n0\nENDSEC\n";
  // Both passes write to the same file. The CLOSE at the end of each pass lets the next OPEN load
  // it again instead of refusing an already open drawing.
  for (const std::string seed : {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFF0"}) {
    SCOPED_TRACE(seed);
    prefix_.writeFile("drive_c/Lavori/Esaurito.dxf",
                      "0\nSECTION\n2\nHEADER\n9\n$HANDSEED\n5\n" + seed + "\n0\nENDSEC\n" + line + "0\nEOF\n");
    const std::wstring shown = run({L"OPEN", L"Esaurito"});
    ASSERT_STREQ(current()->docTitle(), L"Esaurito.dxf");
    // Only the all-F seed counts as used up. The seed ending in 0 leaves handles free and must
    // produce no message.
    const bool usedUp = seed == "FFFFFFFFFFFFFFFF";
    EXPECT_EQ(shown.find(L"Il disegno \"C:\\Lavori\\Esaurito.dxf\" ha esaurito gli handle") != std::wstring::npos,
              usedUp)
        << toUtf8(shown);
    run({L"CLOSE"});
  }
}

struct MalformedDrawing {
  const char* name;
  const char* content;
};

class MalformedDrawings : public DrawingDocuments, public ::testing::WithParamInterface<MalformedDrawing> {};

// The refused file must name a line in its message. The unsaved Drawing1.dxf stays the only open
// drawing, and the file on disk stays byte for byte as written.
TEST_P(MalformedDrawings, AreRefusedNamingTheirLineAndLeftUntouched) {
  const std::filesystem::path file = prefix_.writeFile("drive_c/Lavori/Rotto.dxf", GetParam().content);
  const std::wstring shown = run({L"OPEN", L"Rotto"});
  EXPECT_THAT(shown, HasSubstr(L"Il disegno \"C:\\Lavori\\Rotto.dxf\" non è un file DXF valido"));
  EXPECT_THAT(shown, HasSubstr(L"line "));
  EXPECT_EQ(acDocManager->documentCount(), 1);
  EXPECT_STREQ(current()->docTitle(), L"Drawing1.dxf");
  EXPECT_EQ(readFile(file), GetParam().content);
}

// The three cases are a word where a coordinate belongs, a word where a group code belongs, and a
// file that ends inside a section. The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Host, MalformedDrawings,
    ::testing::Values(MalformedDrawing{"BadNumber", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nuno\n0\nENDSEC\n0\nEOF\n"},
                      MalformedDrawing{"BadGroupCode", "0\nSECTION\n2\nENTITIES\nzero\nLINE\n0\nENDSEC\n0\nEOF\n"},
                      MalformedDrawing{"NoEndOfSection", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingDocuments, CloseOfAChangedDrawingAsksWhetherToSaveIt) {
  drawLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // "@answer cancel" answers the save question, and cancelling keeps the drawing open.
  EXPECT_THAT(run({L"CLOSE", L"@answer cancel"}), HasSubstr(L"Salvare le modifiche a Drawing1.dxf?"));
  EXPECT_EQ(acDocManager->documentCount(), 1);
  // "yes" saves before closing. Because the drawing has no file name yet, the save asks for one,
  // and "Salvato" is given.
  run({L"CLOSE", L"@answer yes", L"Salvato"});
  EXPECT_EQ(acDocManager->documentCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(lavori("Salvato.dxf")));
  // With no drawing open, SAVE only reports that fact.
  EXPECT_THAT(run({L"SAVE"}), HasSubstr(L"Nessun disegno aperto."));
  run({L"OPEN", L"Salvato", L"CLOSE"});
  EXPECT_EQ(acDocManager->documentCount(), 0) << "an unchanged drawing closes without a question";
}

}  // namespace
}  // namespace duvrak::test

namespace duvrak::test {
namespace {

struct QuitAnswer {
  const char* name;
  std::vector<std::wstring> lines;  // after QUIT
  bool quits;
  bool saved;
};

// Lets gtest print a case by its name instead of by its raw fields.
void PrintTo(const QuitAnswer& c, std::ostream* out) { *out << c.name; }

class QuitWithChanges : public DrawingDocuments, public ::testing::WithParamInterface<QuitAnswer> {};

// In every case the drawing stays open: QUIT only records the request, checked through
// quitRequested.
TEST_P(QuitWithChanges, AsksWhetherToSaveThem) {
  drawLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  std::vector<std::wstring> lines{L"QUIT"};
  lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
  EXPECT_THAT(run(lines), HasSubstr(L"Salvare le modifiche a Drawing1.dxf?"));
  EXPECT_EQ(host_->quitRequested(), GetParam().quits);
  EXPECT_EQ(std::filesystem::exists(lavori("Uscita.dxf")), GetParam().saved);
  EXPECT_EQ(acDocManager->documentCount(), 1);
}

// "yes" saves under the name asked for and quits, "no" quits without saving, and "cancel" does
// neither.
INSTANTIATE_TEST_SUITE_P(Host, QuitWithChanges,
                         ::testing::Values(QuitAnswer{"Yes", {L"@answer yes", L"Uscita"}, true, true},
                                           QuitAnswer{"No", {L"@answer no"}, true, false},
                                           QuitAnswer{"Cancel", {L"@answer cancel"}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingDocuments, QuitOfAnUnchangedDrawingAsksNothing) {
  EXPECT_THAT(run({L"QUIT"}), ::testing::Not(HasSubstr(L"Salvare")));
  EXPECT_TRUE(host_->quitRequested());
}

}  // namespace
}  // namespace duvrak::test
