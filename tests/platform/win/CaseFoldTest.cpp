/*
 * Checks the case-folding helpers: whole-text lower and upper case, single-character folds, and
 * equality and three-way comparison that ignore case. Each parameterised case gives a text with
 * its expected lower and upper forms; the loop over positions requires each character to fold to
 * exactly one character, so the folded texts keep the input's length. Comparison follows the
 * upper-case folds, which the ordering tests check on ASCII punctuation and letters and on a sort
 * of mixed names.
 */
#include "duvrak/CaseFold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

struct FoldCase {
  const wchar_t* text;
  const wchar_t* lower;
  const wchar_t* upper;
};

class CaseFold : public ::testing::TestWithParam<FoldCase> {};

// The process runs in the "C" locale here, so the accented cases show that folding does not
// depend on it.
TEST_P(CaseFold, FoldsEveryCharacterBothWays) {
  const FoldCase& c = GetParam();
  EXPECT_EQ(duvrak::lowerCase(c.text), c.lower);
  EXPECT_EQ(duvrak::upperCase(c.text), c.upper);
  // The lower and upper forms of the same text must be equal to each other, so equalNoCase has to
  // fold both sides before comparing them.
  EXPECT_TRUE(duvrak::equalNoCase(c.lower, c.upper));
  EXPECT_EQ(duvrak::compareNoCase(c.text, c.lower), 0);
  const std::wstring text(c.text);
  // Indexing c.lower and c.upper by the text's positions relies on each fold leaving the length
  // unchanged, as every case here does.
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(duvrak::lowerChar(text[i]), c.lower[i]) << "at " << i;
    EXPECT_EQ(duvrak::upperChar(text[i]), c.upper[i]) << "at " << i;
  }
}

// The first case is empty, and the last holds characters without case, which stay the same in all
// three forms.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaseFold,
    ::testing::Values(FoldCase{L"", L"", L""}, FoldCase{L"Layer_0-Ab9 @[`{", L"layer_0-ab9 @[`{", L"LAYER_0-AB9 @[`{"},
                      FoldCase{L"Citt\u00E0 \u00C9T\u00C9 \u00D8re", L"citt\u00E0 \u00E9t\u00E9 \u00F8re",
                               L"CITT\u00C0 \u00C9T\u00C9 \u00D8RE"},
                      FoldCase{L"\u0141\u00F3d\u017A \u010Ce\u0161", L"\u0142\u00F3d\u017A \u010De\u0161",
                               L"\u0141\u00D3D\u0179 \u010CE\u0160"},
                      FoldCase{L"\u03A3\u03BF\u03C6\u03AF\u03B1 \u041C\u043E\u0441\u043A\u0432\u0430",
                               L"\u03C3\u03BF\u03C6\u03AF\u03B1 \u043C\u043E\u0441\u043A\u0432\u0430",
                               L"\u03A3\u039F\u03A6\u038A\u0391 \u041C\u041E\u0421\u041A\u0412\u0410"},
                      FoldCase{L"\u20AC\u00D7\u00F7 \u4E2D\U0001F5FA", L"\u20AC\u00D7\u00F7 \u4E2D\U0001F5FA",
                               L"\u20AC\u00D7\u00F7 \u4E2D\U0001F5FA"}));

TEST(CaseFoldCompare, EqualityNeedsTheSameLettersAndLength) {
  EXPECT_TRUE(duvrak::equalNoCase(L"SystemDrive", L"SYSTEMDRIVE"));
  EXPECT_TRUE(duvrak::equalNoCase(L"citt\u00E0", L"CITT\u00C0"));
  // An unaccented a does not match an accented capital, so folding keeps accents and only changes
  // case.
  EXPECT_FALSE(duvrak::equalNoCase(L"citta", L"CITT\u00C0"));
  EXPECT_FALSE(duvrak::equalNoCase(L"path", L"path2"));
  // A non-empty text never equals the empty one, because the lengths must match as well as the
  // letters.
  EXPECT_FALSE(duvrak::equalNoCase(L"a", L""));
}

TEST(CaseFoldCompare, SignFollowsTheUpperCaseFolds) {
  EXPECT_LT(duvrak::compareNoCase(L"abc", L"ABD"), 0);
  EXPECT_GT(duvrak::compareNoCase(L"ABD", L"abc"), 0);
  EXPECT_LT(duvrak::compareNoCase(L"ab", L"AbC"), 0);  // a prefix sorts first
  EXPECT_GT(duvrak::compareNoCase(L"AbC", L"ab"), 0);
  EXPECT_EQ(duvrak::compareNoCase(L"", L""), 0);
  EXPECT_LT(duvrak::compareNoCase(L"", L"a"), 0);
  // '_' lies between the upper- and lower-case ASCII letters: after them once folded to upper case.
  EXPECT_GT(duvrak::compareNoCase(L"_x", L"zeta"), 0);
  // Once folded, "Zeta" starts with 'Z' (0x5A) and "_X" with '_' (0x5F), so Zeta sorts first
  // whatever its case.
  EXPECT_LT(duvrak::compareNoCase(L"Zeta", L"_X"), 0);
}

TEST(CaseFoldCompare, SortsNamesAsWindowsDoes) {
  std::vector<std::wstring> names{L"_undo", L"zoom", L"\u00C9tage", L"Line", L"arc", L"ARC2", L"line", L"Zed"};
  // stable_sort keeps "Line" before "line", which compare equal, in their input order; a plain
  // sort could swap them.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::wstring& a, const std::wstring& b) { return duvrak::compareNoCase(a, b) < 0; });
  // The name starting with an accented capital sorts last, because its code lies above '_' and
  // every ASCII letter.
  const std::vector<std::wstring> expected{L"arc", L"ARC2", L"Line", L"line", L"Zed", L"zoom", L"_undo", L"\u00C9tage"};
  EXPECT_EQ(names, expected);
}

}  // namespace
