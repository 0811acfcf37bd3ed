/*
 * Tests establishIdentity, which chooses the install key the host reports. It looks under HKLM for
 * an install key whose location value names the host's folder, compared without case and without a
 * final backslash, and takes that key, its product name and LT mode. Failing that it writes its
 * own key as an installer would, moving to the next product key when its own names another folder.
 * A live Host makes that identity the platform's through acrxProductKey and hostTitle; with
 * read-only machine keys the identity stays in memory and one line of the transcript says so.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScriptedInput.h"
#include "cadhost/InstallIdentity.h"
#include "duvrak/HostIdentity.h"
#include "rxregsvc.h"

namespace duvrak::test {
namespace {

using host::InstallIdentity;
using ::testing::HasSubstr;

// An install as the registry holds it: the key, the name of the value holding its folder (LT keys
// are matched under a different value name), the folder and the product name.
struct InstallKey {
  std::wstring key;  // below HKLM
  std::wstring locationValue;
  std::wstring location;
  std::wstring productName;
};

// what names the case when printed; the other fields are the identity expected back.
struct IdentityCase {
  const char* what;
  std::vector<InstallKey> installed;
  std::wstring productKey;
  std::wstring productName;
  bool ltMode;
  InstallIdentity::Origin origin;
};

// Prints only the description, so a failing case is named by it.
void PrintTo(const IdentityCase& identityCase, std::ostream* out) { *out << identityCase.what; }

class IdentityCases : public HostFixture, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityCases, FindsTheInstallKeyNamingItsFolderOrRegistersItself) {
  const IdentityCase& identityCase = GetParam();
  for (const InstallKey& install : identityCase.installed) {
    setString(HKEY_LOCAL_MACHINE, install.key, install.locationValue, install.location);
    setString(HKEY_LOCAL_MACHINE, install.key, L"ProductName", install.productName);
  }
  const InstallIdentity identity = host::establishIdentity(kHostFolder);
  EXPECT_EQ(identity.productKey, identityCase.productKey);
  EXPECT_EQ(identity.productName, identityCase.productName);
  EXPECT_EQ(identity.ltMode, identityCase.ltMode);
  EXPECT_EQ(identity.origin, identityCase.origin);
  // Found or registered, the chosen key holds the expected ProductName; for a registered identity
  // it is what establishIdentity wrote.
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, identity.productKey, L"ProductName"), identityCase.productName);
}

const std::wstring kAcad = L"SOFTWARE\\Autodesk\\AutoCAD\\";
const std::wstring kAcadLt = L"SOFTWARE\\Autodesk\\AutoCAD LT\\";

// In the third case the A001 key already names another folder, so it is not taken over and A002 is
// registered; in the fourth the full product key names another folder while the LT key names the
// host's, so the LT key wins.
INSTANTIATE_TEST_SUITE_P(
    Host, IdentityCases,
    ::testing::Values(
        IdentityCase{"no install key: registers itself",
                     {},
                     kOwnProductKey,
                     L"AutoCAD 2012",
                     false,
                     InstallIdentity::Origin::Registered},
        IdentityCase{"a key naming its folder, in other case and with a final backslash",
                     {{kAcad + L"R18.0\\ACAD-8001:409", L"AcadLocation", L"c:\\program files\\CADHOST 2012\\",
                       L"AutoCAD Map 3D 2010"}},
                     kAcad + L"R18.0\\ACAD-8001:409",
                     L"AutoCAD Map 3D 2010",
                     false,
                     InstallIdentity::Origin::Found},
        IdentityCase{"its own key taken by another install: the next product key",
                     {{kAcad + L"R18.2\\ACAD-A001:409", L"AcadLocation", L"C:\\Program Files\\Altro CAD",
                       L"Altro CAD"}},
                     kAcad + L"R18.2\\ACAD-A002:409",
                     L"AutoCAD 2012",
                     false,
                     InstallIdentity::Origin::Registered},
        IdentityCase{"an LT key naming its folder: LT mode",
                     {{kAcad + L"R18.2\\ACAD-A001:409", L"AcadLocation", L"C:\\Program Files\\Altro CAD", L"Altro"},
                      {kAcadLt + L"R18.2\\ACADLT-A001:410", L"Location", kHostFolder, L"AutoCAD LT 2012"}},
                     kAcadLt + L"R18.2\\ACADLT-A001:410",
                     L"AutoCAD LT 2012",
                     true,
                     InstallIdentity::Origin::Found},
        IdentityCase{"an LT location written under the full product's value name does not count",
                     {{kAcadLt + L"R18.2\\ACADLT-A001:410", L"AcadLocation", kHostFolder, L"AutoCAD LT 2012"}},
                     kOwnProductKey,
                     L"AutoCAD 2012",
                     false,
                     InstallIdentity::Origin::Registered}));

// The registry starts empty, so the first call registers; the second call in the same registry
// must find what the first wrote.
TEST_F(HostFixture, RegistersItselfAsAnInstallerWould) {
  host::establishIdentity(kHostFolder);
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, kOwnProductKey, L"Language"), L"Italiano");
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, kOwnProductKey, L"AcadLocation"), kHostFolder);
  EXPECT_EQ(readString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2", L"CurVer"), L"ACAD-A001:409");
  // Found, not registered again, on the next start.
  EXPECT_EQ(host::establishIdentity(kHostFolder).origin, InstallIdentity::Origin::Found);
}

// The R18.0 key names the host's folder, so the Host takes it; after stopHost the answers return
// to the own product key and the plain title.
TEST_F(HostFixture, AHostIsThePlatformsHostWhileItLives) {
  setString(HKEY_LOCAL_MACHINE, kAcad + L"R18.0\\ACAD-8001:409", L"AcadLocation", kHostFolder);
  setString(HKEY_LOCAL_MACHINE, kAcad + L"R18.0\\ACAD-8001:409", L"ProductName", L"AutoCAD Map 3D 2010");
  startHost();
  EXPECT_EQ(std::wstring(acrxProductKey()), kAcad + L"R18.0\\ACAD-8001:409");
  EXPECT_EQ(hostTitle(), L"AutoCAD Map 3D 2010");
  stopHost();
  EXPECT_EQ(std::wstring(acrxProductKey()), kOwnProductKey);
  EXPECT_EQ(hostTitle(), L"CADHost");
}

// With HKLM read-only, the write fails with ERROR_ACCESS_DENIED, nothing reaches the registry, and
// the own product key is kept in memory.
TEST_F(HostFixture, ReadOnlyMachineKeysLeaveTheIdentityInMemoryAndSaySo) {
  makeMachineKeysReadOnly();
  // Made before startHost, so the notice printed while the host starts is captured.
  ScriptedInput input{};
  host::Host& host = startHost();
  EXPECT_EQ(host.identity().origin, InstallIdentity::Origin::InMemory);
  EXPECT_EQ(host.identity().writeError, ERROR_ACCESS_DENIED);
  EXPECT_EQ(std::wstring(acrxProductKey()), kOwnProductKey);
  EXPECT_FALSE(readString(HKEY_LOCAL_MACHINE, kOwnProductKey, L"AcadLocation"));
  const std::wstring transcript = input.transcript();
  EXPECT_THAT(transcript, HasSubstr(L"AutoCAD 2012"));
  EXPECT_THAT(transcript, HasSubstr(L"solo per questa sessione"));
  // The notice names the product and says it holds only for this session, on exactly one line.
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), L'\n'), 1) << "one line";
}

}  // namespace
}  // namespace duvrak::test
