// acedGetFileD on the transcript: the actions it takes, names completed and checked, the
// "type it" choice, refusals and the ways it is cancelled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "acedads.h"
#include "acutmem.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

// C:\Disegni holds tavola.dwg and the folder Vecchi.
class FileDialog : public ::testing::Test {
 protected:
  // Writes two files under the temporary prefix's drive_c. C:\Disegni then holds tavola.dwg and
  // the folder Vecchi with a.dwg, and there is no altro.dwg, so the default name given to run
  // never exists.
  FileDialog() {
    prefix_.writeFile("drive_c/Disegni/tavola.dwg", "x");
    prefix_.writeFile("drive_c/Disegni/Vecchi/a.dwg", "x");
  }

  // Runs the dialog over the lines; the chosen name ("" for none), the status and the transcript.
  struct Outcome {
    // acedGetFileD's return value. restype is the type it left in the result buffer.
    int status;
    short restype;
    std::wstring name;
    short number;
    std::wstring shown;
  };
  Outcome run(std::vector<std::wstring> lines, int flags, const wchar_t* defaultName = L"C:\\Disegni\\altro.dwg",
              ScriptedInput::Mode mode = ScriptedInput::Mode::Strict) {
    ScriptedInput input(std::move(lines), mode);
    resbuf result{};
    // Preset to RTNONE, so a run that never fills the buffer reports RTNONE.
    result.restype = RTNONE;
    Outcome outcome{
        acedGetFileD(L"Selezionare blocco", defaultName, L"dwg", flags, &result), result.restype, {}, 0, {}};
    if (result.restype == RTSTR) {
      // The name is copied before the buffer's string is released with acutDelString.
      outcome.name = result.resval.rstring;
      acutDelString(result.resval.rstring);
    } else if (result.restype == RTSHORT) {
      // An RTSHORT result carries the number given by the "type it" choice.
      outcome.number = result.resval.rint;
    }
    // Read while the scripted input still lives.
    outcome.shown = input.transcript();
    return outcome;
  }

  duvrak::test::TempPrefix prefix_;
};

TEST_F(FileDialog, ShowsItselfAndTakesAnExistingFile) {
  // Typed with DISEGNI in capitals but returned as C:\Disegni, the spelling the folder has on
  // disk.
  const Outcome outcome = run({L"@file C:\\DISEGNI\\tavola.dwg"}, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.restype, RTSTR);
  EXPECT_EQ(outcome.name, L"C:\\Disegni\\tavola.dwg");
  EXPECT_THAT(outcome.shown, HasSubstr(L"--- Selezionare blocco [Apri] ---\n"));
  EXPECT_THAT(outcome.shown, HasSubstr(L"Tipo di file: *.dwg\nNome predefinito: C:\\Disegni\\altro.dwg\n"));
  EXPECT_THAT(outcome.shown, HasSubstr(L"Risposta: C:\\Disegni\\tavola.dwg\n"));
}

struct NameCase {
  const char* name;
  const wchar_t* typed;
  const wchar_t* chosen;
};

