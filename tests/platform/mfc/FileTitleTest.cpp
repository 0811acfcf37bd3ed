// GetFileTitleW: the file name of a path, the size a short buffer needs, and paths that name no
// file.
#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"
#include "commdlg.h"

namespace {

using duvrak::test::PrintTo;

// One case: result is the expected return of GetFileTitleW, and title is checked only when result
// is 0.
struct TitleCase {
  const char* name;
  const wchar_t* path;
  short result;
  const wchar_t* title;  // when result is 0
};

std::string titleCaseName(const ::testing::TestParamInfo<TitleCase>& info) { return info.param.name; }

class FileTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FileTitle, IsTheNameAfterTheLastSeparator) {
  // The buffer starts as "untouched", so a failing call is shown to write nothing.
  wchar_t title[260] = L"untouched";
  EXPECT_EQ(GetFileTitleW(GetParam().path, title, 260), GetParam().result);
  if (GetParam().result == 0) {
    EXPECT_STREQ(title, GetParam().title);
  } else {
    EXPECT_STREQ(title, L"untouched");
  }
}

// Backslashes, forward slashes, a drive-relative path and a bare name give the part after the last
// separator. Empty input, a trailing separator and a wildcard give -1.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileTitle,
    ::testing::Values(TitleCase{"WindowsPath", L"C:\\Progetti\\Rete idrica.dwg", 0, L"Rete idrica.dwg"},
                      TitleCase{"ForwardSlashes", L"../xref/Base.dxf", 0, L"Base.dxf"},
                      TitleCase{"DriveRelative", L"D:Pianta.dwg", 0, L"Pianta.dwg"},
                      TitleCase{"BareName", L"Catasto", 0, L"Catasto"}, TitleCase{"Empty", L"", -1, nullptr},
                      TitleCase{"FolderOnly", L"C:\\Progetti\\", -1, nullptr},
                      TitleCase{"Wildcard", L"C:\\Progetti\\*.dwg", -1, nullptr}),
    titleCaseName);

TEST(FileTitleBuffer, TooShortGivesTheSizeNeeded) {
  wchar_t title[4] = L"abc";
  // "Pianta.dwg" needs 10 characters plus the NUL, so 11. That is more than the 4 given, so the
  // call returns 11 and leaves the buffer alone.
  EXPECT_EQ(GetFileTitleW(L"C:\\a\\Pianta.dwg", title, 4), 11);
  EXPECT_STREQ(title, L"abc");
  // "abc" plus its NUL fills the 4 characters exactly, so it succeeds with 0.
  EXPECT_EQ(GetFileTitleW(L"C:\\a\\abc", title, 4), 0);
  EXPECT_STREQ(title, L"abc");
  // A null path fails with -1.
  EXPECT_EQ(GetFileTitleW(nullptr, title, 4), -1);
}

}  // namespace
