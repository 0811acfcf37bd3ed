/*
 * Runs the CAD-install scan against a registry filled per case. Each ScanCase writes values below
 * HKEY_LOCAL_MACHINE and may arm one failing registry call. It then runs subFindCadInstalls with a
 * host kind, a product and a location value name, and compares the listed installs and the message
 * boxes shown. Each listed install is reduced to a Record through subGetDisplayName, so its
 * display text is checked together with its key, location and version code. Two further suites pin
 * down how subGetAcadInfo derives the AutoCAD version code from ProductName, and when
 * subGetDisplayName appends the language.
 */
#include "CadDetection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::RegistryFunction;
using duvrak::test::LauncherPrefix;
using duvrak::test::ScriptedInput;
using duvrak::test::ShownBox;
using duvrak::test::shownBoxes;

// One registry entry to create for a case; a null name creates only the key, which is how the
// zwCAD cases make keys that carry no values.
struct RegValue {
  std::wstring key;     // below HKEY_LOCAL_MACHINE
  const wchar_t* name;  // null: only the key
  std::wstring value;
};

// A registry function to make fail with error; skip goes to failRegistryCalls as its last
// argument. In the AutoCAD cases, skip 0 makes the enumeration of the product root fail, while
// skip 1 moves the failure to the release key below it, as the expected boxes show.
struct Failure {
  RegistryFunction function;
  LONG error;
  unsigned skip;
};

// Comparable snapshot of one listed install; the defaulted equality lets a whole vector be checked
// with a single EXPECT_EQ.
struct Record {
  std::wstring regKey;
  std::wstring location;
  std::wstring displayName;
  int versionCode;
  bool operator==(const Record&) const = default;
};

// One scan scenario: name becomes the test suffix, and hostKind is 0, 1 or 2 in the AutoCad,
// Bricscad and Zwcad suites. records lists the installs in the order the list must hold them, and
// boxes the shown boxes in display order.
struct ScanCase {
  const char* name;
  int hostKind;
  const wchar_t* product;
  const wchar_t* locationValue;
  std::vector<RegValue> registry;
  std::optional<Failure> failure;
  std::vector<Record> records;
  std::vector<ShownBox> boxes;
};

// Lets gtest print a Record on a mismatch; each wide character is narrowed to a char, which keeps
// the ASCII names used here readable.
void PrintTo(const Record& r, std::ostream* os) {
  *os << std::string(r.displayName.begin(), r.displayName.end()) << " code " << r.versionCode;
}

class FindCadInstalls : public LauncherPrefix, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(FindCadInstalls, ListsTheAcceptedInstallsAndShowsTheBoxes) {
  // Shared by all three scan suites, which differ only in hostKind, product and the name of the
  // location value.
  const ScanCase& c = GetParam();
  for (const RegValue& v : c.registry) {
    if (v.name == nullptr)
      makeKey(HKEY_LOCAL_MACHINE, v.key);
    else
      setValue(HKEY_LOCAL_MACHINE, v.key, v.name, v.value);
  }
  // Armed only after the setup writes, so the failing call is always one made by the scan itself.
  if (c.failure) duvrak::failRegistryCalls(c.failure->function, c.failure->error, 1, c.failure->skip);
  ScriptedInput input{};  // every box ends with the end of input

  // Filled by the scan; a failed enumeration or a missing product key is expected to leave it
  // empty.
  AcadList list;
  const INT_PTR count = subFindCadInstalls(list, c.hostKind, c.product, c.locationValue);

  std::vector<Record> records;
  // Records are built in list order, so the expected vectors fix the order too: R18.1 must come
  // before R18.2 even though R18.2 was written first.
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const AcadInfo& info = list[i];
    records.push_back(
        {info.regKey.GetString(), info.location.GetString(), subGetDisplayName(info).GetString(), info.versionCode});
  }
  // The returned count must match the list size, including 0 for the silent and failing cases.
  EXPECT_EQ(count, list.GetSize());
  EXPECT_EQ(records, c.records);
  // An empty expectation means the scan showed no box at all.
  EXPECT_EQ(shownBoxes(input.transcript()), c.boxes);
}

