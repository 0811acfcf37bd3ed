// The library's path and text helpers, case by case.
#include "DvPathUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <string>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

// One path and the three parts DvSplitPath is expected to give for it.
struct SplitCase {
  const wchar_t* path;
  const wchar_t* folder;
  const wchar_t* baseName;
  const wchar_t* extension;
};

class SplitPath : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPath, GivesFolderBaseNameAndExtension) {
  const SplitCase& c = GetParam();
  // Every output starts as "old", so a part the call fails to overwrite shows up in the
  // comparison.
  CString folder = L"old";
  CString baseName = L"old";
  CString extension = L"old";
  DvSplitPath(c.path, &folder, &baseName, &extension);
  EXPECT_STREQ(folder, c.folder);
  EXPECT_STREQ(baseName, c.baseName);
  EXPECT_STREQ(extension, c.extension);
}

// Cases: only the last dot starts the extension; a dot in the folder is not an extension; a drive
// with no backslash is the whole folder; a forward slash also ends the folder; a path ending in a
// separator has an empty base name; a name that is only ".ini" is all extension; an empty path
// gives three empty parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPath,
    ::testing::Values(SplitCase{L"C:\\Dati\\pianta.dwg", L"C:\\Dati\\", L"pianta", L".dwg"},
                      SplitCase{L"C:\\Dati\\pianta.rev.dwg", L"C:\\Dati\\", L"pianta.rev", L".dwg"},
                      SplitCase{L"C:\\Dati.2024\\pianta", L"C:\\Dati.2024\\", L"pianta", L""},
                      SplitCase{L"C:pianta.dwg", L"C:", L"pianta", L".dwg"},
                      SplitCase{L"dati/pianta.dwg", L"dati/", L"pianta", L".dwg"},
                      SplitCase{L"pianta", L"", L"pianta", L""}, SplitCase{L"C:\\Dati\\", L"C:\\Dati\\", L"", L""},
                      SplitCase{L".ini", L"", L"", L".ini"}, SplitCase{L"", L"", L"", L""}));

// Only the extension is asked for: the folder and base-name outputs may be null.
TEST(SplitPathOutputs, NullOutArgumentsAreSkipped) {
  CString extension;
  DvSplitPath(L"C:\\Dati\\pianta.dwg", nullptr, nullptr, &extension);
  EXPECT_STREQ(extension, L".dwg");
}

// An input path, the replacement passed with it, and the whole result expected.
struct RenameCase {
  const wchar_t* path;
  const wchar_t* replacement;
  const wchar_t* expected;
};

class ChangeExt : public ::testing::TestWithParam<RenameCase> {};

TEST_P(ChangeExt, ReplacesOrAddsTheExtension) {
  // Starts as "old", so the result must replace the output, not be appended to it.
  CString out = L"old";
  DvChangeExt(out, GetParam().path, GetParam().replacement);
  EXPECT_STREQ(out, GetParam().expected);
}

// The replacement is given without its dot, and the function supplies one. An existing last
// extension is replaced, a missing one is added, a dot in the folder is ignored, and in "a.b.c"
// only ".c" changes.
INSTANTIATE_TEST_SUITE_P(Paths, ChangeExt,
                         ::testing::Values(RenameCase{L"C:\\Dati\\pianta.dwg", L"bak", L"C:\\Dati\\pianta.bak"},
                                           RenameCase{L"C:\\Dati\\pianta", L"ini", L"C:\\Dati\\pianta.ini"},
                                           RenameCase{L"C:\\Dati.v2\\pianta", L"ini", L"C:\\Dati.v2\\pianta.ini"},
                                           RenameCase{L"a.b.c", L"d", L"a.b.d"}));

class ReplaceFileName : public ::testing::TestWithParam<RenameCase> {};

// Everything up to and including the last backslash is kept, and the replacement follows it.
TEST_P(ReplaceFileName, KeepsTheFolderUpToTheLastBackslash) {
  CString out = L"old";
  DvReplaceFileName(out, GetParam().path, GetParam().replacement);
  EXPECT_STREQ(out, GetParam().expected);
}

