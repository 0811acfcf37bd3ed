/*
 * Tests CString and CStringA behaviour. Slicing, searching and trimming run as tables of
 * captureless lambdas applied to one fixed source string, with each case named by its name field.
 * Single tests cover case mapping, comparison, concatenation, Replace, Insert and Delete,
 * Tokenize, indexed access, Format, the GetBuffer and ReleaseBuffer pair, emptiness, and
 * conversion between wide and narrow text. All wide results are checked through text, which copies
 * exactly GetLength characters into a std::wstring.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "CasePrinter.h"
#include "afx.h"

namespace {

using duvrak::test::PrintTo;

// Built from the pointer and GetLength rather than up to a NUL, so a wrong stored length shows in
// the comparison.
std::wstring text(const CString& s) { return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength())); }

// Slicing: out-of-range counts and indexes are clamped, never thrown.
struct SliceCase {
  const char* name;
  CString (*slice)(const CString&);
  const wchar_t* expected;
};

// All cases cut "abcdef". Mid(4,10) clamps the count to the 2 left, giving "ef", and Mid(-3,2)
// starts from 0, giving "ab". SpanIncluding keeps the leading run of characters in the set, and
// SpanExcluding stops at the first one in it ('d' at 3, so "abc").
const SliceCase kSlices[] = {
    {"LeftWithin", [](const CString& s) { return s.Left(3); }, L"abc"},
    {"LeftPastEnd", [](const CString& s) { return s.Left(99); }, L"abcdef"},
    {"LeftNegative", [](const CString& s) { return s.Left(-2); }, L""},
    {"RightWithin", [](const CString& s) { return s.Right(2); }, L"ef"},
    {"RightPastEnd", [](const CString& s) { return s.Right(99); }, L"abcdef"},
    {"RightNegative", [](const CString& s) { return s.Right(-1); }, L""},
    {"MidToEnd", [](const CString& s) { return s.Mid(2); }, L"cdef"},
    {"MidCount", [](const CString& s) { return s.Mid(1, 3); }, L"bcd"},
    {"MidCountPastEnd", [](const CString& s) { return s.Mid(4, 10); }, L"ef"},
    {"MidNegativeFirst", [](const CString& s) { return s.Mid(-3, 2); }, L"ab"},
    {"MidFirstPastEnd", [](const CString& s) { return s.Mid(10, 2); }, L""},
    {"MidNegativeCount", [](const CString& s) { return s.Mid(1, -4); }, L""},
    {"MidFromPastEnd", [](const CString& s) { return s.Mid(7); }, L""},
    {"SpanIncluding", [](const CString& s) { return s.SpanIncluding(L"cba"); }, L"abc"},
    {"SpanIncludingNone", [](const CString& s) { return s.SpanIncluding(L"xyz"); }, L""},
    {"SpanExcluding", [](const CString& s) { return s.SpanExcluding(L"ed"); }, L"abc"},
    {"SpanExcludingNone", [](const CString& s) { return s.SpanExcluding(L"xyz"); }, L"abcdef"},
};

class CStringSlice : public ::testing::TestWithParam<SliceCase> {};

TEST_P(CStringSlice, ClampsAsTheClassLibrary) {
  const CString source(L"abcdef");
  EXPECT_EQ(text(GetParam().slice(source)), GetParam().expected);
  // The source is unchanged, so each slice is a new string.
  EXPECT_EQ(text(source), L"abcdef");
}

INSTANTIATE_TEST_SUITE_P(Slices, CStringSlice, ::testing::ValuesIn(kSlices),
                         [](const auto& info) { return std::string(info.param.name); });

// Searching: the index found or -1, with start indexes out of range giving -1.
struct FindCase {
  const char* name;
  int (*find)(const CString&);
  int expected;
};

// In "ac/de/fg" the slashes are at 2 and 5. A start of -1, or one at or past the length 8, gives
// -1. An empty string is found at its start 4. FindOneOf gives the earliest of '/' at 2 and 'e' at
// 4.
const FindCase kFinds[] = {
    {"CharFirst", [](const CString& s) { return s.Find(L'/'); }, 2},
    {"CharFromStart", [](const CString& s) { return s.Find(L'/', 3); }, 5},
    {"CharMissing", [](const CString& s) { return s.Find(L'#'); }, -1},
    {"CharStartNegative", [](const CString& s) { return s.Find(L'a', -1); }, -1},
    {"CharStartAtEnd", [](const CString& s) { return s.Find(L'g', 8); }, -1},
    {"StringFirst", [](const CString& s) { return s.Find(L"c/"); }, 1},
    {"StringFromStart", [](const CString& s) { return s.Find(L"/", 3); }, 5},
    {"StringMissing", [](const CString& s) { return s.Find(L"zz"); }, -1},
    {"EmptyStringAtStart", [](const CString& s) { return s.Find(L"", 4); }, 4},
    {"StringStartPastEnd", [](const CString& s) { return s.Find(L"a", 9); }, -1},
    {"OneOf", [](const CString& s) { return s.FindOneOf(L"/e"); }, 2},
    {"OneOfNone", [](const CString& s) { return s.FindOneOf(L"xyz"); }, -1},
    {"OneOfEmptySet", [](const CString& s) { return s.FindOneOf(L""); }, -1},
    {"Reverse", [](const CString& s) { return s.ReverseFind(L'/'); }, 5},
    {"ReverseMissing", [](const CString& s) { return s.ReverseFind(L'#'); }, -1},
};

class CStringFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(CStringFind, GivesIndexOrMinusOne) {
  const CString source(L"ac/de/fg");
  EXPECT_EQ(GetParam().find(source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Finds, CStringFind, ::testing::ValuesIn(kFinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Trimming: white space by default, or one character, or a set.
struct TrimCase {
  const char* name;
  const wchar_t* source;
  void (*trim)(CString&);
  const wchar_t* expected;
};

// Trim() removes spaces, tabs, CR and LF from the ends only. A character or set removes only those
// characters from the ends, so inner ones such as the x in "axb" stay, and an empty set removes
// nothing.
const TrimCase kTrims[] = {
    {"BothWhiteSpace", L" \t a b \r\n", [](CString& s) { s.Trim(); }, L"a b"},
    {"LeftWhiteSpace", L"  a  ", [](CString& s) { s.TrimLeft(); }, L"a  "},
    {"RightWhiteSpace", L"  a  ", [](CString& s) { s.TrimRight(); }, L"  a"},
    {"AllWhiteSpace", L" \t ", [](CString& s) { s.Trim(); }, L""},
    {"OneCharacter", L"xxaxbxx", [](CString& s) { s.Trim(L'x'); }, L"axb"},
    {"OneCharacterRight", L"0.500", [](CString& s) { s.TrimRight(L'0'); }, L"0.5"},
    {"OneCharacterEverything", L"xxx", [](CString& s) { s.TrimLeft(L'x'); }, L""},
    {"Set", L"-+a+-b-+", [](CString& s) { s.Trim(L"+-"); }, L"a+-b"},
    {"SetLeft", L"\\\\server\\", [](CString& s) { s.TrimLeft(L"\\"); }, L"server\\"},
    {"SetRight", L"C:\\dir\\\\", [](CString& s) { s.TrimRight(L"\\/"); }, L"C:\\dir"},
    {"EmptySetKeepsAll", L" a ", [](CString& s) { s.Trim(L""); }, L" a "},
};

class CStringTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(CStringTrim, RemovesOnlyTheTargets) {
  CString s(GetParam().source);
  GetParam().trim(s);
  EXPECT_EQ(text(s), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Trims, CStringTrim, ::testing::ValuesIn(kTrims),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CString, CaseMapping) {
  CString upper(L"Perché Città");
  // MakeUpper, MakeLower and MakeReverse return the string itself, so their results are checked
  // directly; accented letters change case too.
  EXPECT_EQ(text(upper.MakeUpper()), L"PERCHÉ CITTÀ");
  CString lower(L"ÀÉÌ ZONA");
  EXPECT_EQ(text(lower.MakeLower()), L"àéì zona");
  CString reversed(L"abç");
  EXPECT_EQ(text(reversed.MakeReverse()), L"çba");
}

TEST(CString, CompareNoCaseFoldsUnicode) {
  const CString s(L"Città");
  // CompareNoCase and CollateNoCase match "Città" with "CITTÀ"; the case-sensitive Compare does
  // not.
  EXPECT_EQ(s.CompareNoCase(L"CITTÀ"), 0);
  EXPECT_NE(s.Compare(L"CITTÀ"), 0);
  EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
  EXPECT_GT(CString(L"b").CompareNoCase(L"A"), 0);
  EXPECT_EQ(s.CollateNoCase(L"cittÀ"), 0);
}

TEST(CString, ComparisonOperatorsWithStringsAndCharacters) {
  const CString abc(L"abc");
  EXPECT_TRUE(abc == L"abc");
  EXPECT_TRUE(L"abc" == abc);
  EXPECT_TRUE(abc == CString(L"abc"));
  EXPECT_TRUE(abc != L"abd");
  EXPECT_TRUE(abc < L"abd");
  EXPECT_TRUE(L"abb" < abc);
  EXPECT_TRUE(abc >= CString(L"abc"));
  // Compared with one character, a string is equal only if it is exactly that single character.
  EXPECT_TRUE(CString(L"x") == L'x');
  EXPECT_FALSE(abc == L'a');
}

TEST(CString, ConcatenationWithStringsAndCharacters) {
  const CString name(L"ZV");
  // The narrow 'S' is appended as the wide L'S'.
  const CString joined = name + L"_" + CString(L"A12") + L'_' + 'S';
  EXPECT_EQ(text(joined), L"ZV_A12_S");
  EXPECT_EQ(text(L"<" + name), L"<ZV");
  CString built;
  built += L"a";
  built += L'b';
  built += 'c';
  built += CString(L"d");
  built += "\xE8";  // narrow text is in the ANSI code page
  EXPECT_EQ(text(built), L"abcdè");
}

TEST(CString, ReplaceAndRemoveReturnCounts) {
  CString s(L"a.b.c..d");
  // Four dots become commas. Then the one ",," becomes "+", and the two remaining commas are
  // deleted. An empty search string replaces nothing and returns 0.
  EXPECT_EQ(s.Replace(L'.', L','), 4);
  EXPECT_EQ(text(s), L"a,b,c,,d");
  EXPECT_EQ(s.Replace(L",,", L"+"), 1);
  EXPECT_EQ(text(s), L"a,b,c+d");
  EXPECT_EQ(s.Replace(L",", L""), 2);
  EXPECT_EQ(text(s), L"abc+d");
  EXPECT_EQ(s.Replace(L"zz", L"y"), 0);
  EXPECT_EQ(s.Replace(L"", L"y"), 0);
  EXPECT_EQ(s.Remove(L'+'), 1);
  EXPECT_EQ(text(s), L"abcd");
}

TEST(CString, ReplaceDoesNotRescanReplacedText) {
  CString s(L"aaa");
  // Each of the 3 "a" is replaced once and the inserted text is not searched again, so the result
  // is 6 characters, not an endless loop.
  EXPECT_EQ(s.Replace(L"a", L"aa"), 3);
  EXPECT_EQ(text(s), L"aaaaaa");
  CString overlapping(L"aaaa");
  // Matches are taken left to right without overlap: "aaaa" holds two, at 0 and 2.
  EXPECT_EQ(overlapping.Replace(L"aa", L"b"), 2);
  EXPECT_EQ(text(overlapping), L"bb");
}

TEST(CString, InsertAndDeleteClampAndReturnLength) {
  CString s(L"ace");
  // Insert returns the new length: "ace" becomes "abce" (4), then "abcde" (5). Index 99 clamps to
  // the end and -5 to the start.
  EXPECT_EQ(s.Insert(1, L'b'), 4);
  EXPECT_EQ(s.Insert(3, L"d"), 5);
  EXPECT_EQ(text(s), L"abcde");
  EXPECT_EQ(s.Insert(99, L"!"), 6);
  EXPECT_EQ(s.Insert(-5, L'<'), 7);
  EXPECT_EQ(text(s), L"<abcde!");
  // Delete(0) removes one character (6 left). Delete(4,99) clamps the count and removes "e!" (4
  // left). Delete(10,2) starts past the end and removes nothing. Delete(-3,1) starts at 0 and
  // removes the 'a' (3 left).
  EXPECT_EQ(s.Delete(0), 6);
  EXPECT_EQ(s.Delete(4, 99), 4);
  EXPECT_EQ(text(s), L"abcd");
  EXPECT_EQ(s.Delete(10, 2), 4);
  EXPECT_EQ(s.Delete(-3, 1), 3);
  EXPECT_EQ(text(s), L"bcd");
}

TEST(CString, TokenizeSkipsEmptyTokensAndEnds) {
  const CString line(L",,a,b;;c,");
  int position = 0;
  std::wstring tokens;
  // Runs of delimiters are skipped, so ",,a,b;;c," yields a, b and c. The token returned with
  // position -1 is not used.
  for (CString token = line.Tokenize(L",;", position); position != -1; token = line.Tokenize(L",;", position)) {
    tokens += text(token) + L"|";
  }
  EXPECT_EQ(tokens, L"a|b|c|");
  EXPECT_EQ(position, -1);
}

TEST(CString, TokenizeRejectsNegativeStart) {
  int position = -1;
  // A negative start position throws rather than being clamped.
  EXPECT_THROW(CString(L"a b").Tokenize(L" ", position), CInvalidArgException*);
}

TEST(CString, AccessOutOfRangeThrows) {
  CString s(L"ab");
  EXPECT_EQ(s.GetAt(1), L'b');
  // Index 2 equals the length and reads the NUL; GetAt(3), GetAt(-1) and SetAt on the NUL's index
  // 2 all throw.
  EXPECT_EQ(s[2], L'\0') << "the terminating NUL can be read";
  EXPECT_THROW(s.GetAt(3), CInvalidArgException*);
  EXPECT_THROW(s.GetAt(-1), CInvalidArgException*);
  s.SetAt(0, L'x');
  EXPECT_EQ(text(s), L"xb");
  EXPECT_THROW(s.SetAt(2, L'y'), CInvalidArgException*);
}

TEST(CString, FormatFollowsWindowsRules) {
  CString s;
  // In a wide Format, %s takes wide text and %S narrow. %5.2f pads to " 3.14", and %-4d
  // left-justifies to "42  ".
  s.Format(L"%s|%S|%ld|%5.2f|%c|%-4d|%%", L"largo", "stretto", static_cast<LONG>(-7), 3.14159, L'Z', 42);
  EXPECT_EQ(text(s), L"largo|stretto|-7| 3.14|Z|42  |%");
  s.AppendFormat(L"+%s", static_cast<LPCTSTR>(CString(L"più")));
  // AppendFormat adds to the existing text, which ends in "+più".
  EXPECT_EQ(text(s.Right(4)), L"+più");
}

TEST(CString, FormatNarrowFollowsWindowsRules) {
  CStringA s;
  // In a narrow Format the roles swap: %s is narrow and %S wide.
  s.Format("%s-%S-%d", "abc", L"wide", 5);
  EXPECT_STREQ(s.GetString(), "abc-wide-5");
}

TEST(CString, GetBufferReleaseBufferTakesLengthToFirstNul) {
  CString s(L"old");
  // The buffer holds at least 10 characters plus a terminator, so writing buffer[10] stays inside
  // it.
  wchar_t* buffer = s.GetBuffer(10);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::wstring(buffer, 3), L"old") << "the current text stays in front";
  wcscpy(buffer, L"C:\\dwg\\a");
  buffer[10] = L'\0';
  // With no length given, the length is taken up to the first NUL, here 8.
  s.ReleaseBuffer();
  EXPECT_EQ(text(s), L"C:\\dwg\\a");
  EXPECT_EQ(s.GetLength(), 8);
}

TEST(CString, ReleaseBufferWithExplicitLength) {
  CString s;
  wchar_t* buffer = s.GetBuffer(5);
  wmemcpy(buffer, L"abcde", 5);
  // An explicit length keeps only the first 3 of the 5 characters written.
  s.ReleaseBuffer(3);
  EXPECT_EQ(text(s), L"abc");
  // Sets the length to 2, keeping "ab", and returns a writable buffer.
  wchar_t* fixed = s.GetBufferSetLength(2);
  fixed[1] = L'Z';
  s.ReleaseBuffer();
  EXPECT_EQ(text(s), L"aZ");
  EXPECT_EQ(s.GetString()[2], L'\0');
}

TEST(CString, EmptyAndIsEmpty) {
  // The character-and-count constructor repeats 'x' 3 times.
  CString s(L'x', 3);
  EXPECT_EQ(text(s), L"xxx");
  EXPECT_FALSE(s.IsEmpty());
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_STREQ(static_cast<LPCTSTR>(s), L"");
  // A null string pointer builds an empty string.
  EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
}

// Conversions through the ANSI code page (Windows-1252).
TEST(CString, NarrowAndWideConvertThroughTheAnsiCodePage) {
  const char ansi[] = "Citt\xE0 \x80 5";  // à and the euro sign in Windows-1252
  const CString wide(ansi);
  EXPECT_EQ(text(wide), L"Città € 5");
  const CStringA back(wide);
  EXPECT_STREQ(back.GetString(), ansi);
  CStringA assigned;
  assigned = L"è€";
  // Wide to narrow goes through the same code page, and the result converts back to the same wide
  // text.
  EXPECT_STREQ(assigned.GetString(), "\xE8\x80");
  EXPECT_EQ(text(CString(assigned)), L"è€");
}

TEST(CString, UnmappableCharactersBecomeQuestionMarks) {
  const CStringA narrow(L"a\u0416b");  // a Cyrillic letter has no Windows-1252 byte
  EXPECT_STREQ(narrow.GetString(), "a?b");
}

TEST(CStringA, CaseAndNoCaseOverTheCodePage) {
  CStringA s("citt\xE0");
  s.MakeUpper();
  // Upper case on narrow text follows the code page, so the accented byte changes too, and
  // CompareNoCase treats the two forms as equal.
  EXPECT_STREQ(s.GetString(), "CITT\xC0");
  EXPECT_EQ(s.CompareNoCase("Citt\xE0"), 0);
  CStringA lower("\x8A");  // Š
  lower.MakeLower();
  EXPECT_STREQ(lower.GetString(), "\x9A");  // š
}

TEST(CStringA, SearchingAndTrimmingWorkOnBytes) {
  CStringA s("  nome=valore  ");
  s.Trim();
  EXPECT_STREQ(s.GetString(), "nome=valore");
  const int equals = s.Find('=');
  // Find on narrow text gives a byte index, 4 here, which Left and Mid then use to split around
  // '='.
  EXPECT_EQ(equals, 4);
  EXPECT_STREQ(s.Left(equals).GetString(), "nome");
  EXPECT_STREQ(s.Mid(equals + 1).GetString(), "valore");
}

}  // namespace
