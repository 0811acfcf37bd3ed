// The rewrite of a host's search path, over a registry and a disk made for each case:
//   C:\Progs\Suite\Duvrak        the family folder (Zavotrek.arx, SHX\)
//   C:\Progs\Suite\Selvix, \Tes  folders of family modules (Selvix, Tesmar); Gralbin's is missing
//   C:\ProgramData\Qvx           the family's shared data folder
//   C:\Old\Duvrak                a stale family install (Duvrak10.arx, SHX\)
//   C:\Fonts\SHX, C:\Foreign     a user's font folder and a foreign folder
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "HostProfile.h"
#include "LauncherRegistryFixture.h"
#include "PathListFilters.h"
#include "ScriptedInput.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

// Opened for reading under HKEY_CURRENT_USER and handed to subSetSupportPath, which opens
// "P\General" below it itself.
constexpr wchar_t kProfiles[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410\\Profiles";
constexpr wchar_t kGeneral[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:410\\Profiles\\P\\General";
// appPath for default-mode rows; its SHX subfolder and the registered module folders follow it
// into the list.
constexpr wchar_t kFamily[] = L"C:\\Progs\\Suite\\Duvrak";
// What a default-mode install appends after the entries it keeps, when none of them is there yet.
constexpr wchar_t kInstalled[] =
    L"C:\\Progs\\Suite\\Duvrak;C:\\Progs\\Suite\\Duvrak\\SHX;C:\\Progs\\Suite\\Selvix;C:\\Progs\\Suite\\Tes;"
    L"C:\\ProgramData\\Qvx;";

class SupportPath : public LauncherRegistryFixture {
 protected:
  // Builds the disk and registry afresh for each test. The module registrations under SOFTWARE\Qvx
  // are how the module folders are found. Gralbin's points at C:\Progs\Gone, which is never
  // created, so an install does not append it. An uninstall still removes it, and an install keeps
  // it when it is already listed.
  SupportPath() {
    makeFile(L"C:\\Progs\\Suite\\Duvrak\\Zavotrek.arx");
    makeFolder(L"C:\\Progs\\Suite\\Duvrak\\SHX");
    makeFolder(L"C:\\Progs\\Suite\\Selvix");
    makeFolder(L"C:\\Progs\\Suite\\Tes");
    makeFolder(L"C:\\ProgramData\\Qvx");
    // A stale install: an existing folder named Duvrak that holds Duvrak10.arx, whose entries the
    // default-mode rewrite drops.
    makeFile(L"C:\\Old\\Duvrak\\Duvrak10.arx");
    makeFolder(L"C:\\Old\\Duvrak\\SHX");
    makeFolder(L"C:\\Fonts\\SHX");
    makeFolder(L"C:\\Foreign");
    setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Selvix", L"Path", L"C:\\Progs\\Suite\\Selvix");
    setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Gralbin", L"Path", L"C:\\Progs\\Gone");
    setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Tesmar", L"Path", L"C:\\Progs\\Suite\\Tes");
  }

  // Runs the rewrite of "ACAD" in profile P; returns its result.
  LONG rewrite(LPCWSTR appName, LPCWSTR appPath, BOOL defaultMode, BOOL install) {
    // Read access to the parent is enough for every successful rewrite below.
    HKEY profiles = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProfiles, 0, KEY_READ, &profiles), ERROR_SUCCESS);
    const LONG result = subSetSupportPath(profiles, L"P\\General", L"ACAD", appName, appPath, defaultMode, install);
    RegCloseKey(profiles);
    return result;
  }
};

struct RewriteCase {
  const char* name;
  const wchar_t* appName;
  const wchar_t* appPath;
  // TRUE rewrites for the whole family from appPath. FALSE handles only appPath, a single module's
  // folder, leaving the family's folders and any SHX folders alone.
  BOOL defaultMode;
  // FALSE uninstalls: entries are only removed, and nothing is appended.
  BOOL install;
  std::wstring before;
  std::wstring after;
};

class SupportPathRewrite : public SupportPath, public ::testing::WithParamInterface<RewriteCase> {};

// In each row, empty entries are dropped and every kept entry ends with ";". Entries already
// present stay where they are, matched regardless of case or a final backslash, and only the
// missing ones are appended in kInstalled's order. An entry that begins with a module folder
// counts as that folder, so C:\Progs\Suite\Tesmar keeps C:\Progs\Suite\Tes from being added.
TEST_P(SupportPathRewrite, GivesTheExpectedValue) {
  const RewriteCase& c = GetParam();
  setValue(HKEY_CURRENT_USER, kGeneral, L"ACAD", c.before);
  ScriptedInput input{};
  EXPECT_EQ(rewrite(c.appName, c.appPath, c.defaultMode, c.install), ERROR_SUCCESS);
  EXPECT_EQ(text(HKEY_CURRENT_USER, kGeneral, L"ACAD"), c.after);
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));  // no box
}

