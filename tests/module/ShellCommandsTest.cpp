// The module shell's commands: their rows in the command table, the Status text, the help file
// that is not there, and the list of loaded applications over the host's chain.
#include "ShellCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "CommandTable.h"
#include "DocData.h"
#include "DvModuleResources.h"
#include "FakeHostServices.h"
#include "ScriptedInput.h"
#include "TempPrefix.h"
#include "aced.h"
#include "acutads.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/WinFormat.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;

struct RowCase {
  const wchar_t* name;
  INT32 flags;
};

class ShellCommandRows : public ::testing::TestWithParam<RowCase> {
 protected:
  // Removing the group lets the next instance register the same table again without a clash.
  void TearDown() override { acedRegCmds->removeGroup(ZAVOTREK_COMMAND_GROUP); }
};

TEST_P(ShellCommandRows, AreRegisteredWithTheirFlags) {
  ScriptedInput input{};
  registerCommands(gZavotrekCommands);
  const AcEdCommand* command = acedRegCmds->lookupGlobalCmd(GetParam().name);
  ASSERT_NE(command, nullptr);
  // Only the application list runs modal; the other three shell rows are transparent.
  EXPECT_EQ(command->commandFlags(), GetParam().flags);
  // Registration prints nothing.
  EXPECT_EQ(input.transcript(), L"");
}

INSTANTIATE_TEST_SUITE_P(Table, ShellCommandRows,
                         ::testing::Values(RowCase{L"Zavotrek_ARxList", ACRX_CMD_MODAL},
                                           RowCase{L"Zavotrek_Status", ACRX_CMD_TRANSPARENT},
                                           RowCase{L"Zavotrek_Menu", ACRX_CMD_TRANSPARENT},
                                           RowCase{L"Zavotrek_Help", ACRX_CMD_TRANSPARENT}));

TEST(ShellCommandTable, HoldsTheShellRowsInTheirOrder) {
  std::vector<std::wstring> names;
  // The table ends at the first row whose name is null.
  for (const ZavotrekCommand* row = gZavotrekCommands; row->name != nullptr; ++row) names.emplace_back(row->name);
  const std::vector<std::wstring> shell{L"Zavotrek_ARxList", L"Zavotrek_Status", L"Zavotrek_Menu", L"Zavotrek_Help"};
  // The four shell names must appear together and in this order; other rows may come before or
  // after them.
  const auto first = std::search(names.begin(), names.end(), shell.begin(), shell.end());
  EXPECT_NE(first, names.end());
}

class ShellCommands : public ::testing::Test {
 protected:
  // The module is attached once for the whole suite and detached after its last test.
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  ShellCommands() {
    // The cache is cleared first, so the settings path is worked out from this test's prefix and
    // host.
    resetRegistryCache();
    // The settings file is written under the prefix's drive_c, so it appears at
    // C:\Supporto\Zavotrek.ini and is found there.
    prefix_.writeFile("drive_c/Supporto/Zavotrek.ini", "[Zavotrek]\n");
    document_ = openDocument(std::make_unique<AcApDocument>(L"C:\\Lavori\\Piano.dxf"));
  }
  ~ShellCommands() override {
    // The document is closed before the cache is cleared, in the reverse of the constructor's
    // order.
    closeDocument(document_);
    resetRegistryCache();
  }

  TempPrefix prefix_;
  // The host as far as the settings file is concerned: its support path is C:\Supporto.
  FakeHostServices host_{L"C:\\CADHost", {L"C:\\Supporto"}};
  InstalledHost installed_{host_};
  AcApDocument* document_ = nullptr;
};

TEST_F(ShellCommands, StatusShowsTheModuleTheSettingsFileAndTheDrawingScale) {
  // A scale of 500 appears as "Scala 1:500" in the drawing section.
  CurDocData()->m_scale = 500;
  ScriptedInput input{};
  showStatus();
  // The module's version, build and path are filled in from the module itself, so only the layout
  // and the settings path are fixed text.
  EXPECT_EQ(input.transcript(), formatWideV(L"\n*** Generale ***\nVersione: %s\nBuild...: %s\nPath....: %s\n"
                                            L"\n*** Ambiente ***\nINI file: C:\\Supporto\\Zavotrek.ini\n"
                                            L"\n*** Disegno ***\nScala 1:500\n",
                                            DvModuleProductVersion(), DvModuleFileVersion(), DvModuleFileName()));
  // The expected text would still match with an empty version, so this checks that one is there.
  EXPECT_STRNE(DvModuleProductVersion(), L"");
}

TEST_F(ShellCommands, HelpWithoutTheHelpFileSaysSoInOneLine) {
  std::wstring path = DvModuleFileName();
  // The help file is looked for beside the module: the module's directory, with its trailing
  // backslash, plus Zavotrek.chm, which the test never creates.
  path = path.substr(0, path.rfind(L'\\') + 1) + L"Zavotrek.chm";
  ScriptedInput input{};
  helpCommand();
  EXPECT_EQ(input.transcript(), L"*** file \"" + path + L"\" non disponibile\n");
}

TEST(ArxList, NumbersTheApplicationNamesAndPassesOverOtherItems) {
  // Only the three RTSTR items count as applications; the short, real and long items between them
  // are skipped, and the list ends at 0.
  resbuf* chain = acutBuildList(RTSTR, L"acad.arx", RTSHORT, 7, RTSTR, L"Zavotrek.arx", RTREAL, 1.5, RTLONG, 3, RTSTR,
                                L"Terzo.arx", 0);
  ASSERT_NE(chain, nullptr);
  ScriptedInput input{};
  printLoadedArx(chain);
  // The chain is freed before the check because the transcript already holds the output.
  acutRelRb(chain);
  // The applications are numbered from 1 in chain order, each number padded to two characters.
  EXPECT_EQ(input.transcript(),
            L"--------------------------------\nElenco applicazioni ARx caricate\n--------------------------------\n"
            L" 1 - acad.arx\n 2 - Zavotrek.arx\n 3 - Terzo.arx\n--------------------------------\n");
}

TEST(ArxList, WithNoApplicationsShowsTheHeadingAndTheClosingLineOnly) {
  ScriptedInput input{};
  listLoadedArx();
  EXPECT_EQ(input.transcript(),
            L"--------------------------------\nElenco applicazioni ARx caricate\n--------------------------------\n"
            L"--------------------------------\n");
}

TEST(ArxList, ListsTheHostsLoadedModulesInLoadOrder) {
  ArxApplications& applications = arxApplications();
  // Only the file name is listed, without its directory.
  ArxApplication& first = applications.add(L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx");
  ArxApplication& second = applications.add(L"C:\\Moduli\\Altro.arx");
  ScriptedInput input{};
  listLoadedArx();
  // Both applications are removed before the check, in reverse order, so later tests start with an
  // empty list.
  applications.remove(second.appId());
  applications.remove(first.appId());
  EXPECT_THAT(input.transcript(), ::testing::HasSubstr(L" 1 - Zavotrek.arx\n 2 - Altro.arx\n---"));
}

}  // namespace
}  // namespace duvrak::test
