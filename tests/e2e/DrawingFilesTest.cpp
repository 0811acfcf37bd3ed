// Whole runs of the installed cadhost on drawing files: a script opens a drawing and saves it
// under a new name; the drawing named on the command line is opened at the start.
#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;

// Path to the source-tree DXF that holds content the host does not model. Each test copies it into
// the work folder, so the fixture itself is never written.
fs::path fixtureDrawing() { return fs::path(DUVRAK_SOURCE_DIR) / "tests" / "fixtures" / "dxf" / "unknown-content.dxf"; }

TEST_F(Cadhost, AScriptOpensADrawingAndSavesItUnderANewNameKeepingWhatItDoesNotModel) {
  // overwrite_existing lets a rerun on the same prefix start again from the fixture's bytes.
  fs::copy_file(fixtureDrawing(), workFolder() / "pianta.dxf", fs::copy_options::overwrite_existing);
  // The bytes as opened are kept so the last check can show that SAVEAS wrote only the new file
  // and left pianta.dxf byte for byte as it was.
  const std::string original = readFile(workFolder() / "pianta.dxf");
  const HostRun run = runHost("--strict /b prova", "OPEN\npianta\nSAVEAS\ncopia\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Comando: OPEN\nNome del disegno da aprire: pianta\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Disegno salvato in \"C:\\Lavori\\copia.dxf\"."));
  std::string copy = readFile(workFolder() / "copia.dxf");
  std::erase(copy, '\r');  // DXF lines may end either way
  // Each marker carries its surrounding newlines so it matches a whole line of the file, not part
  // of a longer value; for example, "\nLINE\n" is not found inside "\nAcDbFutureLine\n".
  for (const char* kept : {"\nSPLINE\n", "\nAcDbFutureLine\n", "\n$FUTUREVAR\n", "\nLINE\n", "\nFUTUREOBJECT\n"}) {
    EXPECT_NE(copy.find(kept), std::string::npos) << kept << " is missing from the saved drawing";
  }
  EXPECT_EQ(readFile(workFolder() / "pianta.dxf"), original);
}

TEST_F(Cadhost, TheDrawingNamedOnTheCommandLineIsOpenedAndAMissingOneGivesANewDrawing) {
  fs::copy_file(fixtureDrawing(), workFolder() / "sezione.dxf", fs::copy_options::overwrite_existing);
  // The bare name sezione on the command line is opened as C:\Lavori\sezione.dxf, and SAVE writes
  // back under that same name.
  HostRun run = runHost("--strict /b prova sezione", "SAVE\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Comando: SAVE\nDisegno salvato in \"C:\\Lavori\\sezione.dxf\"."));

  // Removing any earlier Drawing1.dxf makes the exists check at the end prove that this run wrote
  // it.
  fs::remove(workFolder() / "Drawing1.dxf");
  // The empty line after SAVE answers the name prompt with Enter, taking the offered default
  // Drawing1.dxf (checked below).
  run = runHost("--strict /b prova manca.dxf", "SAVE\n\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript,
              HasSubstr("Impossibile trovare il disegno \"C:\\Lavori\\manca.dxf\".\n"
                        "Il disegno \"manca.dxf\" non è stato aperto: si continua con un nuovo disegno.\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Salva disegno con nome <C:\\Lavori\\Drawing1.dxf>: "));
  EXPECT_TRUE(fs::exists(workFolder() / "Drawing1.dxf"));
}

}  // namespace
