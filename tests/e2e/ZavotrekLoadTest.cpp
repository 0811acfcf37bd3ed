// The family's start-up script loads Zavotrek.arx into the installed host; a host release the
// module cannot place refuses it.
#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

class ZavotrekLoad : public Cadhost {
 protected:
  static int setProductName(const std::string& name) {
    return exitStatus("DUVRAK_PREFIX=" + quoted(prefix_) + " " +
                      quoted(fs::path(DUVRAK_BUILD_DIR) / "bin" / "dvreg") +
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
