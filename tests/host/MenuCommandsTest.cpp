// MENULOAD and CUILOAD: a menu file found on the support path becomes a menu group of the host;
// a file not found, a malformed one or a group loaded already is said and loads nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "HostFixture.h"
#include "ScriptedInput.h"
#include "acedmenu.h"
#include "cadhost/CommandLoop.h"
#include "duvrak/MenuGroups.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// A minimal valid menu source: a comment line, the group name, and one pull-down POP1 whose first
// line gives its title "&Zavotrek".
constexpr char kMenu[] =
    "// menu di prova\n"
    "***MENUGROUP=Zavotrek\n"
    "***POP1\n"
    "ID_Zavotrek [&Zavotrek]\n"
    "ID_Status   [Stato]'Zavotrek_Status\n";

class MenuCommands : public HostFixture {
 protected:
  MenuCommands() {
    // The groups live in menuGroups(), which outlives each test, so the registry is emptied before
    // and after; otherwise a group from an earlier test would count as already loaded.
    menuGroups().clear();
    // The file is written before the host starts, in the folder that the ACAD path below names.
    prefix_.writeFile("drive_c/Supporto/Zavotrek.mns", kMenu);
    startHost();
    // The support path lists the host folder and C:\Supporto, so a bare answer like "zavotrek"
    // resolves to C:\Supporto\Zavotrek.mns.
    EXPECT_TRUE(host_->setEnvironmentValue(L"ACAD", L"C:\\Program Files\\CADHost 2012;C:\\Supporto"));
  }
  ~MenuCommands() override { menuGroups().clear(); }

  // Runs one command as if typed at the command prompt, feeds the answers in order, and returns
  // everything shown.
  std::wstring run(const wchar_t* command, std::vector<std::wstring> answers) {
    ScriptedInput input(std::move(answers));
    host::runTypedCommand(*host_, command, host::CommandContext::AtCommandPrompt);
    return input.transcript();
  }
};

// One way of loading: the command as typed, the answer given, and the prompt expected before the
// answer.
struct LoadCase {
  const wchar_t* command;
  const wchar_t* typed;
  const wchar_t* prompt;
};

class MenuLoading : public MenuCommands, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MenuLoading, ReadsTheFileFoundOnTheSupportPathIntoAMenuGroup) {
  const std::wstring shown = run(GetParam().command, {GetParam().typed});
  // The transcript echoes the prompt followed by the typed answer and a newline.
  EXPECT_THAT(shown, HasSubstr(std::wstring(GetParam().prompt) + GetParam().typed + L"\n"));
  EXPECT_THAT(shown, HasSubstr(L"Gruppo di menu \"Zavotrek\" caricato da \"C:\\Supporto\\Zavotrek.mns\".\n"));
  ASSERT_TRUE(acedIsMenuGroupLoaded(L"Zavotrek"));
  const MenuGroup* group = menuGroups().find(L"Zavotrek");
  EXPECT_EQ(group->file, L"C:\\Supporto\\Zavotrek.mns");
  ASSERT_NE(group->findMenu(L"POP1"), nullptr);
  EXPECT_EQ(group->findMenu(L"POP1")->title, L"&Zavotrek");
  // Loading only registers the group; placing menus on the bar is left to other commands.
  EXPECT_TRUE(menuGroups().bar().empty()) << "loading puts nothing on the menu bar";
}

// Covers the plain name, the "_." prefixed form, the localised names in mixed case, and answers
// with and without extension, in other cases, or as a full path; every one must reach the same
// file.
INSTANTIATE_TEST_SUITE_P(
    Names, MenuLoading,
    ::testing::Values(LoadCase{L"MENULOAD", L"Zavotrek.mns", L"Nome del file di menu da caricare: "},
                      LoadCase{L"_.MENULOAD", L"zavotrek", L"Nome del file di menu da caricare: "},
                      LoadCase{L"CARICAMENU", L"C:\\Supporto\\Zavotrek.mns", L"Nome del file di menu da caricare: "},
                      LoadCase{L"_.CUILOAD", L"Zavotrek.mns", L"Nome del file di personalizzazione da caricare: "},
                      LoadCase{L"caricacui", L"ZAVOTREK", L"Nome del file di personalizzazione da caricare: "}));

