// Whole runs of the installed launcher in a prefix of their own: it finds the installed host,
// prepares the profile, registers the family with the LTX Library for AutoCAD LT and starts the
// host, which loads the module; with /U it removes what it added and starts nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "InstalledPrefix.h"

namespace duvrak::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Launcher : public ::testing::Test {
 protected:
  // A prefix made with make-prefix and `options`.
  void makePrefix(const std::string& options) {
    std::string pattern = (fs::temp_directory_path() / "duvrak-launcher-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix_ = pattern;
    const std::string setup = "DUVRAK_BUILD_DIR=" + quoted(DUVRAK_BUILD_DIR) + " " +
                              quoted(fs::path(DUVRAK_SOURCE_DIR) / "scripts" / "make-prefix") + " " + options + " " +
                              quoted(prefix_) + " >/dev/null";
    ASSERT_EQ(exitStatus(setup), 0) << setup;
  }
  ~Launcher() override {
    std::error_code ignored;
    if (!prefix_.empty()) fs::remove_all(prefix_, ignored);
  }

  fs::path familyFolder() const { return prefix_ / "drive_c" / "Program Files" / "Qvx" / "Duvrak"; }

  // Runs the installed launcher with `arguments` and the input lines `input`, in strict mode. The
  // host it starts inherits the output, so reading it to its end waits for the host too.
  std::string runLauncher(const std::string& arguments, const std::string& input = {}) const {
    const fs::path in = prefix_ / "input.txt";
    const fs::path out = prefix_ / "transcript.txt";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = "cd " + quoted(prefix_ / "drive_c") + " && env -u DUVRAK_PREFIX DUVRAK_STRICT=1 " +
                                quoted(familyFolder() / "Drevant.exe") + " " + arguments + " <" + quoted(in) +
                                " 2>&1 | cat >" + quoted(out);
    EXPECT_EQ(exitStatus(command), 0) << command;
    return readFile(out);
  }

  std::string machineRegistry() const { return readFile(prefix_ / "registry" / "HKLM.reg"); }
  std::string userRegistry() const { return readFile(prefix_ / "registry" / "HKCU.reg"); }

  fs::path prefix_;
};

constexpr char kAcadSearchPath[] =
    R"("ACAD"="C:\\Program Files\\CADHost 2012;C:\\Program Files\\Qvx\\Duvrak;C:\\Program Files\\Qvx\\Duvrak\\SHX;)";

TEST_F(Launcher, PreparesAndStartsTheOnlyHostThenUninstalls) {
  makePrefix("");
  const std::string installRun = runLauncher("");
  EXPECT_THAT(userRegistry(), HasSubstr(kAcadSearchPath));
  EXPECT_THAT(installRun, HasSubstr("Zavotrek.arx caricato."));
  EXPECT_THAT(installRun, Not(HasSubstr("[errore]")));

  const std::string again = runLauncher("");
  EXPECT_THAT(again, HasSubstr("Zavotrek.arx caricato."));
  const std::string registry = userRegistry();
  EXPECT_EQ(registry.find("Qvx\\\\Duvrak;"), registry.rfind("Qvx\\\\Duvrak;")) << "a second run added again";

  const std::string uninstallRun = runLauncher("/U");
  EXPECT_THAT(uninstallRun, Not(HasSubstr("caricato")));  // no host started
  EXPECT_THAT(userRegistry(), HasSubstr(R"("ACAD"="C:\\Program Files\\CADHost 2012;")"));
}

TEST_F(Launcher, TheLtInstallChosenInTheDialogLoadsTheModuleThroughTheLtxLibrary) {
  makePrefix("--with-lt");
  const std::string choose = "@select 1001 AutoCAD LT 2012 - Italiano\n@ok\n";
  const std::string installRun = runLauncher("", choose);
  EXPECT_THAT(installRun, HasSubstr("AutoCAD LT 2012 - Italiano"));
  EXPECT_THAT(installRun, Not(HasSubstr("Install error")));
  EXPECT_THAT(
      machineRegistry(),
      HasSubstr(
          "3DGS Drivers\\GSHEIDI10\\Duvrak]\n\"ModulePath\"=\"C:\\\\Program Files\\\\Qvx\\\\Duvrak\\\\Zavotrek.arx\""));
  EXPECT_THAT(userRegistry(),
              HasSubstr(R"("Support"="C:\\Program Files\\CADHost LT 2012;C:\\Program Files\\Qvx\\Duvrak;)"));
  EXPECT_THAT(installRun, HasSubstr("Zavotrek.arx caricato."));

  const std::string uninstallRun = runLauncher("/U", choose);
  EXPECT_THAT(uninstallRun, Not(HasSubstr("caricato")));
  EXPECT_THAT(machineRegistry(), Not(HasSubstr("GSHEIDI10\\Duvrak]")));
  EXPECT_THAT(userRegistry(), HasSubstr(R"("Support"="C:\\Program Files\\CADHost LT 2012;")"));
}

}  // namespace
}  // namespace duvrak::e2e