// With no backslash, the replacement alone is the result, even when a forward slash is present
// ("dati/mod.arx" gives "a.txt"). A path ending in a backslash keeps all of itself.
INSTANTIATE_TEST_SUITE_P(Paths, ReplaceFileName,
                         ::testing::Values(RenameCase{L"C:\\Prog\\Zavotrek.arx", L"Zavotrek.chm",
                                                      L"C:\\Prog\\Zavotrek.chm"},
                                           RenameCase{L"Zavotrek.arx", L"Zavotrek.chm", L"Zavotrek.chm"},
                                           RenameCase{L"C:\\Prog\\", L"a.txt", L"C:\\Prog\\a.txt"},
                                           RenameCase{L"dati/mod.arx", L"a.txt", L"a.txt"}));

// The output and the input path are the same CString, so the function must read the folder before
// it writes the result.
TEST(ReplaceFileNameInPlace, OutMayBeThePathItself) {
  CString path = L"C:\\Prog\\Zavotrek.arx";
  DvReplaceFileName(path, path, L"Zavotrek.chm");
  EXPECT_STREQ(path, L"C:\\Prog\\Zavotrek.chm");
}

struct AppendCase {
  const wchar_t* folder;
  const wchar_t* name;
  // Capacity in characters, the terminating NUL included.
  size_t capacity;
  const wchar_t* expected;  // null: refused
};

class PathAppendBuf : public ::testing::TestWithParam<AppendCase> {};

TEST_P(PathAppendBuf, JoinsOrRefusesLeavingTheBufferAsItWas) {
  const AppendCase& c = GetParam();
  // The array always has room for 64 characters; the capacity passed can claim less, to test the
  // refusal.
  wchar_t buffer[64];
  wcscpy_s(buffer, c.folder);
  LPTSTR result = DvPathAppendBuf(buffer, c.name, c.capacity);
  // A refusal must give null and leave the folder text exactly as it was, with nothing partly
  // appended.
  if (c.expected == nullptr) {
    EXPECT_EQ(result, nullptr);
    EXPECT_STREQ(buffer, c.folder);
  } else {
    EXPECT_EQ(result, buffer);
    EXPECT_STREQ(buffer, c.expected);
  }
}

// A folder already ending in a backslash gets no second one, so it needs the same 14 characters
// and is refused at 13. An empty folder gets no backslash at all: the 5 characters of "a.dwg" and
// the NUL fit in 6 but not in 5.
INSTANTIATE_TEST_SUITE_P(Paths, PathAppendBuf,
                         ::testing::Values(AppendCase{L"C:\\Dati", L"a.dwg", 64, L"C:\\Dati\\a.dwg"},
                                           AppendCase{L"C:\\Dati\\", L"a.dwg", 64, L"C:\\Dati\\a.dwg"},
                                           AppendCase{L"", L"a.dwg", 64, L"a.dwg"},
                                           // 13 characters and the NUL fit in 14; one less overflows by one.
                                           AppendCase{L"C:\\Dati", L"a.dwg", 14, L"C:\\Dati\\a.dwg"},
                                           AppendCase{L"C:\\Dati", L"a.dwg", 13, nullptr},
                                           AppendCase{L"C:\\Dati\\", L"a.dwg", 13, nullptr},
                                           AppendCase{L"", L"a.dwg", 6, L"a.dwg"},
                                           AppendCase{L"", L"a.dwg", 5, nullptr}));

// This variant grows the CString, so it has no capacity to refuse on. It keeps the same separator
// rule as the buffer form.
TEST(PathAppend, AddsABackslashOnlyWhenMissing) {
  const struct {
    const wchar_t* folder;
    const wchar_t* expected;
  } cases[] = {{L"C:\\Dati", L"C:\\Dati\\a.dwg"}, {L"C:\\Dati\\", L"C:\\Dati\\a.dwg"}, {L"", L"a.dwg"}};
  for (const auto& c : cases) {
    CString path = c.folder;
    DvPathAppend(path, L"a.dwg");
    EXPECT_STREQ(path, c.expected) << "folder " << c.folder;
  }
}

