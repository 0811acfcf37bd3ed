/*
 * Drives the host's ModuleLoader with test modules that print "<name>: <event>" lines into the
 * scripted transcript, and checks both the order of those events and the host's messages. Each
 * test starts its own host; moduleEvents filters the transcript down to module lines, so the
 * ElementsAre checks see only sequences such as attach, init, loaddwg, unload and detach. The
 * tests cover loading, repeated loads, refusals before and after initialisation, missing and
 * invalid files, unloading, locking, loads through the runtime's own functions, and QUIT unloading
 * every module in reverse load order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/CommandLoop.h"
#include "cadhost/ModuleLoader.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/ArxCommands.h"
#include "duvrak/HostServices.h"

namespace duvrak::test {
namespace {

using host::ModuleLoader;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Full path of a module in the test modules folder, joined with a backslash.
std::wstring modulePath(const wchar_t* fileName) { return testModulesFolder() + L"\\" + fileName; }

// The transcript's lines that the test modules printed ("<name>: <event>").
std::vector<std::wstring> moduleEvents(const std::wstring& transcript) {
  std::vector<std::wstring> events;
  std::size_t start = 0;
  // Splits on '\n'. A final line with no newline is still taken, because npos is replaced by the
  // string's size.
  while (start < transcript.size()) {
    std::size_t end = transcript.find(L'\n', start);
    if (end == std::wstring::npos) end = transcript.size();
    const std::wstring line = transcript.substr(start, end - start);
    // rfind(prefix, 0) == 0 is a prefix test. "Secondo" covers the renamed copy that TwoModules
    // loads.
    const bool fromModule = line.rfind(L"HostTest", 0) == 0 || line.rfind(L"Secondo", 0) == 0;
    // Requiring ": " drops the host's own lines: "HostTestModule.arx caricato." starts with the
    // prefix but has no colon-space, so it is skipped.
    if (fromModule && line.find(L": ") != std::wstring::npos) events.push_back(line);
    start = end + 1;
  }
  return events;
}

class ModuleLoading : public HostFixture {
 protected:
  // The host is started for every test before the test body runs.
  ModuleLoading() { startHost(); }
  ModuleLoader& modules() { return host_->modules(); }
};

TEST_F(ModuleLoading, ALoadedModuleIsAttachedInitialisedToldOfTheDrawingAndItsCommandsRun) {
  ScriptedInput input{};
  EXPECT_EQ(modules().load(modulePath(L"HostTestModule.arx")), ModuleLoader::LoadResult::Loaded);
  // attach is reported under the bare module name, while init and loaddwg carry the ".arx" name;
  // loaddwg names the host's default drawing.
  EXPECT_THAT(moduleEvents(input.transcript()), ElementsAre(L"HostTestModule: attach", L"HostTestModule.arx: init",
                                                            L"HostTestModule.arx: loaddwg Drawing1.dxf"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule.arx caricato."));
  EXPECT_THAT(modules().loadedPaths(), ElementsAre(modulePath(L"HostTestModule.arx")));
  // The command the module registered during init can be run as typed, in lowercase.
  EXPECT_TRUE(host::runTypedCommand(*host_, L"hosttest_hello", host::CommandContext::AtCommandPrompt));
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule.arx: ciao\n"));
}

TEST_F(ModuleLoading, ANameWithoutExtensionIsFoundOnTheSupportPath) {
  // With the support path pointing at the modules folder, a bare name is found with ".arx"
  // appended.
  ASSERT_TRUE(host_->setEnvironmentValue(L"ACAD", testModulesFolder()));
  ScriptedInput input{};
  EXPECT_EQ(modules().load(L"hosttestmodule"), ModuleLoader::LoadResult::Loaded);
  // The match ignores case and extension case, so the same file is not loaded twice.
  EXPECT_EQ(modules().load(L"HostTestModule.ARX"), ModuleLoader::LoadResult::AlreadyLoaded);
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule.ARX è già caricato."));
  EXPECT_EQ(modules().loadedPaths().size(), 1u);
}

TEST_F(ModuleLoading, AModuleThatRefusesItsInitialisationIsNotKeptAndGetsNoUnloadMessage) {
  ScriptedInput input{};
  // The module is attached and initialised, then detached without an unload event, because it
  // never counted as loaded.
  EXPECT_EQ(modules().load(modulePath(L"HostTestRefuses.arx")), ModuleLoader::LoadResult::Refused);
  EXPECT_THAT(moduleEvents(input.transcript()),
              ElementsAre(L"HostTestRefuses: attach", L"HostTestRefuses.arx: init", L"HostTestRefuses: detach"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Inizializzazione di " + modulePath(L"HostTestRefuses.arx") +
                                            L" non riuscita: applicazione non caricata."));
  EXPECT_TRUE(modules().loadedPaths().empty());
  EXPECT_EQ(arxApplications().findByName(L"HostTestRefuses.arx"), nullptr);
  // The commands the module registered during init are removed when it is detached.
  EXPECT_EQ(findTypedCommand(L"HostTest_Hello"), nullptr) << "the commands it added went with it";
}

TEST_F(ModuleLoading, AModuleBuiltForAnotherApiVersionIsRefusedBeforeItsInitialisation) {
  ScriptedInput input{};
  // The version check falls between attach and init, so init is never sent.
  EXPECT_EQ(modules().load(modulePath(L"HostTestOldApi.arx")), ModuleLoader::LoadResult::WrongApiVersion);
  EXPECT_THAT(moduleEvents(input.transcript()), ElementsAre(L"HostTestOldApi: attach", L"HostTestOldApi: detach"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"versione 17.1"));
  EXPECT_TRUE(modules().loadedPaths().empty());
}

TEST_F(ModuleLoading, FilesThatAreMissingOrNoModulesAreRefusedWithAMessage) {
  // A text file with the .arx extension: the loader finds it but cannot load it, which gives
  // CannotLoad rather than NotFound.
  prefix_.writeFile("drive_c/Lavori/testo.arx", "non un modulo");
  ScriptedInput input{};
  EXPECT_EQ(modules().load(L"Manca"), ModuleLoader::LoadResult::NotFound);
  // The message names "Manca.arx", which shows the extension is added before searching.
  EXPECT_THAT(input.transcript(), HasSubstr(L"Impossibile trovare il file Manca.arx."));
  EXPECT_EQ(modules().load(L"testo"), ModuleLoader::LoadResult::CannotLoad);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Impossibile caricare C:\\Lavori\\testo.arx"));
  EXPECT_TRUE(modules().loadedPaths().empty());
}

TEST_F(ModuleLoading, UnloadingSendsTheUnloadMessageDropsTheCommandsAndFreesTheModule) {
  ScriptedInput input{};
  ASSERT_EQ(modules().load(modulePath(L"HostTestModule.arx")), ModuleLoader::LoadResult::Loaded);
  // Clears the load events, so the checks below see only what unloading prints.
  input.takeTranscript();
  // Unloading accepts a lowercase bare name, matched like a load.
  EXPECT_EQ(modules().unload(L"hosttestmodule"), ModuleLoader::UnloadResult::Unloaded);
  EXPECT_THAT(moduleEvents(input.transcript()), ElementsAre(L"HostTestModule.arx: unload", L"HostTestModule: detach"));
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule.arx scaricato."));
  EXPECT_EQ(findTypedCommand(L"HostTest_Hello"), nullptr);
  // A second unload finds nothing and says so.
  EXPECT_EQ(modules().unload(L"HostTestModule"), ModuleLoader::UnloadResult::NotLoaded);
  EXPECT_THAT(input.transcript(), HasSubstr(L"HostTestModule non è caricato."));
}

TEST_F(ModuleLoading, ALockedModuleStaysLoaded) {
  ScriptedInput input{};
  ASSERT_EQ(modules().load(modulePath(L"HostTestModule.arx")), ModuleLoader::LoadResult::Loaded);
  // The lock is set through the applications registry; unload then refuses and the module stays
  // listed.
  arxApplications().findByName(L"HostTestModule")->setLocked(true);
  EXPECT_EQ(modules().unload(L"HostTestModule"), ModuleLoader::UnloadResult::Locked);
  EXPECT_THAT(input.transcript(), HasSubstr(L"bloccato"));
  EXPECT_EQ(modules().loadedPaths().size(), 1u);
}

TEST_F(ModuleLoading, TheRuntimeLoadsAndUnloadsModulesThroughTheHost) {
  ScriptedInput input{};
  EXPECT_TRUE(acrxLoadModule(modulePath(L"HostTestModule.arx").c_str(), false));
  // With false as the second argument, no "caricato." message is shown.
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"caricato.")));
  EXPECT_TRUE(acrxUnloadModule(L"HostTestModule.arx"));
  // The first unload succeeds, so the second has nothing to unload and returns false.
  EXPECT_FALSE(acrxUnloadModule(L"HostTestModule.arx"));
  // A module that refuses initialisation makes the runtime load report failure.
  EXPECT_FALSE(acrxLoadModule(modulePath(L"HostTestRefuses.arx").c_str(), false));
}

// A copy of the test module under another name, loaded beside the first.
class TwoModules : public ModuleLoading {
 protected:
  // The copy sits in C:\Lavori under the prefix, where the second ARX load finds it by the bare
  // name "Secondo".
  TwoModules() {
    std::filesystem::copy_file(std::filesystem::path(DUVRAK_HOST_TEST_MODULES) / "HostTestModule.arx",
                               prefix_.driveC() / "Lavori" / "Secondo.arx");
  }
};

TEST_F(TwoModules, QuitSendsEveryModuleItsUnloadMessageInReverseLoadOrder) {
  // Loads HostTestModule by full path and then Secondo through a second ARX command, then quits;
  // "HostTest_Hello" is left as a line the loop must never read.
  ScriptedInput input{L"ARX",   L"_Load",         modulePath(L"HostTestModule.arx"), L"arx", L"c", L"Secondo",
                      L"_QUIT", L"HostTest_Hello"};
  host::runCommandLoop(*host_);
  std::vector<std::wstring> unloads;
  for (const std::wstring& event : moduleEvents(input.transcript())) {
    // Only unload events matter here; attach and init lines are dropped.
    if (event.ends_with(L": unload")) unloads.push_back(event);
  }
  // Secondo was loaded last, so it is unloaded first.
  EXPECT_THAT(unloads, ElementsAre(L"Secondo.arx: unload", L"HostTestModule.arx: unload"));
  EXPECT_TRUE(modules().loadedPaths().empty());
  // The loop stops at QUIT, so the following line is still waiting.
  EXPECT_EQ(input.nextLine(), L"HostTest_Hello") << "nothing is read after QUIT";
}

}  // namespace
}  // namespace duvrak::test
