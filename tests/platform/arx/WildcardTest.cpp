/*
 * Table-driven checks of acutWcMatch and acutWcMatchEx against the host's wildcard grammar, plus
 * the acutIsAlNum and acutIsSpace tests that the grammar's character classes rely on. Each
 * WildcardCase holds a subject, a pattern and the expected outcome. One parameterised test turns
 * that outcome into RTNORM or RTERROR, so the suites for literals, classes, stars, brackets,
 * escapes and alternatives only add rows. Separate tests cover case folding in the Ex form, null
 * arguments, and a long subject against many stars.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CasePrinter.h"
#include "acutstr.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;

struct WildcardCase {
  const ACHAR* subject;
  const ACHAR* pattern;
  bool matches;
};

// Failure messages show both strings converted to UTF-8, so accented and wide characters read as
// text rather than code units.
void PrintTo(const WildcardCase& c, std::ostream* out) {
  *out << '"' << duvrak::toUtf8(c.subject) << "\" against \"" << duvrak::toUtf8(c.pattern) << '"';
}

class WildcardWithCase : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardWithCase, MatchesAsTheHostGrammarSays) {
  const WildcardCase& c = GetParam();
  // A match must give exactly RTNORM and a miss exactly RTERROR; any other return code fails both
  // ways.
  EXPECT_EQ(acutWcMatch(c.subject, c.pattern), c.matches ? RTNORM : RTERROR) << ::testing::PrintToString(c);
}

// Literals compare the whole string with case: a longer or shorter subject misses, and an empty
// pattern matches only the empty subject.
INSTANTIATE_TEST_SUITE_P(WildcardLiterals, WildcardWithCase,
                         ::testing::Values(WildcardCase{L"INSERT", L"INSERT", true},
                                           WildcardCase{L"INSERT", L"insert", false},
                                           WildcardCase{L"INSERTS", L"INSERT", false},
                                           WildcardCase{L"INSER", L"INSERT", false}, WildcardCase{L"", L"", true},
                                           WildcardCase{L"A", L"", false}));

// Here # is one digit and @ is one letter, including è. The dot is one character that is neither,
// so "A-B" and "A B" pass but "AXB" and "A1B" fail. The ? is exactly one character of any kind, so
// "AC" misses "A?C".
INSTANTIATE_TEST_SUITE_P(WildcardCharacterClasses, WildcardWithCase,
                         ::testing::Values(WildcardCase{L"L7", L"L#", true}, WildcardCase{L"LX", L"L#", false},
                                           WildcardCase{L"7X", L"#@", true}, WildcardCase{L"\u00e8", L"@", true},
                                           WildcardCase{L"77", L"#@", false}, WildcardCase{L"A-B", L"@.@", true},
                                           WildcardCase{L"A B", L"@.@", true}, WildcardCase{L"AXB", L"@.@", false},
                                           WildcardCase{L"A1B", L"@.@", false}, WildcardCase{L"ABC", L"A?C", true},
                                           WildcardCase{L"AC", L"A?C", false}));

// A star takes any run, including an empty one, and doubled stars act as one. The row of
// twenty-nine A's and a B against "*A*A*A*A*A*C" can only fail after the matcher has tried the
// star placements. The bar is an ordinary character.
INSTANTIATE_TEST_SUITE_P(WildcardStars, WildcardWithCase,
                         ::testing::Values(WildcardCase{L"", L"*", true}, WildcardCase{L"ROADS", L"*", true},
                                           WildcardCase{L"ROADS", L"R*S", true}, WildcardCase{L"RS", L"R*S", true},
                                           WildcardCase{L"ROADX", L"R*S", false},
                                           WildcardCase{L"ABABABC", L"*AB*ABC", true},
                                           WildcardCase{L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAB", L"*A*A*A*A*A*C", false},
                                           WildcardCase{L"XREF|WALLS", L"*|*", true},
                                           WildcardCase{L"WALLS", L"**WALL**", true}));

// A bracket matches one character from its set, or one outside it after ~. Ranges may be chained
// ("[0-47-9]" skips 5). A trailing hyphen, * ? and comma are literal inside. A backquote escapes
// "]". The empty "[]" matches nothing. An unclosed "[" is literal, while a following star still
// works.
INSTANTIATE_TEST_SUITE_P(WildcardBrackets, WildcardWithCase,
                         ::testing::Values(WildcardCase{L"B1", L"[ABC]#", true}, WildcardCase{L"D1", L"[ABC]#", false},
                                           WildcardCase{L"D1", L"[~ABC]#", true},
                                           WildcardCase{L"A1", L"[~ABC]#", false}, WildcardCase{L"M", L"[A-Z]", true},
                                           WildcardCase{L"m", L"[A-Z]", false}, WildcardCase{L"5", L"[0-47-9]", false},
                                           WildcardCase{L"8", L"[0-47-9]", true}, WildcardCase{L"-", L"[A-]", true},
                                           WildcardCase{L"*", L"[*?]", true}, WildcardCase{L"X", L"[*?]", false},
                                           WildcardCase{L",", L"[,]", true}, WildcardCase{L"]", L"[`]]", true},
                                           WildcardCase{L"A", L"[]", false}, WildcardCase{L"[A", L"[A", true},
                                           WildcardCase{L"[AB", L"[A*", true}));

// A backquote makes the next character literal, so "A`,B" is one alternative and "A" misses it. A
// trailing backquote stands for itself, and "``" matches a single one.
INSTANTIATE_TEST_SUITE_P(WildcardEscapes, WildcardWithCase,
                         ::testing::Values(WildcardCase{L"A*B", L"A`*B", true}, WildcardCase{L"AXB", L"A`*B", false},
                                           WildcardCase{L"#1", L"`##", true}, WildcardCase{L"11", L"`##", false},
                                           WildcardCase{L"A,B", L"A`,B", true}, WildcardCase{L"A", L"A`,B", false},
                                           WildcardCase{L"~A", L"`~A", true}, WildcardCase{L"A`", L"A`", true},
                                           WildcardCase{L"A`", L"A``", true}, WildcardCase{L"A.", L"A`.", true},
                                           WildcardCase{L"A-", L"A`.", false}));

// Commas split the pattern into alternatives, and the subject matches if any of them matches. The
// empty alternative in "A," accepts "". A leading ~ negates only its own alternative, so
// "~ROAD*,ROADS" still accepts ROADS. A lone "~" accepts every nonempty subject. A ~ further in is
// literal.
INSTANTIATE_TEST_SUITE_P(
    WildcardAlternativesAndNegation, WildcardWithCase,
    ::testing::Values(WildcardCase{L"WALLS", L"ROADS,WALLS", true}, WildcardCase{L"ROADS", L"ROADS,WALLS", true},
                      WildcardCase{L"ROAD", L"ROADS,WALLS", false}, WildcardCase{L"", L"A,", true},
                      WildcardCase{L"TREE", L"~ROAD*", true}, WildcardCase{L"ROADS", L"~ROAD*", false},
                      WildcardCase{L"ROADS", L"~ROAD*,ROADS", true}, WildcardCase{L"X", L"~", true},
                      WildcardCase{L"", L"~", false}, WildcardCase{L"A~B", L"A~B", true},
                      WildcardCase{L"0", L"~*|*", true}, WildcardCase{L"X|0", L"~*|*", false}));

class WildcardIgnoringCase : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardIgnoringCase, FoldsLiteralsAndRangesButNotTheCaseSensitiveForm) {
  const WildcardCase& c = GetParam();
  // Passing true folds case for literals, ranges and accented letters. Folding happens before a
  // negated bracket is applied, so "m" fails "[~A-Z]".
  EXPECT_EQ(acutWcMatchEx(c.subject, c.pattern, true), c.matches ? RTNORM : RTERROR) << ::testing::PrintToString(c);
}

INSTANTIATE_TEST_SUITE_P(
    Wildcard, WildcardIgnoringCase,
    ::testing::Values(WildcardCase{L"insert", L"INSERT", true}, WildcardCase{L"Roads", L"rOAD?", true},
                      WildcardCase{L"walls", L"ROADS,WALLS", true}, WildcardCase{L"m", L"[A-Z]", true},
                      WildcardCase{L"M", L"[a-z]", true}, WildcardCase{L"m", L"[~A-Z]", false},
                      WildcardCase{L"citt\u00c0", L"CITT\u00e0", true}, WildcardCase{L"roads", L"~ROAD*", false},
                      WildcardCase{L"tree", L"ROAD*", false}));

// With false the Ex form keeps the case-sensitive behaviour of acutWcMatch.
TEST(Wildcard, ExFormWithoutIgnoreCaseIsCaseSensitive) {
  EXPECT_EQ(acutWcMatchEx(L"insert", L"INSERT", false), RTERROR);
  EXPECT_EQ(acutWcMatchEx(L"INSERT", L"INSERT", false), RTNORM);
}

// A null subject or pattern is a miss, even against "*".
TEST(Wildcard, NullArgumentsNeverMatch) {
  EXPECT_EQ(acutWcMatch(nullptr, L"*"), RTERROR);
  EXPECT_EQ(acutWcMatch(L"A", nullptr), RTERROR);
  EXPECT_EQ(acutWcMatchEx(nullptr, nullptr, true), RTERROR);
}

// Twenty thousand A's against eight stars ending in B. A matcher that retried every star placement
// would not finish. Appending B must then turn the miss into a match.
TEST(Wildcard, LongSubjectAgainstManyStarsStaysFast) {
  const std::wstring subject(20000, L'A');
  const std::wstring pattern = L"*A*A*A*A*A*A*A*A*B";
  EXPECT_EQ(acutWcMatch(subject.c_str(), pattern.c_str()), RTERROR);
  EXPECT_EQ(acutWcMatch((subject + L"B").c_str(), pattern.c_str()), RTNORM);
}

struct CharacterClassCase {
  wchar_t character;
  bool alphanumeric;
  bool space;
};

class WildcardCharacterClasses : public ::testing::TestWithParam<CharacterClassCase> {};

TEST_P(WildcardCharacterClasses, AreTheHostsLetterDigitAndSpaceTests) {
  const CharacterClassCase& c = GetParam();
  // Both functions return an int, so any nonzero value means true. The printed number identifies
  // the character in a failure.
  EXPECT_EQ(acutIsAlNum(c.character) != 0, c.alphanumeric) << static_cast<int>(c.character);
  EXPECT_EQ(acutIsSpace(c.character) != 0, c.space) << static_cast<int>(c.character);
}

// è counts as alphanumeric, while underscore, hyphen and dollar do not. The ideographic space
// U+3000 counts as space like tab and the line ends. NUL is neither.
INSTANTIATE_TEST_SUITE_P(
    Wildcard, WildcardCharacterClasses,
    ::testing::Values(CharacterClassCase{L'a', true, false}, CharacterClassCase{L'Z', true, false},
                      CharacterClassCase{L'0', true, false}, CharacterClassCase{L'9', true, false},
                      CharacterClassCase{L'\u00e8', true, false}, CharacterClassCase{L'_', false, false},
                      CharacterClassCase{L'-', false, false}, CharacterClassCase{L'$', false, false},
                      CharacterClassCase{L' ', false, true}, CharacterClassCase{L'\t', false, true},
                      CharacterClassCase{L'\n', false, true}, CharacterClassCase{L'\r', false, true},
                      CharacterClassCase{L'\u3000', false, true}, CharacterClassCase{0, false, false}));

}  // namespace