// On install, C:\Foreign stays, the empty entry goes, and the stale C:\Old\Duvrak and its SHX
// folder are removed before kInstalled is appended, giving "C:\Foreign;" + kInstalled. Uninstall
// leaves "C:\Foreign;". A stale folder that no longer exists, such as C:\Gone\Duvrak, is kept, and
// other folders named SHX stay.
const std::wstring kPartExample = L"C:\\Foreign;;C:\\Old\\Duvrak;C:\\Old\\Duvrak\\SHX";

INSTANTIATE_TEST_SUITE_P(
    Launcher, SupportPathRewrite,
    ::testing::Values(
        RewriteCase{"InstallKeepsForeignEntriesAndAppendsTheFamily", L"Duvrak", kFamily, TRUE, TRUE, kPartExample,
                    std::wstring(L"C:\\Foreign;") + kInstalled},
        RewriteCase{"UninstallOnlyRemoves", L"Duvrak", kFamily, TRUE, FALSE, kPartExample, L"C:\\Foreign;"},
        RewriteCase{"ASecondInstallChangesNothing", L"Duvrak", kFamily, TRUE, TRUE,
                    std::wstring(L"C:\\Foreign;") + kInstalled, std::wstring(L"C:\\Foreign;") + kInstalled},
        RewriteCase{"UninstallRemovesWhatTheInstallAdded", L"Duvrak", kFamily, TRUE, FALSE,
                    std::wstring(L"C:\\Foreign;") + kInstalled, L"C:\\Foreign;"},
        RewriteCase{"TheFamilysFoldersAreFoundInAnySpelling", L"Duvrak", kFamily, TRUE, TRUE,
                    L"c:\\progs\\suite\\DUVRAK\\;C:\\Foreign;C:\\PROGS\\Suite\\Duvrak\\shx;c:\\programdata\\qvx\\;"
                    L"c:\\progs\\suite\\selvix",
                    L"c:\\progs\\suite\\DUVRAK\\;C:\\Foreign;C:\\PROGS\\Suite\\Duvrak\\shx;c:\\programdata\\qvx\\;"
                    L"c:\\progs\\suite\\selvix;C:\\Progs\\Suite\\Tes;"},
        RewriteCase{
            "InstallKeepsTheEntriesAlreadyThereInTheirPlaces", L"Duvrak", kFamily, TRUE, TRUE,
            L"C:\\Progs\\Suite\\Selvix;C:\\Foreign;C:\\ProgramData\\Qvx;C:\\Progs\\Suite\\Duvrak;C:\\Fonts\\SHX",
            L"C:\\Progs\\Suite\\Selvix;C:\\Foreign;C:\\ProgramData\\Qvx;C:\\Progs\\Suite\\Duvrak;C:\\Fonts\\SHX;"
            L"C:\\Progs\\Suite\\Duvrak\\SHX;C:\\Progs\\Suite\\Tes;"},
        RewriteCase{"InstallKeepsARegisteredFolderThatIsGone", L"Duvrak", kFamily, TRUE, TRUE,
                    L"C:\\Progs\\Gone;C:\\Foreign", std::wstring(L"C:\\Progs\\Gone;C:\\Foreign;") + kInstalled},
        RewriteCase{"UninstallRemovesARegisteredFolderThatIsGone", L"Duvrak", kFamily, TRUE, FALSE,
                    L"C:\\Progs\\Gone;C:\\Foreign", L"C:\\Foreign;"},
        RewriteCase{"OtherFontFoldersStay", L"Duvrak", kFamily, TRUE, FALSE,
                    L"C:\\Fonts\\SHX;C:\\Foreign\\shx;C:\\Progs\\Suite\\Duvrak\\SHX",
                    L"C:\\Fonts\\SHX;C:\\Foreign\\shx;"},
        RewriteCase{"AStaleFolderThatIsGoneStays", L"Duvrak", kFamily, TRUE, FALSE, L"C:\\Gone\\Duvrak;C:\\Foreign",
                    L"C:\\Gone\\Duvrak;C:\\Foreign;"},
        RewriteCase{"AModuleFolderInsideALongerEntryIsNotAdded", L"Duvrak", kFamily, TRUE, TRUE,
                    L"C:\\Progs\\Suite\\Tesmar",
                    L"C:\\Progs\\Suite\\Tesmar;C:\\Progs\\Suite\\Duvrak;C:\\Progs\\Suite\\Duvrak\\SHX;"
                    L"C:\\Progs\\Suite\\Selvix;C:\\ProgramData\\Qvx;"},
        RewriteCase{"AnEmptyValueGetsTheFamily", L"Duvrak", kFamily, TRUE, TRUE, L"", kInstalled},
        RewriteCase{"ModuleModeKeepsShxFoldersAndItsFolderInPlace", L"Selvix", L"C:\\Progs\\Suite\\Selvix", FALSE, TRUE,
                    L"C:\\Progs\\Suite\\Duvrak\\SHX;C:\\Progs\\Suite\\Selvix;C:\\Fonts\\SHX",
                    L"C:\\Progs\\Suite\\Duvrak\\SHX;C:\\Progs\\Suite\\Selvix;C:\\Fonts\\SHX;"},
        RewriteCase{"ModuleModeAppendsItsMissingFolder", L"Selvix", L"C:\\Progs\\Suite\\Selvix", FALSE, TRUE,
                    L"C:\\Fonts\\SHX", L"C:\\Fonts\\SHX;C:\\Progs\\Suite\\Selvix;"},
        RewriteCase{"ModuleModeUninstallLeavesTheFamilysFolders", L"Selvix", L"C:\\Progs\\Suite\\Selvix", FALSE, FALSE,
                    L"C:\\Progs\\Suite\\Selvix;C:\\ProgramData\\Qvx;C:\\Progs\\Suite\\Tes",
                    L"C:\\ProgramData\\Qvx;C:\\Progs\\Suite\\Tes;"}),
    [](const auto& info) { return std::string(info.param.name); });

