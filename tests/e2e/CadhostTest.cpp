// Whole runs of the installed cadhost (ACAD.exe in the host's folder of a temporary prefix made
// with scripts/make-prefix), driven by scripts, checked by their transcript, exit status and
// registry files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string quoted(const fs::path& path) {
  std::string text = "'";
  for (const char c : path.string()) {
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return text + "'";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

int exitStatus(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct HostRun {
  int status = -1;
  std::string transcript;
  std::string errors;
};

class Cadhost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "duvrak-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    const std::string setup = "DUVRAK_BUILD_DIR=" + quoted(DUVRAK_BUILD_DIR) + " " +
                              quoted(fs::path(DUVRAK_SOURCE_DIR) / "scripts" / "make-prefix") + " " + quoted(prefix_) +
                              " >/dev/null";
    ASSERT_EQ(exitStatus(setup), 0) << setup;
    fs::create_directories(prefix_ / "drive_c" / "Lavori");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(prefix_, ignored);
  }

  static fs::path hostFolder() { return prefix_ / "drive_c" / "Program Files" / "CADHost 2012"; }
  static fs::path workFolder() { return prefix_ / "drive_c" / "Lavori"; }

  // Runs the installed host in C:\Lavori with `arguments` (already quoted), the script `script`
  // written to C:\Lavori\prova.scr, and no other input. The prefix is the one the host stands in.
  static HostRun runHost(const std::string& arguments, const std::string& script = {}) {
    if (!script.empty()) std::ofstream(workFolder() / "prova.scr", std::ios::binary) << script;
    const fs::path out = workFolder() / "transcript.txt";
    const fs::path err = workFolder() / "errors.txt";
    HostRun run;
    run.status = exitStatus("cd " + quoted(workFolder()) + " && env -u DUVRAK_PREFIX -u DUVRAK_STRICT " +
                            quoted(hostFolder() / "ACAD.exe") + " " + arguments + " </dev/null >" + quoted(out) +
                            " 2>" + quoted(err));
    run.transcript = readFile(out);
    run.errors = readFile(err);
    return run;
  }

  static fs::path prefix_;
};

fs::path Cadhost::prefix_;

TEST_F(Cadhost, LoadsAModuleRunsItsCommandListsItAndQuits) {
  ASSERT_TRUE(fs::exists(hostFolder() / "ACAD.exe"));
  fs::copy_file(fs::path(DUVRAK_HOST_TEST_MODULES) / "HostTestModule.arx", hostFolder() / "HostTestModule.arx",
                fs::copy_options::overwrite_existing);
  const HostRun run = runHost("--strict /b prova tavola.dxf",
                          "ARX\n_Load\nHostTestModule\nhosttest_hello\nARX\n?\n; fine\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Il disegno \"tavola.dxf\" non può ancora essere aperto"));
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
  EXPECT_THAT(run.errors, HasSubstr("manca.scr"));
  EXPECT_THAT(run.transcript, ::testing::IsEmpty());
  run = runHost("/p");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("Uso: cadhost"));
}

TEST_F(Cadhost, UnknownSwitchesAreReportedAndTheEndOfInputEndsTheSession) {
  const HostRun run = runHost("/nologo -b prova", "FOO\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.errors, HasSubstr("\"/nologo\""));
  EXPECT_THAT(run.transcript, HasSubstr("Comando: FOO\nComando sconosciuto \"FOO\". Premere F1 per la guida.\n"));
}

}  // namespace
