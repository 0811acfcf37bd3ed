// The module shell in the installed host: the drawing load loads the family's menu and says the
// scale, and Zavotrek_Status, Zavotrek_ARxList, Zavotrek_Menu and Zavotrek_Help run from a script
// with their texts.
#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

// Reuses Cadhost's prefix and runHost from static helpers. The installed files it touches, such as
// the help file, are shared by every test of the suite.
class ZavotrekShell : public Cadhost {
 protected:
  // The module is loaded first and QUIT is appended, so each command list runs with Zavotrek.arx
  // present and ends the session. A nonzero status fails the test, but the transcript is still
  // returned for the other checks.
  static std::string run(const std::string& commands) {
    const HostRun run = runHost("--strict /b prova.scr", "_ARX\n_Load\nZavotrek.arx\n" + commands + "QUIT\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.transcript;
  }
  // Where the help command looks: beside Zavotrek.arx in the installed family folder.
  static fs::path helpFile() { return prefix_ / "drive_c" / "Program Files" / "Qvx" / "Duvrak" / "Zavotrek.chm"; }
};

TEST_F(ZavotrekShell, TheDrawingLoadLoadsTheMenuOnceAndSaysTheScale) {
  // The menu and scale lines come from the drawing load that follows loading the module, before
  // Zavotrek_Menu runs. The Zavotrek_Menu line is followed straight by the next prompt.
  const std::string shown = run("Zavotrek_Menu\n");
  EXPECT_THAT(shown, HasSubstr("\nZavotrek - caricamento menu\nComando: _.CUILOAD\n"));
  EXPECT_THAT(shown, HasSubstr("Zavotrek.mns\nGruppo di menu \"Zavotrek\" caricato da "
                               "\"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.mns\".\n"));
  EXPECT_THAT(shown, HasSubstr("\nZavotrek - Scala 1:2000\n"));
  EXPECT_THAT(shown, HasSubstr("Comando: Zavotrek_Menu\nComando: "));
  // find equals rfind only when the text occurs at most once; with the HasSubstr above, that means
  // exactly once.
  EXPECT_EQ(shown.find("caricamento menu"), shown.rfind("caricamento menu")) << "the menu is loaded once";
}

TEST_F(ZavotrekShell, StatusShowsTheModuleTheSettingsFileAndTheScale) {
  const std::string shown = run("Zavotrek_Status\n");
  EXPECT_THAT(shown, HasSubstr("Comando: Zavotrek_Status\n\n*** Generale ***\nVersione: "));
  EXPECT_THAT(shown, HasSubstr("\nBuild...: "));
  EXPECT_THAT(shown, HasSubstr("\nPath....: C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.arx\n"
                               "\n*** Ambiente ***\nINI file: C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.ini\n"
                               "\n*** Disegno ***\nScala 1:2000\n"));
}

TEST_F(ZavotrekShell, ARxListNumbersTheLoadedModules) {
  // Only Zavotrek.arx is loaded in this session, so the list holds the single entry numbered 1.
  EXPECT_THAT(run("Zavotrek_ARxList\n"),
              HasSubstr("Comando: Zavotrek_ARxList\n--------------------------------\n"
                        "Elenco applicazioni ARx caricate\n--------------------------------\n"
                        " 1 - Zavotrek.arx\n--------------------------------\n"));
}

TEST_F(ZavotrekShell, HelpOpensTheHelpFileBesideTheModuleOrSaysItIsMissing) {
  // Removed first so the missing case holds whatever the install left there.
  fs::remove(helpFile());
  EXPECT_THAT(run("Zavotrek_Help\n"),
              HasSubstr("Comando: Zavotrek_Help\n"
                        "*** file \"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.chm\" non disponibile\n"));
  // Created just for the second run and removed before the checks, so a failing expectation does
  // not leave the file to later tests.
  std::ofstream(helpFile()) << "ITSF";
  const std::string shown = run("Zavotrek_Help\n");
  fs::remove(helpFile());
  EXPECT_THAT(shown,
              HasSubstr("Comando: Zavotrek_Help\nGuida \"C:\\Program Files\\Qvx\\Duvrak\\Zavotrek.chm\": sommario\n"));
  EXPECT_THAT(shown, Not(HasSubstr("non disponibile")));
}

}  // namespace