// Product roots below HKEY_LOCAL_MACHINE from which the cases build their release and product
// keys.
const std::wstring kAcad = L"SOFTWARE\\Autodesk\\AutoCAD";
const std::wstring kBricscad = L"SOFTWARE\\Bricsys\\Bricscad";
const std::wstring kZwcad = L"SOFTWARE\\zwSoft\\zwCAD";

// Values of one AutoCAD-style product key; location defaults to C:\CAD. Passing nullptr for
// location or language leaves that value out, which yields a key that is skipped silently or one
// that is reported.
std::vector<RegValue> acadInstall(const std::wstring& key, const std::wstring& product, const wchar_t* language,
                                  const wchar_t* location = L"C:\\CAD") {
  std::vector<RegValue> values = {{key, L"ProductName", product}};
  if (location != nullptr) values.push_back({key, L"AcadLocation", location});
  if (language != nullptr) values.push_back({key, L"Language", language});
  return values;
}

// Concatenates the value lists in argument order through a comma fold, so one case can hold
// several installs.
template <typename... Parts>
std::vector<RegValue> joined(Parts... parts) {
  std::vector<RegValue> all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

// Start of the box text for a failed value query; cases append the key and the value name. In the
// AutoCAD cases, AdImaging and ZRX keys are skipped only in exactly that spelling, so
// R19.0\adimaging and the release zrx are still read.
const std::wstring kQueryFailed = L"Couldn't query value:\nHKEY_LOCAL_MACHINE\\";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    AutoCad, FindCadInstalls,
    ::testing::Values(
        ScanCase{"ReleasesInRegistryOrder", 0, L"AutoCAD", L"AcadLocation",
                 joined(acadInstall(kAcad + L"\\R18.2\\ACAD-A001:410", L"AutoCAD 2012 - Italiano", L"Italiano", L"C:\\A12"),
                        acadInstall(kAcad + L"\\R18.1\\ACAD-9001:409", L"AutoCAD 2011", L"English", L"C:\\A11")),
                 std::nullopt,
                 {{kAcad + L"\\R18.1\\ACAD-9001:409", L"C:\\A11", L"AutoCAD 2011 - English", 15},
                  {kAcad + L"\\R18.2\\ACAD-A001:410", L"C:\\A12", L"AutoCAD 2012 - Italiano", 17}},
                 {}},
        ScanCase{"OldReleaseIsLeftOutSilently", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R17.2\\ACAD-7001:409", L"AutoCAD 2009", L"English"), std::nullopt, {}, {}},
        ScanCase{"UnknownYearIsReported", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R19.0\\ACAD-B001:409", L"2012 AutoCAD", L"English"), std::nullopt, {},
                 {{L"errore", L"Versione software CAD sconosciuta!\nProductName=\"2012 AutoCAD\""}}},
        ScanCase{"KeyWithoutLocationIsNoInstall", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R18.2\\ACAD-A001:409", L"AutoCAD 2012", L"English", nullptr), std::nullopt,
                 {}, {}},
        ScanCase{"MissingLanguageIsReported", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R18.2\\ACAD-A001:409", L"AutoCAD 2012", nullptr), std::nullopt, {},
                 {{L"errore", kQueryFailed + kAcad + L"\\R18.2\\ACAD-A001:409\\Language\nError 0x2"}}},
        ScanCase{"ImagingAndZrxKeysAreNoInstalls", 0, L"AutoCAD", L"AcadLocation",
                 joined(acadInstall(kAcad + L"\\R18.2\\AdImaging", L"AutoCAD 2012", L"English"),
                        acadInstall(kAcad + L"\\ZRX\\ACAD-A001:409", L"AutoCAD 2012", L"English"),
                        acadInstall(kAcad + L"\\R19.0\\adimaging", L"AutoCAD 2013", L"English")),
                 std::nullopt, {{kAcad + L"\\R19.0\\adimaging", L"C:\\CAD", L"AutoCAD 2013 - English", 19}}, {}},
        ScanCase{"ReleaseZrxInLowerCaseIsRead", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\zrx\\ACAD-A001:409", L"AutoCAD 2013", L"English"), std::nullopt,
                 {{kAcad + L"\\zrx\\ACAD-A001:409", L"C:\\CAD", L"AutoCAD 2013 - English", 19}}, {}},
        ScanCase{"MissingProductIsAnEmptyList", 0, L"AutoCAD LT", L"Location", {}, std::nullopt, {}, {}},
        ScanCase{"ReleaseKeyThatCannotBeOpened", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R18.2\\ACAD-A001:409", L"AutoCAD 2012", L"English"),
                 Failure{RegistryFunction::RegOpenKeyExW, ERROR_ACCESS_DENIED, 1}, {},
                 {{L"errore", L"Couldn't open key:\nHKEY_LOCAL_MACHINE\\" + kAcad + L"\\R18.2"}}},
        ScanCase{"ProductKeysThatCannotBeEnumerated", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R18.2\\ACAD-A001:409", L"AutoCAD 2012", L"English"),
                 Failure{RegistryFunction::RegEnumKeyW, ERROR_ACCESS_DENIED, 1}, {},
                 {{L"errore", L"Couldn't enumerate key:\nHKEY_LOCAL_MACHINE\\" + kAcad + L"\\R18.2"}}},
        ScanCase{"ReleasesThatCannotBeEnumerated", 0, L"AutoCAD", L"AcadLocation",
                 acadInstall(kAcad + L"\\R18.2\\ACAD-A001:409", L"AutoCAD 2012", L"English"),
                 Failure{RegistryFunction::RegEnumKeyW, ERROR_ACCESS_DENIED, 0}, {},
                 {{L"errore", L"Couldn't enumerate key:\nHKEY_LOCAL_MACHINE\\" + kAcad}}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

const ShownBox kBricscadMinimum{L"avviso", L"Versione Bricscad minima supportata: 13.2.8"};
// A warning follows each Bricscad or zwCAD error box, hence two boxes in those cases. The Bricscad
// cases also show that V13x64\it_IT gives "Italiano - 64 bit" and V13\fr_FR gives "Unknown
// language - 32 bit", both with version code 0.
const ShownBox kZwcadMinimum{L"avviso", L"Versione zwCAD minima supportata: 19.1"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bricscad, FindCadInstalls,
    ::testing::Values(
        ScanCase{"LanguageAndPlatformFromTheKey", 1, L"Bricscad", L"InstallDir",
                 {{kBricscad + L"\\V13x64\\it_IT", L"InstallDir", L"C:\\Bricsys"},
                  {kBricscad + L"\\V13x64\\it_IT", L"FullVersion", L"13.2.8"},
                  {kBricscad + L"\\V13\\fr_FR", L"InstallDir", L"C:\\Bricsys32"},
                  {kBricscad + L"\\V13\\fr_FR", L"FullVersion", L"13.1.0"}},
                 std::nullopt,
                 {{kBricscad + L"\\V13\\fr_FR", L"C:\\Bricsys32", L"Bricscad 13.1.0 - Unknown language - 32 bit", 0},
                  {kBricscad + L"\\V13x64\\it_IT", L"C:\\Bricsys", L"Bricscad 13.2.8 - Italiano - 64 bit", 0}},
                 {}},
        ScanCase{"UnsupportedVersionShowsTwoBoxes", 1, L"Bricscad", L"InstallDir",
                 {{kBricscad + L"\\V12\\en_US", L"InstallDir", L"C:\\B12"}, {kBricscad + L"\\V12\\en_US", L"FullVersion", L"12.2.1"}},
                 std::nullopt, {},
                 {{L"errore", L"Versione Bricscad sconosciuta!\nProductName=\"Bricscad 12.2.1\""}, kBricscadMinimum}},
        ScanCase{"MissingLocationIsReported", 1, L"Bricscad", L"InstallDir",
                 {{kBricscad + L"\\V13\\de_DE", L"FullVersion", L"13.2.8"}}, std::nullopt, {},
                 {{L"errore", kQueryFailed + kBricscad + L"\\V13\\de_DE\\InstallDir"}, kBricscadMinimum}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Zwcad, FindCadInstalls,
    ::testing::Values(
        ScanCase{"ProductFromTheFolder", 2, L"zwCAD", L"Location",
                 {{kZwcad + L"\\2014\\it-IT", L"Location", L"C:\\ZWCAD 2014"}}, std::nullopt,
                 {{kZwcad + L"\\2014\\it-IT", L"C:\\ZWCAD 2014", L"zwCAD 2014 - Italiano - 32 bit", 0}}, {}},
        ScanCase{"KeyWithoutLocationOrSettingsIsSkippedSilently", 2, L"zwCAD", L"Location",
                 {{kZwcad + L"\\2014\\en-US", nullptr, L""}}, std::nullopt, {}, {}},
        ScanCase{"KeyWithSettingsButNoLocationIsReportedTwice", 2, L"zwCAD", L"Location",
                 {{kZwcad + L"\\2014\\en-US\\Settings", nullptr, L""}}, std::nullopt, {},
                 {{L"errore", kQueryFailed + kZwcad + L"\\2014\\en-US\\Location"}, kZwcadMinimum}},
        ScanCase{"OtherReleaseIsReportedTwice", 2, L"zwCAD", L"Location",
                 {{kZwcad + L"\\2012\\de-DE", L"Location", L"C:\\ZWCAD 2012"}}, std::nullopt, {},
                 {{L"errore", L"Versione zwCAD sconosciuta!\nProductName=\"C:\\ZWCAD 2012\""}, kZwcadMinimum}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

struct ReleaseCase {
  // ProductName to write, the result subGetAcadInfo must return, and the versionCode it must leave
  // in the AcadInfo.
  const wchar_t* productName;
  LONG result;
  int versionCode;
};

class AcadReleaseCode : public LauncherPrefix, public ::testing::WithParamInterface<ReleaseCase> {};

// Writes one English install with the given ProductName and reads it back, with AcadLocation as
// the location value.
TEST_P(AcadReleaseCode, IsTheFirstListedYearAfterTheFirstCharacter) {
  const std::wstring key = kAcad + L"\\R18.2\\ACAD-A001:409";
  for (const RegValue& v : acadInstall(key, GetParam().productName, L"English"))
    setValue(HKEY_LOCAL_MACHINE, v.key, v.name, v.value);
  ScriptedInput input{};
  AcadInfo info;
  // subGetAcadInfo reads the values below this key.
  info.regKey = key.c_str();
  EXPECT_EQ(subGetAcadInfo(info, L"AcadLocation"), GetParam().result);
  // Checked even on failure, where the cases expect 0.
  EXPECT_EQ(info.versionCode, GetParam().versionCode);
}

// "AutoCAD 2011" gives 15 and "AutoCAD 2009" gives 11. "AutoCAD 2010 e 2005" gives 7, the code of
// 2005, although 2010 comes first in the text, so the order of the year list decides. "2013" fails
// because its year starts at the first character, and 2003 is not a listed year; both give
// kUnknownCadRelease and code 0.
INSTANTIATE_TEST_SUITE_P(Names, AcadReleaseCode,
                         ::testing::Values(ReleaseCase{L"AutoCAD 2011", 0, 15}, ReleaseCase{L"AutoCAD 2009", 0, 11},
                                           ReleaseCase{L"AutoCAD 2000i", 0, 4}, ReleaseCase{L"AutoCAD 2014", 0, 21},
                                           ReleaseCase{L"AutoCAD 2010 e 2005", 0, 7},
                                           ReleaseCase{L"2013", kUnknownCadRelease, 0},
                                           ReleaseCase{L"AutoCAD 2003", kUnknownCadRelease, 0}));

struct DisplayCase {
  const wchar_t* product;
  const wchar_t* language;
  const wchar_t* shown;
};

class DisplayName : public ::testing::TestWithParam<DisplayCase> {};

// Only product and language are set, so the display name depends on these two alone.
TEST_P(DisplayName, AddsTheLanguageOnlyWhenTheProductLacksIt) {
  AcadInfo info;
  info.product = GetParam().product;
  info.language = GetParam().language;
  EXPECT_STREQ(subGetDisplayName(info), GetParam().shown);
}

// "AutoCAD 2012" gains " - Italiano", while "AutoCAD 2012 - Italiano" stays as it is. The
// lowercase "italiano" still gets the suffix, so the match is case-sensitive, and an empty
// language adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayName,
    ::testing::Values(DisplayCase{L"AutoCAD 2012", L"Italiano", L"AutoCAD 2012 - Italiano"},
                      DisplayCase{L"AutoCAD 2012 - Italiano", L"Italiano", L"AutoCAD 2012 - Italiano"},
                      DisplayCase{L"AutoCAD 2012 - italiano", L"Italiano", L"AutoCAD 2012 - italiano - Italiano"},
                      DisplayCase{L"zwCAD 2014", L"", L"zwCAD 2014"}));

}  // namespace
