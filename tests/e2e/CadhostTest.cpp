// Whole runs of the installed cadhost (ACAD.exe in the host's folder of a temporary prefix).
#include <sys/stat.h>

#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;

TEST_F(Cadhost, LoadsAModuleRunsItsCommandListsItAndQuits) {
  ASSERT_TRUE(fs::exists(hostFolder() / "ACAD.exe"));
  fs::copy_file(fs::path(DUVRAK_HOST_TEST_MODULES) / "HostTestModule.arx", hostFolder() / "HostTestModule.arx",
                fs::copy_options::overwrite_existing);
  const HostRun run =
      runHost("--strict /b prova tavola.dxf", "ARX\n_Load\nHostTestModule\nhosttest_hello\nARX\n?\n; fine\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Il disegno \"tavola.dxf\" non è stato aperto"));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: ARX\nImmettere un'opzione [?/Carica/Scarica]: _Load\n"));
  EXPECT_THAT(run.transcript, HasSubstr("HostTestModule.arx: init\nHostTestModule.arx: loaddwg Drawing1.dxf\n"
                                        "HostTestModule.arx caricato.\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: hosttest_hello\nHostTestModule.arx: ciao\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Applicazioni ObjectARX caricate:\nHostTestModule.arx\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: QUIT\nHostTestModule.arx: unload\n"));
  // It registered itself as the install naming its folder, with a profile searching there.
  EXPECT_THAT(readFile(prefix_ / "registry" / "HKLM.reg"),
              HasSubstr("\"AcadLocation\"=\"C:\\\\Program Files\\\\CADHost 2012\""));
  EXPECT_THAT(readFile(prefix_ / "registry" / "HKCU.reg"), HasSubstr("<<Unnamed Profile>>\\General]"));
}

TEST_F(Cadhost, AStrictRunStopsWithStatusTwoWhereABoxWaits) {
  fs::copy_file(fs::path(DUVRAK_HOST_TEST_MODULES) / "HostTestModule.arx", hostFolder() / "HostTestModule.arx",
                fs::copy_options::overwrite_existing);
  const std::string script = "ARX\n_Load\nHostTestModule\nHostTest_Alert\nQUIT\n";
  HostRun run = runHost("--strict /b prova", script);
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.errors, HasSubstr("AutoCAD 2012"));
  EXPECT_THAT(run.transcript, ::testing::Not(HasSubstr("Comando: QUIT")));
  run = runHost("/b prova", script);
  EXPECT_EQ(run.status, 0) << "a script run takes the box's default button";
  EXPECT_THAT(run.transcript, HasSubstr("Avviso del modulo di prova"));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: QUIT\nHostTestModule.arx: unload\n"));
}

TEST_F(Cadhost, AMissingScriptOrABadCommandLineEndsWithStatusOne) {
  HostRun run = runHost("/b manca.scr");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("\"manca.scr\": Impossibile trovare il file specificato."));
  EXPECT_THAT(run.transcript, ::testing::IsEmpty());
  run = runHost("/p");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("Uso: cadhost"));
}

// Opening a FIFO for reading waits for a writer: named as the drawing or as the script, it is
// refused at once, as a missing drawing is and as a script that cannot be read is.
TEST_F(Cadhost, AFifoNamedOnTheCommandLineHoldsNothing) {
  ASSERT_EQ(::mkfifo((workFolder() / "Tubo.dxf").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((workFolder() / "tubo.scr").c_str(), 0644), 0);
  HostRun run = runHost("Tubo.dxf");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.transcript,
              HasSubstr("Impossibile trovare il disegno \"C:\\Lavori\\Tubo.dxf\".\n"
                        "Il disegno \"Tubo.dxf\" non è stato aperto: si continua con un nuovo disegno."));
  run = runHost("/b tubo.scr");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("impossibile leggere lo script \"tubo.scr\": Accesso negato."));
  fs::remove(workFolder() / "Tubo.dxf");
  fs::remove(workFolder() / "tubo.scr");
}

// A save past the file-size limit (a shell's "ulimit -f") fails as on a full disk; the host goes on.
TEST_F(Cadhost, ASaveBeyondTheFileSizeLimitFailsAsOnAFullDisk) {
  const HostRun run = runHost("/b prova.scr", "SAVEAS\nLimitato\nQUIT\n", "-f 4");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.transcript, HasSubstr("Impossibile salvare il disegno \"C:\\Lavori\\Limitato.dxf\" "
                                        "(C:\\Lavori\\Limitato.dxf: Spazio insufficiente sul disco.).\nComando: QUIT"));
  EXPECT_FALSE(fs::exists(workFolder() / "Limitato.dxf"));
}

TEST_F(Cadhost, UnknownSwitchesAreReportedAndTheEndOfInputEndsTheSession) {
  const HostRun run = runHost("/nologo -b prova", "FOO\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.errors, HasSubstr("\"/nologo\""));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: FOO\nComando sconosciuto \"FOO\". Digitare HELP per la guida.\n"));
}

}  // namespace
