// The module-path check before AutoCAD LT starts: the family's entry of the LTX Library names a
// module that must exist; a missing file is looked for with the release suffix "17" and the value
// repaired to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "LauncherRegistryFixture.h"
#include "LtxRegistration.h"
#include "ScriptedInput.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr wchar_t kProductKey[] = L"SOFTWARE\\Autodesk\\AutoCAD LT\\R18.2\\ACADLT-A001:409";
// kEntryKey is kProductKey with "\3DGS Drivers\GSHEIDI10\Duvrak" appended. With the default
// version code the check reads and repairs "ModulePath" there. Version code 21 moves the entry
// under "3DGS Configuration" instead, as Release2014KeepsItsEntryInTheConfigurationKey shows.
constexpr wchar_t kEntryKey[] =
    L"SOFTWARE\\Autodesk\\AutoCAD LT\\R18.2\\ACADLT-A001:409\\3DGS Drivers\\GSHEIDI10\\Duvrak";

// Only regKey and versionCode are set. Every check in this file gets its install from here, so a
// test that needs the other entry key passes 21 instead of the default 17.
AcadInfo ltInstall(int versionCode = 17) {
  AcadInfo info;
  info.regKey = kProductKey;
  info.versionCode = versionCode;
  return info;
}

class ModulePath : public LauncherRegistryFixture {};

struct RepairCase {
  const char* name;
  const wchar_t* stored;
  DWORD type;
  std::vector<const wchar_t*> files;  // on drive C
  // TRUE when the stored path or its suffixed form exists; with both present the stored one wins
  // and nothing is rewritten.
  BOOL expected;
  // Equals stored unless a repair wrote the suffixed path. For REG_EXPAND_SZ the repair keeps the
  // %ProgramFiles% form, and only the existence test uses the expanded path.
  const wchar_t* storedAfter;
};

