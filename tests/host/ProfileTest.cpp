/*
 * Tests how a host started in-process picks, creates and records its profile under the current
 * user's registry, and how that profile's General key supplies the support path and the
 * environment values. Each test prepares registry values through the fixture, starts the host,
 * then reads the registry back or checks the host. The read-only case writes a prefix file and
 * resets the registry cache before the host starts, so the host sees the restriction from the
 * beginning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "acedads.h"

namespace duvrak::test {
namespace {

// The default value of this key names the current profile, and each profile lives in a subkey of
// that name.
const std::wstring kProfiles = std::wstring(kOwnProductKey) + L"\\Profiles";

using ProfileTest = HostFixture;

TEST_F(ProfileTest, TheUnnamedProfileIsCreatedWithTheHostsFolderAsSupportPath) {
  host::Host& host = startHost();
  EXPECT_EQ(host.profile().name(), L"<<Unnamed Profile>>");
  // Starting the host records the chosen profile as the current one.
  EXPECT_EQ(readString(HKEY_CURRENT_USER, kProfiles, L""), L"<<Unnamed Profile>>");
  const std::wstring profile = kProfiles + L"\\<<Unnamed Profile>>";
  EXPECT_EQ(readString(HKEY_CURRENT_USER, profile + L"\\General", L"ACAD"), kHostFolder);
  // The value exists and is empty; the LT and read-only tests use EXPECT_FALSE for values that
  // were never written.
  EXPECT_EQ(readString(HKEY_CURRENT_USER, profile + L"\\Variables", L"TRUSTEDPATHS"), L"");
  EXPECT_EQ(host.supportPath(), std::vector<std::wstring>{kHostFolder});
}

TEST_F(ProfileTest, TheCurrentProfileIsKeptWithItsSupportPath) {
  setString(HKEY_CURRENT_USER, kProfiles, L"", L"Zonizzazione");
  // Entries are split on ';' and trimmed, and blank pieces are dropped, so "C:\Uno; ;C:\Due ;"
  // yields two folders.
  setString(HKEY_CURRENT_USER, kProfiles + L"\\Zonizzazione\\General", L"ACAD", L"C:\\Uno; ;C:\\Due ;");
  host::Host& host = startHost();
  EXPECT_EQ(host.profile().name(), L"Zonizzazione");
  EXPECT_EQ(host.supportPath(), (std::vector<std::wstring>{L"C:\\Uno", L"C:\\Due"}));
  EXPECT_EQ(readString(HKEY_CURRENT_USER, kProfiles + L"\\Zonizzazione\\General", L"ACAD"), L"C:\\Uno; ;C:\\Due ;")
      << "an existing search path is left as it is";
}

TEST_F(ProfileTest, ARequestedProfileIsCreatedAndBecomesCurrent) {
  setString(HKEY_CURRENT_USER, kProfiles, L"", L"Zonizzazione");
  // A requested name overrides the stored current profile and replaces it in the registry.
  host::Host& host = startHost(L"Collaudo");
  EXPECT_EQ(host.profile().name(), L"Collaudo");
  EXPECT_EQ(readString(HKEY_CURRENT_USER, kProfiles, L""), L"Collaudo");
  EXPECT_EQ(readString(HKEY_CURRENT_USER, kProfiles + L"\\Collaudo\\General", L"ACAD"), kHostFolder);
}

TEST_F(ProfileTest, InLtModeTheSupportPathIsCalledSupport) {
  // With an LT install registered under HKEY_LOCAL_MACHINE, profiles sit under this product key
  // and the path value is named Support instead of ACAD.
  const std::wstring ltKey = L"SOFTWARE\\Autodesk\\AutoCAD LT\\R18.2\\ACADLT-A001:410";
  setString(HKEY_LOCAL_MACHINE, ltKey, L"Location", kHostFolder);
  startHost();
  const std::wstring general = ltKey + L"\\Profiles\\<<Unnamed Profile>>\\General";
  EXPECT_EQ(readString(HKEY_CURRENT_USER, general, L"Support"), kHostFolder);
  EXPECT_FALSE(readString(HKEY_CURRENT_USER, general, L"ACAD"));
}

TEST_F(ProfileTest, EnvironmentValuesLiveInTheProfilesGeneralKey) {
  startHost();
  EXPECT_EQ(acedSetEnv(L"ZavotrekDati", L"C:\\Dati"), RTNORM);
  EXPECT_EQ(readString(HKEY_CURRENT_USER, kProfiles + L"\\<<Unnamed Profile>>\\General", L"ZavotrekDati"), L"C:\\Dati");
  ACHAR value[16] = {};
  // The lookup ignores case; 16 characters hold "C:\Dati" (7) plus its NUL.
  EXPECT_EQ(acedGetEnv(L"zavotrekdati", value, 16), RTNORM) << "names without case";
  EXPECT_STREQ(value, L"C:\\Dati");
  // A size of 7 fits the seven characters but not the terminator, so the call fails instead of
  // truncating.
  EXPECT_EQ(acedGetEnv(L"ZavotrekDati", value, 7), RTERROR) << "no room for the final NUL";
  EXPECT_EQ(acedGetEnv(L"NonImpostato", value, 16), RTERROR);
  EXPECT_EQ(acedGetEnv(nullptr, value, 16), RTERROR);
  EXPECT_EQ(acedSetEnv(L"ACAD", L"C:\\Nuovo"), RTNORM);
  // Setting ACAD changes the host's live support path, not only the registry value.
  EXPECT_EQ(host_->supportPath(), std::vector<std::wstring>{L"C:\\Nuovo"}) << "ACAD is the support path";
}

TEST_F(ProfileTest, AProfileThatCannotBeWrittenSearchesTheHostsFolder) {
  // Marking HKEY_CURRENT_USER read-only takes effect only after the cache reset that follows.
  prefix_.writeFile("registry/readonly.txt", "HKEY_CURRENT_USER\n");
  duvrak::resetRegistryCache();
  host::Host& host = startHost(L"Collaudo");
  EXPECT_EQ(host.profile().name(), L"Collaudo");
  // The profile still gets its name, but its path falls back to the host folder alone and nothing
  // is written as current.
  EXPECT_EQ(host.supportPath(), std::vector<std::wstring>{kHostFolder});
  EXPECT_EQ(acedSetEnv(L"ACAD", L"C:\\Nuovo"), RTERROR);
  EXPECT_FALSE(readString(HKEY_CURRENT_USER, kProfiles, L""));
}

TEST_F(ProfileTest, WithoutAHostThereAreNoEnvironmentValues) {
  // No host was started, so both calls fail.
  ACHAR value[16] = {};
  EXPECT_EQ(acedGetEnv(L"ACAD", value, 16), RTERROR);
  EXPECT_EQ(acedSetEnv(L"ACAD", L"C:\\Nuovo"), RTERROR);
}

}  // namespace
}  // namespace duvrak::test
