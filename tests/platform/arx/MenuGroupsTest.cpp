// Menu files read into menu groups, the menu bar changed by acedMenuCmd, and the loaded
// applications as acedArxLoaded gives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "acedmenu.h"
#include "acutads.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/MenuFile.h"
#include "duvrak/MenuGroups.h"

namespace duvrak {
namespace {

using duvrak::test::PrintTo;
using ::testing::ElementsAre;

// The text opens with a byte order mark, a "//" comment and a blank line, and a ***HELPSTRINGS
// section sits between POP1 and POP2. The checks below show that none of these produces a menu or
// items.
constexpr wchar_t kMenuFile[] =
    L"\uFEFF// Il menu di prova\r\n"
    L"\r\n"
    L"***MENUGROUP=Prova\r\n"
    L"***POP1\r\n"
    L"**PROVA\r\n"
    L"ID_Prova     [&Prova]\r\n"
    L"ID_Stato     [Sta&to]'Prova_Stato\r\n"
    L"             [--]\r\n"
    L"             [Fine]^C^C\r\n"
    L"***HELPSTRINGS\r\n"
    L"ID_Stato     [Mostra lo stato]\r\n"
    L"***POP2\r\n"
    L"[Secondo]\r\n"
    L"[Voce]PROVA_VOCE\r\n";

TEST(MenuFile, ReadsTheGroupAndItsPullDownMenus) {
  MenuGroup group;
  group.file = L"C:\\Supporto\\Prova.mns";
  MenuFileError error;
  // file is set before parsing, and a successful parse leaves it as it was.
  ASSERT_TRUE(parseMenuFile(kMenuFile, group, error)) << error.line << ": " << testing::PrintToString(error.reason);
  EXPECT_EQ(group.name, L"Prova");
  EXPECT_EQ(group.file, L"C:\\Supporto\\Prova.mns");
  ASSERT_EQ(group.menus.size(), 2u);
  const PullDownMenu& first = group.menus[0];
  EXPECT_EQ(first.section, L"POP1");
  EXPECT_EQ(first.alias, L"PROVA");
  EXPECT_EQ(first.title, L"&Prova");
  // The first line after the alias, ID_Prova, becomes the title, so only the three lines after it
  // are items.
  ASSERT_EQ(first.items.size(), 3u);
  EXPECT_EQ(first.items[0].tag, L"ID_Stato");
  EXPECT_EQ(first.items[0].label, L"Sta&to");
  EXPECT_EQ(first.items[0].macro, L"'Prova_Stato");
  EXPECT_EQ(first.items[1].label, L"--");
  // A separator line with no tag gets an empty tag and the label "--".
  EXPECT_EQ(first.items[1].tag, L"");
  EXPECT_EQ(first.items[2].macro, L"^C^C");
  EXPECT_EQ(group.menus[1].title, L"Secondo");
  EXPECT_EQ(group.menus[1].items.size(), 1u);
  // findMenu matches the section name or the alias, ignoring case.
  EXPECT_EQ(group.findMenu(L"pop2"), &group.menus[1]);
  EXPECT_EQ(group.findMenu(L"prova"), &group.menus[0]);
  EXPECT_EQ(group.findMenu(L"POP3"), nullptr);
}

// line is 0 when the fault belongs to no single line, as with a missing ***MENUGROUP, and reason
// must match exactly.
struct MalformedCase {
  const wchar_t* text;
  int line;
  const wchar_t* reason;
};

class MalformedMenuFile : public ::testing::TestWithParam<MalformedCase> {};

// The group starts with a name, and a refused file must leave that name as it was with no menus,
// so a failure changes nothing.
TEST_P(MalformedMenuFile, IsRefusedWholeWithTheLineAndTheReason) {
  MenuGroup group;
  group.name = L"Prima";
  MenuFileError error;
  EXPECT_FALSE(parseMenuFile(GetParam().text, group, error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_EQ(error.reason, GetParam().reason);
  EXPECT_EQ(group.name, L"Prima");
  EXPECT_TRUE(group.menus.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedMenuFile,
    ::testing::Values(
        MalformedCase{L"", 0, L"manca ***MENUGROUP"}, MalformedCase{L"***POP1\n[Titolo]\n", 0, L"manca ***MENUGROUP"},
        MalformedCase{L"ID_X [Voce]\n***MENUGROUP=A\n", 1, L"testo prima della prima sezione"},
        MalformedCase{L"***MENUGROUP\n", 1, L"***MENUGROUP senza \"=\""},
        MalformedCase{L"***MENUGROUP=  \n", 1, L"nome del gruppo di menu vuoto"},
        MalformedCase{L"***MENUGROUP=A\n***MENUGROUP=B\n", 2, L"***MENUGROUP ripetuto"},
        MalformedCase{L"***MENUGROUP=A\n***POP\n", 2, L"sezione di menu a discesa senza numero"},
        MalformedCase{L"***MENUGROUP=A\n***POP0\n", 2, L"sezione di menu a discesa senza numero"},
        MalformedCase{L"***MENUGROUP=A\n***POPX\n", 2, L"sezione di menu a discesa senza numero"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n[T]\n***pop1\n[T]\n", 4, L"sezione POP1 ripetuta"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n[T]\nVOCE_SENZA_ETICHETTA\n", 4, L"riga che non è una voce di menu"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\nID_A [non chiusa\n", 3, L"riga che non è una voce di menu"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\nID A [Voce]\n", 3, L"riga che non è una voce di menu"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n[]\n", 3, L"menu a discesa senza titolo"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n***POP2\n[T]\n", 3, L"menu a discesa POP1 senza titolo"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n// solo un commento\n", 3, L"menu a discesa POP1 senza titolo"},
        MalformedCase{L"***MENUGROUP=A\n***POP1\n[T]\n**ALIAS\n", 4, L"alias fuori posto"}));

// A fixture with the groups "Prova" (POP1 alias PROVA, POP2) and "Altro" (POP1) loaded.
class MenuBar : public ::testing::Test {
 protected:
  // menuGroups() is shared by every test, so it is cleared first. Prova comes from kMenuFile,
  // while Altro is built by hand with one POP1 titled "Altro" and no items.
  MenuBar() {
    menuGroups().clear();
    MenuGroup prova;
    MenuFileError error;
    EXPECT_TRUE(parseMenuFile(kMenuFile, prova, error));
    EXPECT_TRUE(menuGroups().add(std::move(prova)));
    MenuGroup altro;
    altro.name = L"Altro";
    altro.menus.push_back(PullDownMenu{L"POP1", L"", L"Altro", {}});
    EXPECT_TRUE(menuGroups().add(std::move(altro)));
  }
  // Clearing again keeps these groups out of later tests.
  ~MenuBar() override { menuGroups().clear(); }

  // Each bar entry is rendered as "group.section" so ElementsAre can compare the order.
  static std::vector<std::wstring> bar() {
    std::vector<std::wstring> names;
    for (const MenuBarEntry& entry : menuGroups().bar()) names.push_back(entry.group + L"." + entry.section);
    return names;
  }
};

TEST_F(MenuBar, GroupsAreFoundWithoutCaseAndLoadedOnce) {
  // Lookup ignores case, and a null name simply reads as not loaded.
  EXPECT_TRUE(acedIsMenuGroupLoaded(L"PROVA"));
  EXPECT_TRUE(acedIsMenuGroupLoaded(L"altro"));
  EXPECT_FALSE(acedIsMenuGroupLoaded(L"Zavotrek"));
  EXPECT_FALSE(acedIsMenuGroupLoaded(nullptr));
  MenuGroup again;
  again.name = L"prova";
  // add refuses a name equal to a loaded one when case is ignored, so the count stays at 2.
  EXPECT_FALSE(menuGroups().add(std::move(again)));
  EXPECT_EQ(menuGroups().groups().size(), 2u);
}

TEST_F(MenuBar, MenuCommandsInsertAtThePositionOrAtTheEndAndRemove) {
  // Traced: "P99" on an empty bar appends, giving [Prova.POP1]. "p1" inserts at position 1, giving
  // [Altro.POP1, Prova.POP1]. "PROVA.PROVA" is Prova.POP1 by its alias, already on the bar, so it
  // is refused. "P2" inserts at position 2, giving the three entries checked below.
  EXPECT_EQ(acedMenuCmd(L"P99=+Prova.POP1"), RTNORM);
  EXPECT_EQ(acedMenuCmd(L"p1=+altro.pop1"), RTNORM);
  EXPECT_EQ(acedMenuCmd(L"P2=+PROVA.PROVA"), RTERROR) << "the same menu twice, by its alias";
  EXPECT_EQ(acedMenuCmd(L"P2=+Prova.POP2"), RTNORM);
  EXPECT_THAT(bar(), ElementsAre(L"Altro.POP1", L"Prova.POP2", L"Prova.POP1"));
  // "P3=*" succeeds with three entries and "P4=*" fails with only three; the check after the
  // removal shows neither changed the bar.
  EXPECT_EQ(acedMenuCmd(L"P3=*"), RTNORM);
  EXPECT_EQ(acedMenuCmd(L"P4=*"), RTERROR);
  // Removing position 1 shifts the rest up, so with two entries left "P3=-" then fails.
  EXPECT_EQ(acedMenuCmd(L"P1=-"), RTNORM);
  EXPECT_THAT(bar(), ElementsAre(L"Prova.POP2", L"Prova.POP1"));
  EXPECT_EQ(acedMenuCmd(L"P3=-"), RTERROR);

  // Unloading a group takes its menus off the bar.
  EXPECT_TRUE(menuGroups().remove(L"PROVA"));
  // remove ignores case and also takes the group's menus off the bar.
  EXPECT_TRUE(bar().empty());
  EXPECT_FALSE(acedIsMenuGroupLoaded(L"Prova"));
}

TEST_F(MenuBar, MalformedOrUnknownMenuCommandsAreErrorsThatChangeNothing) {
  // Among these are no number, position 0, no "+", no section, an unknown section or group, the
  // other menu area "S", an unknown operation "?" and a position too large to hold.
  const wchar_t* commands[] = {L"",
                               L"P",
                               L"P1",
                               L"P=+Prova.POP1",
                               L"P0=+Prova.POP1",
                               L"P1=Prova",
                               L"P1=+Prova",
                               L"P1=+.POP1",
                               L"P1=+Prova.POP9",
                               L"P1=+Nessuno.POP1",
                               L"S=+Prova.POP1",
                               L"P1=?",
                               L"P99999999999=+Prova.POP1"};
  for (const wchar_t* command : commands) {
    EXPECT_EQ(acedMenuCmd(command), RTERROR) << testing::PrintToString(std::wstring(command));
  }
  EXPECT_EQ(acedMenuCmd(nullptr), RTERROR);
  // The fixture starts with an empty bar, so an empty bar here shows that no command took effect.
  EXPECT_TRUE(bar().empty());
}

// Nothing is loaded at the start, so the result is nullptr. The chain is read only after both
// modules are removed, so the test expects it to stand on its own. It gives file names without
// folders, in load order, and acutRelRb frees it.
TEST(ArxLoaded, GivesTheLoadedModulesFileNamesInLoadOrder) {
  EXPECT_EQ(acedArxLoaded(), nullptr);
  ArxApplications& applications = arxApplications();
  ArxApplication& first = applications.add(L"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx");
  ArxApplication& second = applications.add(L"C:\\Moduli\\Altro.arx");
  resbuf* chain = acedArxLoaded();
  applications.remove(first.appId());
  applications.remove(second.appId());
  std::vector<std::wstring> names;
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    EXPECT_EQ(item->restype, RTSTR);
    names.emplace_back(item->resval.rstring);
  }
  acutRelRb(chain);
  EXPECT_THAT(names, ElementsAre(L"Zavotrek.arx", L"Altro.arx"));
}

}  // namespace
}  // namespace duvrak
