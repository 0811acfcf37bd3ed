// The profile step per host: which profile is current, which key and value hold the search path,
// and when "TRUSTEDPATHS" is rewritten.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CasePrinter.h"
#include "HostProfile.h"
#include "LauncherRegistryFixture.h"
#include "ScriptedInput.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// Family folder passed to every profile call; the fixture creates its SHX subfolder.
constexpr wchar_t kFamily[] = L"C:\\Progs\\Suite\\Duvrak";
// Search path after preparation: the original C:\Host stays first, followed by the family folder
// and its SHX folder, each closed by a semicolon.
constexpr wchar_t kPrepared[] = L"C:\\Host;C:\\Progs\\Suite\\Duvrak;C:\\Progs\\Suite\\Duvrak\\SHX;";

enum class HostFamily { AutoCad, Bricscad, Zwcad };

// Calls the chosen family's profile step with the same application name and folder and both flags
// TRUE; the final return is reached only for a value outside the enum.
LONG prepare(HostFamily family, AcadInfo& info, LPCWSTR valueName) {
  switch (family) {
    case HostFamily::AutoCad: return subSetAcadProfile(info, L"Duvrak", kFamily, valueName, TRUE, TRUE);
    case HostFamily::Bricscad: return subSetBricscadProfile(info, L"Duvrak", kFamily, valueName, TRUE, TRUE);
    case HostFamily::Zwcad: return subSetZwcadProfile(info, L"Duvrak", kFamily, valueName, TRUE, TRUE);
  }
  return ERROR_INVALID_PARAMETER;
}

// One profile scenario; searchKey and expectedProfile show that the key holding the search path
// and the profile name reported can differ.
struct ProfileCase {
  const char* name;
  HostFamily family;
  const wchar_t* regKey;
  int versionCode;
  const wchar_t* valueName;
  const wchar_t* profileValueName;      // where the current profile is named (nullptr: default value)
  std::optional<std::wstring> current;  // its content; nothing: missing
  const wchar_t* searchKey;             // below the profiles key
  const wchar_t* expectedProfile;
  // Whether TRUSTEDPATHS must be written below the profile's Variables key.
  bool trustedPaths;
};

class HostProfile : public LauncherRegistryFixture, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  HostProfile() {
    makeFolder(L"C:\\Progs\\Suite\\Duvrak\\SHX");
    makeFolder(L"C:\\ProgramData");  // without the family's shared data folder
  }
  // Every host keeps its profiles below the install key plus \Profiles in HKEY_CURRENT_USER.
  static std::wstring profilesKey(const ProfileCase& c) { return std::wstring(c.regKey) + L"\\Profiles"; }
};

// Builds the Profiles key, the current profile name unless current is empty, the search value
// C:\Host, and a Variables key. It then expects success, the reported profile, the rewritten path,
// and TRUSTEDPATHS only where the case asks for it.
TEST_P(HostProfile, RewritesTheCurrentProfilesSearchPath) {
  const ProfileCase& c = GetParam();
  const std::wstring profiles = profilesKey(c);
  makeKey(HKEY_CURRENT_USER, profiles);
  if (c.current) setValue(HKEY_CURRENT_USER, profiles, c.profileValueName, *c.current);
  const std::wstring searchKey = profiles + L"\\" + c.searchKey;
  setValue(HKEY_CURRENT_USER, searchKey, c.valueName, L"C:\\Host");
  // Placed below the named profile, or below Default when none is named, so the trusted-path check
  // has a key to look in.
  const std::wstring variables = profiles + L"\\" + c.current.value_or(L"Default") + L"\\Variables";
  makeKey(HKEY_CURRENT_USER, variables);

  AcadInfo info;
  info.regKey = c.regKey;
  info.versionCode = c.versionCode;
  ScriptedInput input{};
  EXPECT_EQ(prepare(c.family, info, c.valueName), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(info.profile), c.expectedProfile);
  EXPECT_EQ(text(HKEY_CURRENT_USER, searchKey, c.valueName), kPrepared);
  EXPECT_EQ(text(HKEY_CURRENT_USER, variables, L"TRUSTEDPATHS"),
            c.trustedPaths ? L"C:\\Progs\\Suite\\..." : L"<missing>");
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
}

// AutoCAD at version code 21 gets TRUSTEDPATHS, while code 19 does not. Bricscad names its profile
// in CurProfile; AutoCAD and zwCAD use the default value. Without a name, Bricscad still writes
// Default\Config but reports an empty profile, whereas zwCAD reports Default.
INSTANTIATE_TEST_SUITE_P(
    Launcher, HostProfile,
    ::testing::Values(
        ProfileCase{"AutoCad2013", HostFamily::AutoCad, L"SOFTWARE\\Autodesk\\AutoCAD\\R19.0\\ACAD-B001:410", 19,
                    L"ACAD", nullptr, L"<<Unnamed Profile>>", L"<<Unnamed Profile>>\\General", L"<<Unnamed Profile>>",
                    false},
        ProfileCase{"AutoCad2014TrustsTheParent", HostFamily::AutoCad,
                    L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410", 21, L"ACAD", nullptr, L"Lavoro",
                    L"Lavoro\\General", L"Lavoro", true},
        ProfileCase{"AutoCadLt2014", HostFamily::AutoCad, L"SOFTWARE\\Autodesk\\AutoCAD LT\\R19.1\\ACADLT-D001:410", 21,
                    L"Support", nullptr, L"LT", L"LT\\General", L"LT", true},
        ProfileCase{"BricscadCurProfile", HostFamily::Bricscad, L"SOFTWARE\\Bricsys\\Bricscad\\V13x64\\it_IT", 0,
                    L"SRCHPATH", L"CurProfile", L"Mio", L"Mio\\Config", L"Mio", false},
        ProfileCase{"BricscadWithoutCurProfile", HostFamily::Bricscad, L"SOFTWARE\\Bricsys\\Bricscad\\V13x64\\it_IT", 0,
                    L"SRCHPATH", L"CurProfile", std::nullopt, L"Default\\Config", L"", false},
        ProfileCase{"ZwcadDefaultValue", HostFamily::Zwcad, L"SOFTWARE\\zwSoft\\zwCAD\\2014\\it-IT", 0, L"ZWCAD",
                    nullptr, L"Zp", L"Zp\\Config", L"Zp", false},
        ProfileCase{"ZwcadWithoutProfile", HostFamily::Zwcad, L"SOFTWARE\\zwSoft\\zwCAD\\2014\\it-IT", 0, L"ZWCAD",
                    nullptr, std::nullopt, L"Default\\Config", L"Default", false}),
    [](const auto& info) { return std::string(info.param.name); });

