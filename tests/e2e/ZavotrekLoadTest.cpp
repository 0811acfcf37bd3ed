// The family's start-up script loads Zavotrek.arx into the installed host; a host release the
// module cannot place refuses it; unloaded, the module leaves nothing of its own behind.
#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

class ZavotrekLoad : public Cadhost {
 protected:
  static int setProductName(const std::string& name) {
    return exitStatus("DUVRAK_PREFIX=" + quoted(prefix_) + " " + quoted(fs::path(DUVRAK_BUILD_DIR) / "bin" / "dvreg") +
                      " add 'HKLM\\SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:409' /v ProductName /d " +
                      quoted(fs::path(name)) + " /f >/dev/null");
  }
  const std::string startup = "/b 'C:\\Program Files\\Qvx\\Duvrak\\DVRK.scr'";
};

TEST_F(ZavotrekLoad, TheStartupScriptLoadsTheModule) {
  const HostRun run = runHost("--strict " + startup, "");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("*** ProductName: \"AutoCAD 2012\"\n"));
  EXPECT_THAT(run.transcript, HasSubstr("Zavotrek.arx caricato."));
  EXPECT_THAT(run.errors, Not(HasSubstr("failed")));
}

// What the module brought into the host leaves with it: the host ends cleanly afterwards.
TEST_F(ZavotrekLoad, AnUnloadedModuleLeavesTheHostToEndCleanly) {
  const HostRun run =
      runHost("--strict /b prova.scr", "_ARX\n_Load\nZavotrek.arx\n_ARX\n_Unload\nZavotrek.arx\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Zavotrek.arx scaricato."));
}

TEST_F(ZavotrekLoad, AReleaseItCannotPlaceRefusesTheModule) {
  ASSERT_EQ(setProductName("AutoCAD 2000"), 0);
  const HostRun run = runHost(startup + " --strict", "@ok\nARX\n?\nQUIT\n");
  ASSERT_EQ(setProductName("AutoCAD 2012"), 0);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.transcript, HasSubstr("Zavotrek non è compatibile con questa versione di AutoCAD."));
  EXPECT_THAT(run.transcript, Not(HasSubstr("Zavotrek.arx caricato.")));
  EXPECT_THAT(run.transcript, Not(HasSubstr("caricate:\nZavotrek.arx")));
}

}  // namespace