class FileDialogNames : public FileDialog, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileDialogNames, CompletesTheNameTyped) {
  // Names are completed against the folder of the default name, C:\Disegni: a missing .dwg is
  // added, subfolders are followed and .. steps back up.
  const Outcome outcome = run({std::wstring(L"@file ") + GetParam().typed}, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.name, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Names, FileDialogNames,
                         ::testing::Values(NameCase{"RelativeToTheDefaultsFolder", L"tavola.dwg",
                                                    L"C:\\Disegni\\tavola.dwg"},
                                           NameCase{"ExtensionAdded", L"tavola", L"C:\\Disegni\\tavola.dwg"},
                                           NameCase{"InASubfolder", L"Vecchi\\a", L"C:\\Disegni\\Vecchi\\a.dwg"},
                                           NameCase{"DotsWalkUp", L"Vecchi\\..\\tavola", L"C:\\Disegni\\tavola.dwg"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(FileDialog, NativePathsComeInWindowsForm) {
  const std::string native = (prefix_.driveC() / "Disegni" / "tavola.dwg").string();
  const Outcome outcome = run({L"@file " + std::wstring(native.begin(), native.end())}, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.name, L"C:\\Disegni\\tavola.dwg");
}

TEST_F(FileDialog, RefusesMissingFilesAndFoldersAndAsksAgain) {
  // Three refusals come before the answer: a missing file, a folder, and @ok pointing at the
  // missing default altro.dwg. The fourth line is then accepted.
  const Outcome outcome = run({L"@file manca.dwg", L"@file Vecchi\\", L"@ok", L"@file tavola"}, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.name, L"C:\\Disegni\\tavola.dwg");
  EXPECT_THAT(outcome.shown, HasSubstr(L"File non trovato: C:\\Disegni\\manca.dwg"));
  EXPECT_THAT(outcome.shown, HasSubstr(L"è una cartella: indicare un file."));
  EXPECT_THAT(outcome.shown, HasSubstr(L"File non trovato: C:\\Disegni\\altro.dwg"));
}

TEST_F(FileDialog, OkTakesTheDefaultName) {
  const Outcome outcome = run({L"@ok"}, 0, L"C:\\Disegni\\tavola.dwg");
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.name, L"C:\\Disegni\\tavola.dwg");
}

TEST_F(FileDialog, TypeItGivesTheShortOne) {
  const Outcome outcome = run({L"@type"}, 0);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.restype, RTSHORT);
  EXPECT_EQ(outcome.number, 1);
}

TEST_F(FileDialog, TypeItIsRefusedWhenTheButtonIsOff) {
  // Flag 2 turns the type-it button off, and the refused @type ends the dialog with RTCAN.
  const Outcome outcome = run({L"@type"}, 2);
  EXPECT_EQ(outcome.status, RTCAN);
  EXPECT_THAT(outcome.shown, HasSubstr(L"non permette di digitare il nome"));
}

TEST_F(FileDialog, NewFileAsksBeforeReplacingAnExistingOne) {
  // Flag 1 is the save form. The existing tavola prompts a replace question, "no" asks for a name
  // again, and nuovo does not exist, so it is taken. With 32 added, tavola is taken from a single
  // line.
  const Outcome outcome = run({L"@file tavola", L"@answer no", L"@file nuovo"}, 1);
  EXPECT_EQ(outcome.status, RTNORM);
  EXPECT_EQ(outcome.name, L"C:\\Disegni\\nuovo.dwg");
  EXPECT_THAT(outcome.shown, HasSubstr(L"--- Selezionare blocco [Salva] ---"));
  EXPECT_THAT(outcome.shown, HasSubstr(L"C:\\Disegni\\tavola.dwg esiste già.\nSostituirlo?"));
  EXPECT_EQ(run({L"@file tavola"}, 1 | 32).name, L"C:\\Disegni\\tavola.dwg");
}

TEST_F(FileDialog, CancelledByCancelTheEndOfInputOrALineThatIsNoAction) {
  EXPECT_EQ(run({L"@cancel"}, 0).status, RTCAN);
  EXPECT_EQ(run({L"^C"}, 0).status, RTCAN);
  // An empty script cancels at the end of input and leaves the buffer at RTNONE.
  const Outcome ended = run({}, 0);
  EXPECT_EQ(ended.status, RTCAN);
  EXPECT_EQ(ended.restype, RTNONE);
  EXPECT_THAT(ended.shown, HasSubstr(L"Risposta: Annulla (fine dell'input)"));
  // In Script mode a line that is not an action cancels the dialog without being consumed.
  ScriptedInput input({L"tavola.dwg"}, ScriptedInput::Mode::Script);
  resbuf result{};
  EXPECT_EQ(acedGetFileD(L"Apri", nullptr, L"dwg", 0, &result), RTCAN);
  EXPECT_EQ(input.nextLine(), L"tavola.dwg");  // left for the command line
}

TEST_F(FileDialog, UnknownActionsAreRefused) {
  // The unknown action is reported and the dialog keeps asking until @cancel ends it.
  const Outcome outcome = run({L"@click 1", L"@cancel"}, 0);
  EXPECT_EQ(outcome.status, RTCAN);
  EXPECT_THAT(outcome.shown, HasSubstr(L"Azione \"@click 1\" non valida per la finestra file."));
}

TEST_F(FileDialog, NeedsAResultBuffer) {
  ScriptedInput input{L"@cancel"};
  // Without a result buffer the call fails with RTERROR before reading any line.
  EXPECT_EQ(acedGetFileD(L"Apri", nullptr, L"dwg", 0, nullptr), RTERROR);
  EXPECT_EQ(input.nextLine(), L"@cancel");
}

}  // namespace