TEST_F(MenuCommands, AGroupLoadedAlreadyIsNotLoadedAgain) {
  // The first load succeeds, so the group exists before the copy is tried.
  run(L"MENULOAD", {L"Zavotrek"});
  prefix_.writeFile("drive_c/Supporto/Copia.mns", "***MENUGROUP=ZAVOTREK\n***POP1\n[Altro]\n");
  // "ZAVOTREK" differs from "Zavotrek" only by case and still counts as the loaded group; the
  // title check below shows the first file's POP1 was kept.
  EXPECT_THAT(run(L"CUILOAD", {L"Copia"}), HasSubstr(L"Il gruppo di menu \"ZAVOTREK\" è già caricato.\n"));
  EXPECT_EQ(menuGroups().groups().size(), 1u);
  EXPECT_EQ(menuGroups().find(L"Zavotrek")->findMenu(L"POP1")->title, L"&Zavotrek");
}

struct RefusalCase {
  const char* file;  // written to C:\Supporto\Menu.mns; null: none
  const wchar_t* typed;
  const wchar_t* shown;
};

class MenuRefusals : public MenuCommands, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MenuRefusals, AreSaidAndLoadNothing) {
  // With no file written, the refusal comes from the search alone.
  if (GetParam().file != nullptr) prefix_.writeFile("drive_c/Supporto/Menu.mns", GetParam().file);
  const std::wstring shown = run(L"MENULOAD", {GetParam().typed});
  EXPECT_THAT(shown, HasSubstr(GetParam().shown));
  // "caricato da" appears only in the success message, so its absence shows that no load was
  // reported.
  EXPECT_THAT(shown, Not(HasSubstr(L"caricato da")));
  EXPECT_TRUE(menuGroups().groups().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MenuRefusals,
    ::testing::Values(
        RefusalCase{nullptr, L"Nessuno", L"Impossibile trovare il file di menu \"Nessuno.mns\".\n"},
        RefusalCase{nullptr, L"Zavotrek.cuix", L"Impossibile trovare il file di menu \"Zavotrek.cuix\".\n"},
        RefusalCase{"[Voce]\n***MENUGROUP=Menu\n", L"Menu",
                    L"Il file di menu \"C:\\Supporto\\Menu.mns\" non è valido (riga 1: testo prima della prima "
                    L"sezione).\n"},
        RefusalCase{"// vuoto\n", L"Menu",
                    L"Il file di menu \"C:\\Supporto\\Menu.mns\" non è valido (manca ***MENUGROUP).\n"},
        RefusalCase{"***MENUGROUP=Menu\n***POP1\n", L"Menu",
                    L"Il file di menu \"C:\\Supporto\\Menu.mns\" non è valido (riga 2: menu a discesa POP1 senza "
                    L"titolo).\n"},
        RefusalCase{nullptr, L"^C", L"*Annulla*\n"},
        RefusalCase{nullptr, L"", L"Nome del file di menu da caricare: \n"}));

TEST_F(MenuCommands, AWindows1252FileIsReadAsTheHostReadsTextFiles) {
  // A single non-ASCII byte, not valid UTF-8, sits in the title line.
  prefix_.writeFile("drive_c/Supporto/Vecchio.mns", "***MENUGROUP=Vecchio\n***POP1\n[Visibilit\xE0]\n");
  run(L"MENULOAD", {L"Vecchio"});
  ASSERT_TRUE(acedIsMenuGroupLoaded(L"Vecchio"));
  // The title must come back as "Visibilità", so the byte is decoded the way the host reads its
  // other text files.
  EXPECT_EQ(menuGroups().find(L"Vecchio")->findMenu(L"POP1")->title, L"Visibilità");
}

}  // namespace
}  // namespace duvrak::test
