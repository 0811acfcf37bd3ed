// The launcher's pass up to the choice of the host, run in-process on a prefix's registry.
#include "DrevantApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::LauncherPrefix;
using duvrak::test::ScriptedInput;
using duvrak::test::ShownBox;
using duvrak::test::shownBoxes;
using ::testing::HasSubstr;
using ::testing::Not;

// Family key whose Path value names the install folder of the default application.
const wchar_t kFamilyKey[] = L"SOFTWARE\\Qvx\\Duvrak";
// File below the prefix folder that the default pass deletes; the tests check whether it survived.
const char kStaleFile[] = "drive_c/Program Files/Common Files/Autodesk Shared/DvDbPolyline.dbx";

class DrevantRoad : public LauncherPrefix {
 protected:
  // Each test starts with the family path registered and the stale file present, but no CAD host.
  DrevantRoad() {
    setValue(HKEY_LOCAL_MACHINE, kFamilyKey, L"Path", L"C:\\Program Files\\Qvx\\Duvrak");
    prefix_.writeFile(kStaleFile, "old");
  }

  // Runs the pass on the command line; the application object lives as long as the pass.
  BOOL run(std::wstring commandLine) {
    // commandLine is held by value, so the buffer m_lpCmdLine points into lives until InitInstance
    // returns; every test here expects FALSE.
    DrevantApp app;
    app.m_lpCmdLine = commandLine.data();
    return app.InitInstance();
  }

  bool staleFileLeft() const { return std::filesystem::exists(prefix_.dir() / kStaleFile); }
};

// Builds the expected box list for the tests that show exactly one box.
std::vector<ShownBox> oneBox(const wchar_t* icon, const wchar_t* text) { return {ShownBox{icon, text}}; }

const ShownBox kNoHost{L"errore", L"Nessun software CAD compatibile con Duvrak installato su questo computer."};

// /? wins over the other switches, and the pass ends before the stale file is handled.
TEST_F(DrevantRoad, UsageAnywhereShowsOnlyTheUsageBox) {
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run(L"/U /LIST /? /APP:Selvix"));
  EXPECT_EQ(shownBoxes(input.transcript()), oneBox(L"informazione",
                                                   L"Drevant 1.0\nCopyright (C) 2012 Qvx\n\n"
                                                   L"Uso: Drevant [/APP:AppName] [/U | /UNINST] [/LIST]"));
  EXPECT_TRUE(staleFileLeft());
}

// Lowercase /u still takes the default pass; the stale file is already gone when the missing host
// is reported.
TEST_F(DrevantRoad, NoHostInstalledIsReportedAfterTheStaleFileWent) {
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run(L"/u"));
  EXPECT_EQ(shownBoxes(input.transcript()), std::vector<ShownBox>(1, kNoHost));
  EXPECT_FALSE(staleFileLeft());
}

// The empty /APP: name is looked up below SOFTWARE\Qvx\, and its failure ends the pass before the
// stale file is handled.
TEST_F(DrevantRoad, ModuleWithoutItsFolderEndsThePassWithItsBox) {
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run(L"/APP:"));
  EXPECT_EQ(shownBoxes(input.transcript()), oneBox(L"errore",
                                                   L"Impossibile leggere il percorso dell'applicazione \"\" da:\n"
                                                   L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Qvx\\\n\n"
                                                   L"Verificare che l'applicazione sia installata correttamente."));
  EXPECT_TRUE(staleFileLeft());
}

// With Selvix registered, the pass reaches host detection and names Selvix in the box, yet the
// stale file stays.
TEST_F(DrevantRoad, ModuleModeNeverTouchesTheStaleFile) {
  setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Selvix", L"Path", L"C:\\Program Files\\Qvx\\Selvix");
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run(L"/APP:Selvix"));
  EXPECT_EQ(shownBoxes(input.transcript()),
            oneBox(L"errore", L"Nessun software CAD compatibile con Selvix installato su questo computer."));
  EXPECT_TRUE(staleFileLeft());
}

// Script: OK on the empty list brings up the warning, which is answered; then Cancel closes the
// dialog.
TEST_F(DrevantRoad, ListWithoutHostsShowsAnEmptyDialogThatOnlyCancels) {
  ScriptedInput input{L"@ok", L"@answer ok", L"@cancel"};
  EXPECT_FALSE(run(L"/LIST"));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"[1001] ListBox (focus), 0 righe, nessuna selezione"));
  EXPECT_EQ(shownBoxes(shown), oneBox(L"avviso", L"Selezionare la versione da avviare."));
}

// Adds one AutoCAD 2012 install in Italian; addZwcad adds a zwCAD 2014 install so that two hosts
// call for the dialog.
class DrevantRoadWithHosts : public DrevantRoad {
 protected:
  DrevantRoadWithHosts() {
    const std::wstring acad = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:410";
    setValue(HKEY_LOCAL_MACHINE, acad, L"AcadLocation", L"C:\\Program Files\\CADHost 2012");
    setValue(HKEY_LOCAL_MACHINE, acad, L"ProductName", L"AutoCAD 2012");
    setValue(HKEY_LOCAL_MACHINE, acad, L"Language", L"Italiano");
  }

  void addZwcad() {
    setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\zwSoft\\zwCAD\\2014\\it-IT", L"Location",
             L"C:\\Program Files\\ZWCAD 2014");
  }
};

// With two hosts, the list shows both display names in this order, and Cancel ends the pass
// without a box.
TEST_F(DrevantRoadWithHosts, TwoHostsAskAndCancelEndsThePassQuietly) {
  addZwcad();
  ScriptedInput input{L"@cancel"};
  EXPECT_FALSE(run(L""));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, HasSubstr(L"#0 \"AutoCAD 2012 - Italiano\"\n    #1 \"zwCAD 2014 - Italiano - 32 bit\""));
  EXPECT_EQ(shownBoxes(shown), std::vector<ShownBox>());
}

// The chosen host reaches its profile step: without a profile in HKEY_CURRENT_USER the step says
// so; with /U nothing is started after it.
TEST_F(DrevantRoadWithHosts, TheChosenHostGoesToItsProfileStep) {
  addZwcad();
  // Selects entry #1 of list 1001, the zwCAD host, and confirms. The only box then comes from its
  // missing Profiles key under HKEY_CURRENT_USER.
  ScriptedInput input{L"@select 1001 #1", L"@ok", L"@ok"};
  EXPECT_FALSE(run(L"/U"));
  EXPECT_EQ(shownBoxes(input.transcript()),
            oneBox(L"errore",
                   L"Couldn't open key:\nHKEY_CURRENT_USER\\SOFTWARE\\zwSoft\\zwCAD\\2014\\it-IT\\Profiles"));
}

// A single host skips the dialog; the AutoCAD profile step then reports the missing key.
TEST_F(DrevantRoadWithHosts, OneHostIsTakenWithoutADialog) {
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(run(L"/UNINST"));
  const std::wstring shown = input.transcript();
  EXPECT_THAT(shown, Not(HasSubstr(L"Dialogo")));
  EXPECT_EQ(
      shownBoxes(shown),
      oneBox(L"errore",
             L"Couldn't open key:\nHKEY_CURRENT_USER\\SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:410\\Profiles"));
}

}  // namespace