// A REG_EXPAND_SZ value is rewritten with the same type and with %ProgramFiles% left unexpanded.
TEST_F(SupportPath, TheValueKeepsItsType) {
  setValue(HKEY_CURRENT_USER, kGeneral, L"ACAD", L"%ProgramFiles%\\Host", REG_EXPAND_SZ);
  ScriptedInput input{};
  EXPECT_EQ(rewrite(L"Duvrak", kFamily, TRUE, TRUE), ERROR_SUCCESS);
  const auto stored = value(HKEY_CURRENT_USER, kGeneral, L"ACAD");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(stored->text, std::wstring(L"%ProgramFiles%\\Host;") + kInstalled);
}

// Only the parent exists, so the open error is both shown and returned.
TEST_F(SupportPath, AMissingKeyIsReportedAndItsErrorReturned) {
  makeKey(HKEY_CURRENT_USER, kProfiles);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"Duvrak", kFamily, TRUE, TRUE), ERROR_FILE_NOT_FOUND);
  EXPECT_THAT(input.transcript(), HasSubstr(L"subSetSupportPath:\nCouldn't open key 'P\\General'."));
}

// A missing value is shown but the call still returns ERROR_SUCCESS, and no value is created.
TEST_F(SupportPath, AMissingValueIsReportedAndNothingIsWritten) {
  makeKey(HKEY_CURRENT_USER, kGeneral);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"Duvrak", kFamily, TRUE, TRUE), ERROR_SUCCESS);
  EXPECT_THAT(input.transcript(), HasSubstr(L"subSetSupportPath:\nCouldn't query value 'ACAD'."));
  EXPECT_FALSE(value(HKEY_CURRENT_USER, kGeneral, L"ACAD"));
}

// The write error comes back as the result, and the old text survives.
TEST_F(SupportPath, AFailedWriteIsReportedAndLeavesTheValue) {
  setValue(HKEY_CURRENT_USER, kGeneral, L"ACAD", L"C:\\Foreign");
  failRegistryCalls(RegistryFunction::RegSetValueExW, ERROR_ACCESS_DENIED);
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(rewrite(L"Duvrak", kFamily, TRUE, TRUE), ERROR_ACCESS_DENIED);
  EXPECT_THAT(input.transcript(), HasSubstr(L"subSetSupportPath:\nCouldn't set value 'ACAD'."));
  EXPECT_EQ(text(HKEY_CURRENT_USER, kGeneral, L"ACAD"), L"C:\\Foreign");
}

// The list filters on their own.
TEST(PathListFilters, RemovePathsByPrefixComparesTheGivenLengthWithoutCase) {
  // Length 15 takes "D:\Progs\Suite\" as the prefix. The first entry matches it ignoring case and
  // goes. "D:\Progs\Suiten\..." differs at the fifteenth character and "D:\Progs\Suite" is only 14
  // long, so both stay. The empty entry is dropped and each survivor gets a ";".
  CString list = L"d:\\PROGS\\suite\\Duvrak\\...;X:\\Other\\...;;D:\\Progs\\Suiten\\...;D:\\Progs\\Suite";
  subRemovePathsByPrefix(list, L"D:\\Progs\\Suite\\Duvrak", 15);
  EXPECT_EQ(std::wstring(list), L"X:\\Other\\...;D:\\Progs\\Suiten\\...;D:\\Progs\\Suite;");
}

TEST(PathListFilters, SamePathIgnoresCaseAndFinalBackslashes) {
  EXPECT_TRUE(subIsSamePath(L"C:\\ProgramData\\Qvx\\", L"c:\\programdata\\QVX"));
  EXPECT_FALSE(subIsSamePath(L"C:\\ProgramData\\Qvx2", L"C:\\ProgramData\\Qvx"));
  // The list check compares whole entries with the same rules, so C:\XY does not hold C:\X.
  EXPECT_TRUE(subListHoldsPath(L"A;c:\\x\\;B", L"C:\\X"));
  EXPECT_FALSE(subListHoldsPath(L"A;C:\\XY;B", L"C:\\X"));
}

}  // namespace
}  // namespace duvrak::test