class HostProfileFailures : public LauncherRegistryFixture {};

// A fresh ScriptedInput per family keeps each transcript to one call. Each family must return
// ERROR_FILE_NOT_FOUND and name the missing Profiles key.
TEST_F(HostProfileFailures, AMissingProfilesKeyIsReportedForEveryHost) {
  for (HostFamily family : {HostFamily::AutoCad, HostFamily::Bricscad, HostFamily::Zwcad}) {
    AcadInfo info;
    info.regKey = L"SOFTWARE\\Vendor\\Product\\R1\\P1";
    ScriptedInput input{L"@ok"};
    EXPECT_EQ(prepare(family, info, L"ACAD"), ERROR_FILE_NOT_FOUND);
    EXPECT_THAT(input.transcript(),
                HasSubstr(L"Couldn't open key:\nHKEY_CURRENT_USER\\SOFTWARE\\Vendor\\Product\\R1\\P1\\Profiles"));
  }
}

// Profiles holds a profile P but no default value naming the current one. The step shows a box,
// still returns success, clears the previous profile name, and leaves P's search path and
// TRUSTEDPATHS untouched even at code 21.
TEST_F(HostProfileFailures, AnUnreadableAutoCadProfileStopsTheStep) {
  const std::wstring profiles = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410\\Profiles";
  setValue(HKEY_CURRENT_USER, profiles + L"\\P\\General", L"ACAD", L"C:\\Host");
  makeKey(HKEY_CURRENT_USER, profiles + L"\\P\\Variables");
  AcadInfo info;
  info.regKey = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410";
  info.versionCode = 21;
  info.profile = L"stale";
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(prepare(HostFamily::AutoCad, info, L"ACAD"), ERROR_SUCCESS);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't query value of default profile."));
  EXPECT_EQ(std::wstring(info.profile), L"");  // the host then starts with an empty profile
  EXPECT_EQ(text(HKEY_CURRENT_USER, profiles + L"\\P\\General", L"ACAD"), L"C:\\Host");
  EXPECT_EQ(text(HKEY_CURRENT_USER, profiles + L"\\P\\Variables", L"TRUSTEDPATHS"), L"<missing>");
}

// An empty Profiles key makes Bricscad fall back to Default\Config. Because that key is missing
// too, two boxes appear in this order and the call returns ERROR_FILE_NOT_FOUND; the second box
// names Profiles followed by an empty profile.
TEST_F(HostProfileFailures, BricscadWithoutItsDefaultConfigNamesAnEmptyProfile) {
  const std::wstring profiles = L"SOFTWARE\\Bricsys\\Bricscad\\V13x64\\it_IT\\Profiles";
  makeKey(HKEY_CURRENT_USER, profiles);
  AcadInfo info;
  info.regKey = L"SOFTWARE\\Bricsys\\Bricscad\\V13x64\\it_IT";
  ScriptedInput input{L"@ok", L"@ok"};
  EXPECT_EQ(prepare(HostFamily::Bricscad, info, L"SRCHPATH"), ERROR_FILE_NOT_FOUND);
  const std::wstring shown = input.transcript();
  const std::size_t first = shown.find(L"subSetSupportPath:\nCouldn't open key 'Default\\Config'.");
  const std::size_t second = shown.find(
      L"Couldn't set support path in 'HKEY_CURRENT_USER\\SOFTWARE\\Bricsys\\Bricscad\\V13x64\\it_IT\\Profiles\\'.");
  ASSERT_NE(first, std::wstring::npos) << shown;
  ASSERT_NE(second, std::wstring::npos) << shown;
  EXPECT_LT(first, second);
}

// A missing ACAD value is reported by the search-path step alone, yet the call succeeds and
// TRUSTEDPATHS is still written for code 21.
TEST_F(HostProfileFailures, TrustedPathsAreRewrittenWhateverTheSearchPathGave) {
  const std::wstring profiles = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410\\Profiles";
  setValue(HKEY_CURRENT_USER, profiles, nullptr, L"P");
  makeKey(HKEY_CURRENT_USER, profiles + L"\\P\\General");  // no "ACAD" value
  makeKey(HKEY_CURRENT_USER, profiles + L"\\P\\Variables");
  AcadInfo info;
  info.regKey = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410";
  info.versionCode = 21;
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(prepare(HostFamily::AutoCad, info, L"ACAD"), ERROR_SUCCESS);
  EXPECT_THAT(input.transcript(), HasSubstr(L"subSetSupportPath:\nCouldn't query value 'ACAD'."));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"Couldn't set support path")));
  EXPECT_EQ(text(HKEY_CURRENT_USER, profiles + L"\\P\\Variables", L"TRUSTEDPATHS"), L"C:\\Progs\\Suite\\...");
}

}  // namespace
}  // namespace duvrak::test
