/*
 * Tests the host's command loop end to end. Each test starts a host with the test module loaded,
 * feeds it scripted lines through ScriptedInput, runs runCommandLoop until the lines run out, and
 * then checks the transcript. Parameterized suites cover how typed names are matched (case, the _
 * . ' marks, surrounding blanks), which words end the session, what may run in transparent
 * context, and the keywords of the ARX command. The ScriptedInput object must be alive while the
 * loop runs, because the loop reads its lines from it and it records what was shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/CommandLoop.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// Joins the folder and the name with a backslash, so L"HostTestModule.arx" becomes the folder, a
// backslash, then that name.
std::wstring modulePath(const wchar_t* fileName) { return testModulesFolder() + L"\\" + fileName; }

// A host with the test module loaded (its commands HostTest_Hello / _Ciao, the transparent
// HostTest_Status / _Stato, and HostTest_Fail, which throws).
class CommandLoop : public HostFixture {
 protected:
  CommandLoop() {
    // startHost must come first because the load below goes through host_.
    startHost();
    // An empty script takes whatever loading prints, so the transcripts returned by run() begin at
    // the first prompt, as the first test's expected text shows.
    ScriptedInput quiet{};
    host_->modules().load(modulePath(L"HostTestModule.arx"));
  }

  // Runs the loop on `lines` and returns what it showed.
  std::wstring run(std::vector<std::wstring> lines) {
    // The input lives only for this call, and the loop reads lines from it until none are left,
    // which ends the session.
    ScriptedInput input(std::move(lines));
    host::runCommandLoop(*host_);
    return input.transcript();
  }
};

TEST_F(CommandLoop, ScriptLinesAreEchoedAfterThePromptAndTheEndOfInputEndsTheSession) {
  // After the single line the loop prompts again and meets the end of input, shown as an empty
  // echo after "Comando: ". It then unloads the module, which prints the unload and detach lines
  // and leaves the loaded list empty.
  EXPECT_EQ(run({L"HostTest_Hello"}),
            L"Comando: HostTest_Hello\nHostTestModule.arx: ciao\nComando: \nHostTestModule.arx: unload\n"
            L"HostTestModule: detach\n");
  EXPECT_TRUE(host_->modules().loadedPaths().empty());
}

struct TypedCase {
  const wchar_t* typed;
  const wchar_t* shows;  // what the transcript then holds
};

class CommandNames : public CommandLoop, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(CommandNames, AreFoundWithoutCaseByTheirMarks) {
  // Matched as a substring because the transcript also holds the prompts and the unload lines.
  EXPECT_THAT(run({GetParam().typed}), HasSubstr(GetParam().shows));
}

// Case does not matter, and the local name HostTest_Ciao works. _, ._, ' and blanks are taken off.
// A leading _ before a local name is rejected, a leading - stays part of the name, unknown names
// are echoed in upper case, ^C cancels, and a throwing command gives one error line with its
// message.
INSTANTIATE_TEST_SUITE_P(
    Host, CommandNames,
    ::testing::Values(TypedCase{L"hosttest_hello", L"arx: ciao\n"}, TypedCase{L"HostTest_Ciao", L"arx: ciao\n"},
                      TypedCase{L"_HostTest_Hello", L"arx: ciao\n"}, TypedCase{L"._hosttest_hello", L"arx: ciao\n"},
                      TypedCase{L"'HostTest_Hello", L"arx: ciao\n"}, TypedCase{L"  HostTest_Hello  ", L"arx: ciao\n"},
                      TypedCase{L"_HostTest_Ciao",
                                L"Comando sconosciuto \"_HOSTTEST_CIAO\". Digitare HELP per la guida.\n"},
                      TypedCase{L"foo", L"Comando sconosciuto \"FOO\". Digitare HELP per la guida.\n"},
                      TypedCase{L"-HostTest_Hello", L"Comando sconosciuto \"-HOSTTEST_HELLO\"."},
                      TypedCase{L"_", L"Comando sconosciuto \"_\"."}, TypedCase{L"^C", L"Comando: ^C\n*Annulla*\n"},
                      TypedCase{L"HostTest_Fail", L"Errore nel comando HostTest_Fail: guasto simulato\n"}));

TEST_F(CommandLoop, TheLoopGoesOnAfterAFailingCommandAnUnknownNameEscAndEnter) {
  // The final hello still prints, so the loop survived each earlier line. Blank and spaces-only
  // lines must not be reported as an unknown empty name.
  const std::wstring shown = run({L"HostTest_Fail", L"nessuno", L"^C", L"", L"   ", L"HostTest_Hello"});
  EXPECT_THAT(shown, HasSubstr(L"arx: ciao\n"));
  EXPECT_THAT(shown, Not(HasSubstr(L"Comando sconosciuto \"\"")));
}

TEST_F(CommandLoop, HelpSaysHowToOpenADrawingAndListsTheCommandsAndTheActions) {
  // By its global, local and transparent name; the session ends after the lines, so one run.
  const std::wstring shown = run({L"HELP", L"guida", L"'help"});
  const auto timesShown = [&](const std::wstring& part) {
    int count = 0;
    // Each search restarts one character past the previous hit, so every hit is counted, and each
    // of the three HELP runs must print each part exactly once.
    for (size_t at = shown.find(part); at != std::wstring::npos; at = shown.find(part, at + 1)) ++count;
    return count;
  };
  for (const wchar_t* part : {L"OPEN e il suo percorso, oppure il percorso sulla riga di comando",
                              L"\n  -BOUNDARY/-CONTORNI -INSERT/-INSERISCI -LAYER ARC/ARCO ARX ",
                              // The loaded module's commands, under their group.
                              L":\n  HostTest_Hello HostTest_Status HostTest_Fail", L"\n  @answer parola "}) {
    EXPECT_EQ(timesShown(part), 3) << testing::PrintToString(std::wstring(part));
  }
  EXPECT_THAT(shown, Not(HasSubstr(L"sconosciuto")));
}

struct QuitCase {
  const wchar_t* typed;
  bool quits;
};

class QuitNames : public CommandLoop, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitNames, EndTheSessionBeforeTheNextLine) {
  const std::wstring shown = run({GetParam().typed, L"HostTest_Hello"});
  // A quitting word ends the session before the next line is read, so "arx: ciao" is missing. In
  // every case the module is still unloaded when the session ends.
  EXPECT_EQ(shown.find(L"arx: ciao") == std::wstring::npos, GetParam().quits) << shown;
  EXPECT_THAT(shown, HasSubstr(L"HostTestModule.arx: unload\n"));
}

// "_ESCI" fails because a local name cannot take the global mark, and "QUITTA" fails because a
// name must match whole, not by its beginning.
INSTANTIATE_TEST_SUITE_P(Host, QuitNames,
                         ::testing::Values(QuitCase{L"QUIT", true}, QuitCase{L"_quit", true}, QuitCase{L".QUIT", true},
                                           QuitCase{L"esci", true}, QuitCase{L"_ESCI", false},
                                           QuitCase{L"QUITTA", false}));

TEST_F(CommandLoop, InsideACommandOnlyTransparentCommandsRun) {
  ScriptedInput input{};
  // runTypedCommand is called directly in Transparent context. It returns true only when the
  // command ran, and here only the command marked transparent does.
  EXPECT_TRUE(host::runTypedCommand(*host_, L"'HostTest_Stato", host::CommandContext::Transparent));
  EXPECT_THAT(input.takeTranscript(), HasSubstr(L"arx: stato\n"));
  EXPECT_FALSE(host::runTypedCommand(*host_, L"'HostTest_Hello", host::CommandContext::Transparent));
  // QUIT is refused transparently, so no quit is requested.
  EXPECT_FALSE(host::runTypedCommand(*host_, L"'QUIT", host::CommandContext::Transparent));
  const std::wstring shown = input.takeTranscript();
  EXPECT_THAT(shown, HasSubstr(L"non può essere usato in modo trasparente"));
  EXPECT_THAT(shown, Not(HasSubstr(L"ciao")));
  EXPECT_FALSE(host_->quitRequested());
}

struct ArxCase {
  std::vector<std::wstring> answers;  // after "ARX"
  const wchar_t* shows;
};

class ArxCommand : public CommandLoop, public ::testing::WithParamInterface<ArxCase> {
 protected:
  // Points the ACAD environment value at the test modules folder, which the cases below rely on
  // when they load modules by bare name such as HostTestRefuses.
  void SetUp() override { ASSERT_TRUE(host_->setEnvironmentValue(L"ACAD", testModulesFolder())); }
};

TEST_P(ArxCommand, AcceptsTheItalianAndTheGlobalKeywords) {
  std::vector<std::wstring> lines{L"ARX"};
  // ARX comes first, then the answers to its prompts.
  lines.insert(lines.end(), GetParam().answers.begin(), GetParam().answers.end());
  EXPECT_THAT(run(std::move(lines)), HasSubstr(GetParam().shows));
}

// The option accepts its local and global names in any case, or an abbreviation such as "s".
// "_Carica" is rejected and asked again. Module names work with or without .arx and in quotes, and
// ^C cancels the prompt.
INSTANTIATE_TEST_SUITE_P(
    Host, ArxCommand,
    ::testing::Values(ArxCase{{L"?"}, L"Applicazioni ObjectARX caricate:\nHostTestModule.arx\n"},
                      ArxCase{{L"_?"}, L"Applicazioni ObjectARX caricate:\nHostTestModule.arx\n"},
                      ArxCase{{L"Scarica", L"HostTestModule"}, L"HostTestModule.arx scaricato."},
                      ArxCase{{L"s", L"HostTestModule.arx"}, L"HostTestModule.arx scaricato."},
                      ArxCase{{L"_unload", L"HostTestModule"}, L"HostTestModule.arx scaricato."},
                      ArxCase{{L"UNLOAD", L"HostTestModule"}, L"HostTestModule.arx scaricato."},
                      ArxCase{{L"carica", L"HostTestRefuses"}, L"HostTestRefuses.arx non riuscita"},
                      ArxCase{{L"_L", L"HostTestOldApi"}, L"versione 17.1"},
                      ArxCase{{L"Load", L"\"HostTestModule\""}, L"HostTestModule.arx è già caricato."},
                      ArxCase{{L"_Carica", L"?"}, L"Opzione non valida.\nImmettere un'opzione [?/Carica/Scarica]: ?\n"},
                      ArxCase{{L"Carica", L"^C"}, L"*Annulla*"}));

}  // namespace
}  // namespace duvrak::test