// Zero means a match, as in a compare. A text shorter than the suffix ("dwg" against ".dwg") never
// matches, and an empty suffix matches any text.
TEST(EndsWithNoCase, ComparesTheTailWithoutCase) {
  const struct {
    const wchar_t* text;
    const wchar_t* suffix;
    bool matches;
  } cases[] = {{L"pianta.DWG", L".dwg", true},
               {L"pianta.dwg", L".dwg", true},
               {L"pianta.dxf", L".dwg", false},
               {L"dwg", L".dwg", false},
               {L".dwg", L".DWG", true},
               {L"pianta", L"", true},
               {L"", L"a", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(DvEndsWithNoCase(c.text, c.suffix) == 0, c.matches) << "text " << c.text << ", suffix " << c.suffix;
  }
  // A null text is a mismatch.
  EXPECT_NE(DvEndsWithNoCase(nullptr, L"a"), 0);
}

// Gives the index of the first element equal to the name ignoring case, or -1 when no element is
// equal, including for an empty array.
TEST(FindInArray, FirstEqualElementWithoutCase) {
  CStringArray names;
  names.Add(L"Layer0");
  names.Add(L"MURI");
  names.Add(L"muri");
  EXPECT_EQ(DvFindInArray(names, L"muri"), 1) << "the first of two equal elements";
  EXPECT_EQ(DvFindInArray(names, L"LAYER0"), 0);
  EXPECT_EQ(DvFindInArray(names, L"MUR"), -1) << "a prefix is not equal";
  EXPECT_EQ(DvFindInArray(CStringArray(), L"muri"), -1);
}

// Sets the numeric locale for a test and puts the former one back.
class NumericLocale {
 public:
  // The name is copied at once, because a later setlocale call may overwrite the string the query
  // returned.
  NumericLocale() : previous_(setlocale(LC_NUMERIC, nullptr)) {}
  // Putting the saved numeric locale back keeps the change from leaking into later tests of the
  // process.
  ~NumericLocale() { setlocale(LC_NUMERIC, previous_.c_str()); }
  // Not copyable, so each saved locale is restored once only.
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;

  // False when no locale of these names is installed.
  bool use(std::initializer_list<const char*> names) {
    // Tries the names in order and keeps the first one the C library accepts, since locale names
    // differ between systems.
    for (const char* name : names) {
      if (setlocale(LC_NUMERIC, name) != nullptr) return true;
    }
    return false;
  }

 private:
  std::string previous_;
};

TEST(DecimalSeparator, IsAPointInTheCLocale) {
  NumericLocale locale;
  ASSERT_TRUE(locale.use({"C"}));
  wchar_t separator[8] = L"x";
  // The return counts the separator and its NUL: "." gives 2.
  EXPECT_EQ(DvGetDecimalSep(separator, 8), 2) << "the separator and its NUL";
  EXPECT_STREQ(separator, L".");
  EXPECT_EQ(DvGetDecimalSep(nullptr, 0), 2) << "capacity 0 asks for the size";
}

TEST(DecimalSeparator, FollowsTheProcessLocale) {
  NumericLocale locale;
  // Every candidate locale uses a decimal comma, so whichever one is accepted, the expected answer
  // is ",".
  if (!locale.use({"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"})) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  wchar_t separator[8] = L"";
  EXPECT_EQ(DvGetDecimalSep(separator, 8), 2);
  EXPECT_STREQ(separator, L",");
}

TEST(DecimalSeparator, ATooSmallBufferIsRefusedUntouched) {
  wchar_t tooSmall[1] = {L'x'};
  // Capacity 1 cannot hold the 2 characters needed: the call returns 0, sets the last error, and
  // writes nothing.
  EXPECT_EQ(DvGetDecimalSep(tooSmall, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(tooSmall[0], L'x');
  // A null buffer with a non-zero capacity is an invalid parameter, unlike the size query with
  // capacity 0.
  EXPECT_EQ(DvGetDecimalSep(nullptr, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
