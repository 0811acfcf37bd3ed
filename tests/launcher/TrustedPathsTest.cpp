// The rewrite of "TRUSTEDPATHS" in the variables key of a profile.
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

// Parent key opened for reading; subSetTrustedPaths opens "P\Variables" below it.
constexpr wchar_t kProfiles[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-E001:410\\Profiles";
constexpr wchar_t kVariables[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-E001:410\\Profiles\\P\\Variables";

class TrustedPaths : public LauncherRegistryFixture {
 protected:
  // Read access to the parent is enough for every successful row.
  LONG rewrite(LPCWSTR appPath, BOOL install) {
    HKEY profiles = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProfiles, 0, KEY_READ, &profiles), ERROR_SUCCESS);
    const LONG result = subSetTrustedPaths(profiles, L"P\\Variables", appPath, install);
    RegCloseKey(profiles);
    return result;
  }
};

// The rows pin the rule: the folder above appPath becomes the trusted entry "<parent>\...",
// replacing every entry that starts with that parent in any case, so D:\Progs\Suite\Duvrak trusts
// D:\Progs\Suite\.... When the parent is a drive root, Program Files, Program Files (x86),
// Windows, ProgramData or Users, appPath itself is trusted instead, and other entries under that
// parent stay.
struct TrustedCase {
  const char* name;
  const wchar_t* appPath;
  BOOL install;
  std::optional<std::wstring> before;  // nothing: the value is missing
  // In these rows, install results end without ";", while non-empty uninstall results end with
  // one.
  std::wstring after;
};

class TrustedPathsRewrite : public TrustedPaths, public ::testing::WithParamInterface<TrustedCase> {};

// The variables key is made first, so rows without a value still reach the rewrite.
TEST_P(TrustedPathsRewrite, GivesTheExpectedValue) {
  const TrustedCase& c = GetParam();
  makeKey(HKEY_CURRENT_USER, kVariables);
  if (c.before) setValue(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS", *c.before, REG_EXPAND_SZ);
  ScriptedInput input{};
  // A missing value counts as empty: install creates it and uninstall writes an empty one. A lone
  // "." is dropped.
  EXPECT_EQ(rewrite(c.appPath, c.install), ERROR_SUCCESS);
  const auto stored = value(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text, c.after);
  // The rewrite stores REG_SZ even over the REG_EXPAND_SZ seeded above.
  EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, TrustedPathsRewrite,
    ::testing::Values(
        TrustedCase{"EntriesUnderTheParentGoInAnyCase", L"D:\\Progs\\Suite\\Duvrak", TRUE,
                    L"d:\\progs\\SUITE\\Old\\...;X:\\Keep\\...;D:\\Progs\\Suite\\Duvrak\\...",
                    L"X:\\Keep\\...;D:\\Progs\\Suite\\..."},
        TrustedCase{"ADotAloneIsReplaced", L"D:\\Progs\\Suite\\Duvrak", TRUE, L".", L"D:\\Progs\\Suite\\..."},
        TrustedCase{"AMissingValueIsCreated", L"D:\\Progs\\Suite\\Duvrak", TRUE, std::nullopt,
                    L"D:\\Progs\\Suite\\..."},
        TrustedCase{"UninstallOnlyRemoves", L"D:\\Progs\\Suite\\Duvrak", FALSE, L"D:\\Progs\\Suite\\...;X:\\Keep",
                    L"X:\\Keep;"},
        TrustedCase{"UninstallWritesAnEmptyValueEvenWhenItWasMissing", L"D:\\Progs\\Suite\\Duvrak", FALSE, std::nullopt,
                    L""},
        TrustedCase{"AFinalBackslashGivesTheSamePrefix", L"D:\\Progs\\Suite\\Duvrak\\", TRUE, L"D:\\Progs\\Suite\\...",
                    L"D:\\Progs\\Suite\\..."},
        TrustedCase{"ADriveRootParentTrustsOnlyTheFamily", L"D:\\Duvrak", TRUE, L"D:\\Other\\...;D:\\Duvrak\\...",
                    L"D:\\Other\\...;D:\\Duvrak\\..."},
        TrustedCase{"ProgramFilesIsNotTrustedWhole", L"C:\\Program Files\\Duvrak", TRUE,
                    L"C:\\Program Files\\Other\\...", L"C:\\Program Files\\Other\\...;C:\\Program Files\\Duvrak\\..."},
        TrustedCase{"NorProgramFilesX86", L"C:\\Program Files (x86)\\Duvrak\\", TRUE, L"",
                    L"C:\\Program Files (x86)\\Duvrak\\..."},
        TrustedCase{"NorTheWindowsFolder", L"c:\\windows\\Duvrak", FALSE, L"C:\\Windows\\System32\\...",
                    L"C:\\Windows\\System32\\...;"},
        TrustedCase{"NorProgramData", L"C:\\ProgramData\\Duvrak", TRUE, L"", L"C:\\ProgramData\\Duvrak\\..."},
        TrustedCase{"NorTheUsersFolder", L"C:\\users\\Duvrak", TRUE, L"C:\\users\\someone\\...",
                    L"C:\\users\\someone\\...;C:\\users\\Duvrak\\..."},
        TrustedCase{"AFolderBelowProgramFilesIsTheParent", L"C:\\Program Files\\Qvx\\Duvrak", TRUE,
                    L"C:\\Program Files\\Qvx\\Old\\...", L"C:\\Program Files\\Qvx\\..."}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder with no backslash, or with only a final one, has no parent. The function then returns
// ERROR_PATH_NOT_FOUND before opening or creating the variables key, and shows nothing.
TEST_F(TrustedPaths, AFolderWithoutABackslashTouchesNothing) {
  makeKey(HKEY_CURRENT_USER, kProfiles);  // no variables key: it is not even opened
  ScriptedInput input{};
  EXPECT_EQ(rewrite(L"Duvrak", TRUE), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(rewrite(L"Duvrak\\", TRUE), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kVariables));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
}

// Unlike a missing value, a missing key is not created: the open error is shown and returned.
TEST_F(TrustedPaths, AMissingVariablesKeyIsReported) {
  makeKey(HKEY_CURRENT_USER, kProfiles);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"D:\\Progs\\Suite\\Duvrak", TRUE), ERROR_FILE_NOT_FOUND);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't open key 'P\\Variables'."));
}

// A failed read is not treated as a missing value: the error is shown and returned, and the old
// text stays.
TEST_F(TrustedPaths, AnUnreadableValueIsReportedAndLeftAlone) {
  setValue(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS", L"X:\\Keep\\...");
  failRegistryCalls(RegistryFunction::RegQueryValueExW, ERROR_ACCESS_DENIED);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"D:\\Progs\\Suite\\Duvrak", TRUE), ERROR_ACCESS_DENIED);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't query value 'TRUSTEDPATHS'."));
  EXPECT_EQ(text(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS"), L"X:\\Keep\\...");
}

// The write error is shown and also returned.
TEST_F(TrustedPaths, AFailedWriteIsReported) {
  setValue(HKEY_CURRENT_USER, kVariables, L"TRUSTEDPATHS", L"X:\\Keep\\...");
  failRegistryCalls(RegistryFunction::RegSetValueExW, ERROR_ACCESS_DENIED);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"D:\\Progs\\Suite\\Duvrak", TRUE), ERROR_ACCESS_DENIED);
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't set value 'TRUSTEDPATHS'."));
}

}  // namespace
}  // namespace duvrak::test