class ModulePathCases : public ModulePath, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ModulePathCases, AcceptRepairOrRefuse) {
  const RepairCase& c = GetParam();
  for (const wchar_t* file : c.files) makeFile(file);
  setValue(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath", c.stored, c.type);
  // One "@ok" answers the not-found box of the failing rows. Passing rows must show no box at all,
  // and a box would put "---" into the transcript.
  ScriptedInput input{L"@ok"};
  EXPECT_EQ(subCheckModulePath(ltInstall()), c.expected);
  const auto stored = value(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text, c.storedAfter);
  // The repair writes the value back with its original type.
  EXPECT_EQ(stored->type, c.type);
  if (c.expected) {
    EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
  } else {
    // The message quotes the value exactly as stored.
    EXPECT_THAT(input.transcript(),
                HasSubstr(std::wstring(L"Module \"") + c.stored + L"\" not found.\nPlease check installation."));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Launcher, ModulePathCases,
    ::testing::Values(
        RepairCase{"AnExistingFileIsKept", L"C:\\Fam\\Zavotrek.arx", REG_SZ,
                   {L"C:\\Fam\\Zavotrek.arx", L"C:\\Fam\\Zavotrek17.arx"}, TRUE, L"C:\\Fam\\Zavotrek.arx"},
        RepairCase{"TheSuffixGoesBeforeTheExtension", L"C:\\Fam\\Zavotrek.arx", REG_SZ, {L"C:\\Fam\\Zavotrek17.arx"},
                   TRUE, L"C:\\Fam\\Zavotrek17.arx"},
        RepairCase{"TheSuffixFollowsAnotherRelease", L"C:\\Fam\\Zavotrek16.arx", REG_SZ,
                   {L"C:\\Fam\\Zavotrek1617.arx"}, TRUE, L"C:\\Fam\\Zavotrek1617.arx"},
        RepairCase{"AStemEndingInTheSuffixIsNotFound", L"C:\\Fam\\Zavotrek17.arx", REG_SZ,
                   {L"C:\\Fam\\Zavotrek1717.arx"}, FALSE, L"C:\\Fam\\Zavotrek17.arx"},
        RepairCase{"APathWithoutADotIsNotFound", L"C:\\Fam\\Zavotrek", REG_SZ, {L"C:\\Fam\\Zavotrek17"}, FALSE,
                   L"C:\\Fam\\Zavotrek"},
        RepairCase{"ADotAmongTheFirstThreeCharactersIsNotFound", L"C:.arx", REG_SZ, {}, FALSE, L"C:.arx"},
        RepairCase{"AFolderNamesDotTakesTheSuffix", L"C:\\Fam.d\\Zavotrek", REG_SZ, {L"C:\\Fam17.d\\Zavotrek"}, TRUE,
                   L"C:\\Fam17.d\\Zavotrek"},
        RepairCase{"NeitherFileIsNotFound", L"C:\\Fam\\Zavotrek.arx", REG_SZ, {}, FALSE, L"C:\\Fam\\Zavotrek.arx"},
        RepairCase{"AnExpandableValueIsTestedExpanded", L"%ProgramFiles%\\Fam\\Zavotrek.arx", REG_EXPAND_SZ,
                   {L"C:\\Program Files\\Fam\\Zavotrek.arx"}, TRUE, L"%ProgramFiles%\\Fam\\Zavotrek.arx"},
        RepairCase{"AnExpandableValueIsRepairedUnexpanded", L"%ProgramFiles%\\Fam\\Zavotrek.arx", REG_EXPAND_SZ,
                   {L"C:\\Program Files\\Fam\\Zavotrek17.arx"}, TRUE, L"%ProgramFiles%\\Fam\\Zavotrek17.arx"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Values the check cannot read as a module path.
struct UnreadableCase {
  const char* name;
  DWORD type;
  std::wstring data;
  DWORD bytes;  // UTF-16 bytes given to RegSetValueExW
};

class ModulePathUnreadable : public ModulePath, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ModulePathUnreadable, IsReported) {
  const UnreadableCase& c = GetParam();
  // The module exists, so the only failure left is reading the value.
  makeFile(L"C:\\Fam\\Zavotrek.arx");
  // The key exists too, so the failure is not the open-key message of AMissingEntryIsReported.
  makeKey(HKEY_LOCAL_MACHINE, kEntryKey);
  if (c.bytes > 0) {
    HKEY entry = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kEntryKey, 0, KEY_READ | KEY_WRITE, &entry), ERROR_SUCCESS);
    // Raw RegSetValueExW is used instead of setValue, so a row can give an odd byte count or leave
    // out the final NUL.
    ASSERT_EQ(RegSetValueExW(entry, L"ModulePath", 0, c.type, reinterpret_cast<const BYTE*>(c.data.c_str()), c.bytes),
              ERROR_SUCCESS);
    RegCloseKey(entry);
  }
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't query value of module path."));
}

// kPath has 19 characters, so the rows below give 40 bytes with the NUL, 39 for the odd length and
// 38 without the NUL. The REG_MULTI_SZ row has the full 40 bytes and is refused for its type
// alone.
const std::wstring kPath = L"C:\\Fam\\Zavotrek.arx";
const std::wstring kLongPath = L"C:\\" + std::wstring(257, L'a');  // 260 characters, 261 with the NUL

INSTANTIATE_TEST_SUITE_P(
    Launcher, ModulePathUnreadable,
    ::testing::Values(UnreadableCase{"Missing", REG_SZ, L"", 0},
                      UnreadableCase{"AnotherType", REG_MULTI_SZ, kPath, static_cast<DWORD>((kPath.size() + 1) * 2)},
                      UnreadableCase{"AnOddLength", REG_SZ, kPath, static_cast<DWORD>((kPath.size() + 1) * 2 - 1)},
                      UnreadableCase{"NoFinalNul", REG_SZ, kPath, static_cast<DWORD>(kPath.size() * 2)},
                      UnreadableCase{"TooLong", REG_SZ, kLongPath, static_cast<DWORD>((kLongPath.size() + 1) * 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModulePath, TheLongestPathIsRead) {
  // One character shorter than kLongPath. This value is read, and the check fails only at the file
  // lookup, so 260 UTF-16 units with the NUL is the longest value accepted.
  const std::wstring longest = L"C:\\" + std::wstring(256, L'a');  // 259 characters, 260 with the NUL
  setValue(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath", longest);
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"not found"));
}

TEST_F(ModulePath, AMissingEntryIsReported) {
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), HasSubstr(std::wstring(L"Couldn't open key:\nHKEY_LOCAL_MACHINE\\") + kEntryKey));
}

// Version code 21 takes the entry from "3DGS Configuration\Duvrak", and subGetLtxEntryKey returns
// that path relative to HKEY_LOCAL_MACHINE.
TEST_F(ModulePath, Release2014KeepsItsEntryInTheConfigurationKey) {
  makeFile(L"C:\\Fam\\Zavotrek.arx");
  setValue(HKEY_LOCAL_MACHINE, std::wstring(kProductKey) + L"\\3DGS Configuration\\Duvrak", L"ModulePath",
           L"C:\\Fam\\Zavotrek.arx");
  ScriptedInput input{};
  EXPECT_TRUE(subCheckModulePath(ltInstall(21)));
  EXPECT_EQ(std::wstring(subGetLtxEntryKey(ltInstall(21))),
            std::wstring(kProductKey) + L"\\3DGS Configuration\\Duvrak");
}

// Reading a path that already exists needs no write access to the machine keys.
TEST_F(ModulePath, AReadOnlyEntryIsEnoughForACorrectPath) {
  makeFile(L"C:\\Fam\\Zavotrek.arx");
  setValue(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath", L"C:\\Fam\\Zavotrek.arx");
  makeMachineKeysReadOnly();
  ScriptedInput input{};
  EXPECT_TRUE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"---")));
}

// A repair needs write access. With read-only keys the write fails, the box adds an Italian hint
// about administrator rights, and the value stays as it was.
TEST_F(ModulePath, ARepairOnAReadOnlyEntryAsksForAdministratorRights) {
  makeFile(L"C:\\Fam\\Zavotrek17.arx");
  setValue(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath", L"C:\\Fam\\Zavotrek.arx");
  makeMachineKeysReadOnly();
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't set module path."));
  EXPECT_THAT(input.transcript(), HasSubstr(L"diritti di amministratore"));
  EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath"), L"C:\\Fam\\Zavotrek.arx");
}

// A write failing with ERROR_WRITE_PROTECT is reported without the administrator hint, so the hint
// is not given for every failed write.
TEST_F(ModulePath, AFailedRepairWriteIsReported) {
  makeFile(L"C:\\Fam\\Zavotrek17.arx");
  setValue(HKEY_LOCAL_MACHINE, kEntryKey, L"ModulePath", L"C:\\Fam\\Zavotrek.arx");
  failRegistryCalls(RegistryFunction::RegSetValueExW, ERROR_WRITE_PROTECT);
  ScriptedInput input{L"@ok"};
  EXPECT_FALSE(subCheckModulePath(ltInstall()));
  EXPECT_THAT(input.transcript(), HasSubstr(L"Couldn't set module path."));
  EXPECT_THAT(input.transcript(), Not(HasSubstr(L"amministratore")));
}

}  // namespace
}  // namespace duvrak::test
