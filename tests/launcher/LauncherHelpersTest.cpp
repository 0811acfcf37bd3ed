#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CasePrinter.h"
#include "LauncherPaths.h"
#include "LauncherRegistry.h"
#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::test::boxText;
using duvrak::test::LauncherPrefix;
using duvrak::test::ScriptedInput;
using ::testing::HasSubstr;

struct MakePathCase {
  const wchar_t* folder;
  const wchar_t* name;
  const wchar_t* path;
};

class MakePath : public ::testing::TestWithParam<MakePathCase> {};

TEST_P(MakePath, JoinsWithExactlyOneBackslash) {
  EXPECT_STREQ(subMakePath(GetParam().folder, GetParam().name), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakePath,
                         ::testing::Values(MakePathCase{L"", L"a.dbx", L"a.dbx"},
                                           MakePathCase{L"C:\\Qvx", L"a.dbx", L"C:\\Qvx\\a.dbx"},
                                           MakePathCase{L"C:\\Qvx\\", L"a.dbx", L"C:\\Qvx\\a.dbx"},
                                           MakePathCase{L"C:", L"Shared", L"C:\\Shared"}));

struct SplitCase {
  const wchar_t* list;
  std::vector<std::wstring> entries;
};

class SplitPathList : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathList, DropsEmptyPiecesAndTrimsNothing) {
  CStringArray entries;
  entries.Add(L"left over");
  subSplitPathList(GetParam().list, entries);
  std::vector<std::wstring> got;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) got.emplace_back(entries[i].GetString());
  EXPECT_EQ(got, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPathList,
                         ::testing::Values(SplitCase{L"", {}}, SplitCase{L";;", {}},
                                           SplitCase{L"C:\\a;;C:\\b;", {L"C:\\a", L"C:\\b"}},
                                           SplitCase{L" a ; b", {L" a ", L" b"}},
                                           SplitCase{L"C:\\solo", {L"C:\\solo"}}));

class LauncherHelpers : public LauncherPrefix {};

TEST_F(LauncherHelpers, IsDirectoryOnlyForExistingFolders) {
  prefix_.makeFolder("drive_c/Qvx/SHX");
  prefix_.writeFile("drive_c/Qvx/file.txt", "x");
  EXPECT_TRUE(subIsDirectory(L"C:\\Qvx\\SHX"));
  EXPECT_TRUE(subIsDirectory(L"c:\\qvx\\shx"));
  EXPECT_FALSE(subIsDirectory(L"C:\\Qvx\\file.txt"));
  EXPECT_FALSE(subIsDirectory(L"C:\\Qvx\\missing"));
}

struct QueryCase {
  const char* name;
  std::wstring_view stored;  // whole, with any NUL inside
  DWORD type;
  long bytes;  // -1: the text and its NUL
  const wchar_t* text;
};

class QueryStringValue : public LauncherPrefix, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryStringValue, ReadsAnyLengthAndEndsAtTheFirstNul) {
  const QueryCase& c = GetParam();
  setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", L"Value", std::wstring(c.stored), c.type, c.bytes);
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  CString text;
  DWORD type = 0;
  EXPECT_EQ(subQueryStringValue(hKey, L"value", text, &type), ERROR_SUCCESS);
  RegCloseKey(hKey);
  EXPECT_STREQ(text, c.text);
  EXPECT_EQ(type, c.type);
}

const std::wstring kLongText(1000, L'x');

INSTANTIATE_TEST_SUITE_P(Cases, QueryStringValue,
                         ::testing::Values(QueryCase{"Plain", L"C:\\Qvx", REG_SZ, -1, L"C:\\Qvx"},
                                           QueryCase{"Expandable", L"%ProgramFiles%\\Qvx", REG_EXPAND_SZ, -1,
                                                     L"%ProgramFiles%\\Qvx"},
                                           QueryCase{"WithoutFinalNul", L"abc", REG_SZ, 6, L"abc"},
                                           QueryCase{"NulInside", std::wstring_view(L"ab\0cd", 5), REG_SZ, 12, L"ab"},
                                           QueryCase{"Empty", L"", REG_SZ, 0, L""},
                                           QueryCase{"Long", kLongText.c_str(), REG_SZ, -1, kLongText.c_str()}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LauncherHelpers, QueryOfAnOddLengthKeepsTheWholeCharacters) {
  setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", L"Odd", L"abc", REG_SZ, 5);
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  CString text;
  EXPECT_EQ(subQueryStringValue(hKey, L"Odd", text), ERROR_SUCCESS);
  RegCloseKey(hKey);
  EXPECT_EQ(text.Left(2), L"ab");
  EXPECT_LE(text.GetLength(), 3);
}

TEST_F(LauncherHelpers, QueryReadsTheDefaultValueAndReportsAMissingOne) {
  setValue(HKEY_CURRENT_USER, L"Software\\Profiles", nullptr, L"<<Unnamed Profile>>");
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Profiles", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  CString text = L"before";
  DWORD type = 99;
  EXPECT_EQ(subQueryStringValue(hKey, nullptr, text, &type), ERROR_SUCCESS);
  EXPECT_STREQ(text, L"<<Unnamed Profile>>");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  type = 99;
  EXPECT_EQ(subQueryStringValue(hKey, L"CurProfile", text, &type), ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(text, L"");
  EXPECT_EQ(type, 99u);
  RegCloseKey(hKey);
}

struct SecondReadCase {
  const char* name;
  LONG error;
  unsigned failures;  // of the reads after the size query
  LONG result;
  const wchar_t* text;
};

class QuerySecondRead : public LauncherPrefix, public ::testing::WithParamInterface<SecondReadCase> {};

TEST_P(QuerySecondRead, RetriesOnceOnMoreDataAndOtherwiseGivesTheError) {
  const SecondReadCase& c = GetParam();
  setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", L"Path", L"C:\\Qvx");
  HKEY hKey = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Test", 0, KEY_READ, &hKey), ERROR_SUCCESS);
  duvrak::failRegistryCalls(duvrak::RegistryFunction::RegQueryValueExW, c.error, c.failures, 1);
  CString text = L"before";
  EXPECT_EQ(subQueryStringValue(hKey, L"Path", text), c.result);
  RegCloseKey(hKey);
  EXPECT_STREQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuerySecondRead,
    ::testing::Values(SecondReadCase{"MoreDataOnce", ERROR_MORE_DATA, 1, ERROR_SUCCESS, L"C:\\Qvx"},
                      SecondReadCase{"MoreDataTwice", ERROR_MORE_DATA, 2, ERROR_MORE_DATA, L""},
                      SecondReadCase{"AccessDenied", ERROR_ACCESS_DENIED, 1, ERROR_ACCESS_DENIED, L""}),
    [](const auto& info) { return info.param.name; });

TEST_F(LauncherHelpers, AppPathIsReadFromTheMakersKey) {
  setValue(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Selvix", L"Path", L"C:\\Program Files\\Qvx\\Selvix");
  ScriptedInput input{};
  CString path;
  EXPECT_EQ(subGetAppPath(L"selvix", path, TRUE), ERROR_SUCCESS);
  EXPECT_STREQ(path, L"C:\\Program Files\\Qvx\\Selvix");
  EXPECT_EQ(input.transcript(), L"");
}

TEST_F(LauncherHelpers, AppPathFailureShowsItsBoxOnlyWhenAsked) {
  makeKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Qvx\\Nimbro");  // key without "Path"
  ScriptedInput input{L"@ok"};
  CString path;
  EXPECT_EQ(subGetAppPath(L"Nimbro", path, FALSE), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(input.transcript(), L"");
  EXPECT_EQ(subGetAppPath(L"Ostrel", path, TRUE), ERROR_FILE_NOT_FOUND);
  EXPECT_THAT(input.transcript(),
              HasSubstr(boxText(L"errore",
                                L"Impossibile leggere il percorso dell'applicazione \"Ostrel\" da:\n"
                                L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Qvx\\Ostrel\n\n"
                                L"Verificare che l'applicazione sia installata correttamente.")));
}

}  // namespace
