/*
 * Tests the wide and narrow C runtime extensions: bounded and secure printf forms, text-to-number
 * readers, number-to-text writers, case-insensitive comparison and case mapping, secure copy and
 * append, duplication and reversal. Most cases write into a WideBuffer filled with '#', so they
 * can show exactly which characters a call wrote and where it stopped. Parameterized suites give
 * each rule as a table of inputs and expected results. The errno checks clear errno first, then
 * see only the call just made.
 */
#include <tchar.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

constexpr wchar_t kUntouched = L'#';

// A buffer of 16 marked characters, so what a function did not write can be seen.
struct WideBuffer {
  wchar_t chars[16];
  WideBuffer() { std::fill(std::begin(chars), std::end(chars), kUntouched); }
};

// -------------------------------------------------------------------------------------------
// printf forms

TEST(SwprintfS, WritesTextThatFits) {
  WideBuffer b;
  // "zona=7" is 6 characters; a size of 8 holds them plus the NUL.
  EXPECT_EQ(swprintf_s(b.chars, 8, L"%s=%d", L"zona", 7), 6);
  EXPECT_STREQ(b.chars, L"zona=7");
  EXPECT_EQ(swprintf_s(b.chars, 7, L"%s=%d", L"zona", 7), 6);  // exactly fits with its NUL
  wchar_t array[12];
  // The array form takes its size from the array. %S reads a narrow argument, whose byte becomes
  // the wide character checked below.
  EXPECT_EQ(swprintf_s(array, L"%S", "citt\xE0"), 5);  // size taken from the array
  EXPECT_STREQ(array, L"citt\u00E0");
}

TEST(SwprintfS, TruncationIsAnErrorLeavingAnEmptyString) {
  WideBuffer b;
  errno = 0;
  // A size of 6 cannot hold 6 characters plus the NUL, so the call fails, empties the buffer and
  // sets ERANGE.
  EXPECT_EQ(swprintf_s(b.chars, 6, L"%s=%d", L"zona", 7), -1);
  EXPECT_EQ(b.chars[0], L'\0');
  EXPECT_EQ(errno, ERANGE);
  errno = 0;
  EXPECT_EQ(swprintf_s(nullptr, 6, L"x"), -1);
  EXPECT_EQ(errno, EINVAL);
}

struct CountedCase {
  size_t count;
  int result;
  std::wstring written;  // the characters written, then the first untouched one
};

class Snwprintf : public ::testing::TestWithParam<CountedCase> {};

// _snwprintf writes at most `count` characters, the NUL only when it fits, and returns -1 when
// the text was cut.
TEST_P(Snwprintf, FollowsTheCountRules) {
  const CountedCase& c = GetParam();
  WideBuffer b;
  EXPECT_EQ(_snwprintf(b.chars, c.count, L"%s%d", L"abc", 123), c.result);
  EXPECT_EQ(std::wstring(b.chars, c.written.size()), c.written);
}

// With count 10 the NUL fits after "abc123". With count 6 exactly 6 characters are written, no
// NUL, and the result is still 6. Counts of 3 and 0 cut the text and return -1, leaving the next
// character as '#'.
INSTANTIATE_TEST_SUITE_P(Counts, Snwprintf,
                         ::testing::Values(CountedCase{10, 6, std::wstring(L"abc123\0", 7)},
                                           CountedCase{6, 6, L"abc123#"}, CountedCase{3, -1, L"abc#"},
                                           CountedCase{0, -1, L"#"}));

// A null buffer with count 0 returns the length the text needs: "10-20" is 5.
TEST(Snwprintf, SizeQueryWithoutBuffer) { EXPECT_EQ(_snwprintf(nullptr, 0, L"%d-%d", 10, 20), 5); }

struct SecureCountedCase {
  size_t size;
  size_t count;
  int result;
  const wchar_t* text;
  int error;
};

class SnwprintfS : public ::testing::TestWithParam<SecureCountedCase> {};

// _snwprintf_s always terminates; _TRUNCATE keeps what fits, any other count that the buffer
// cannot hold is an error leaving an empty string.
TEST_P(SnwprintfS, FollowsTheSecureCountRules) {
  const SecureCountedCase& c = GetParam();
  WideBuffer b;
  errno = 0;
  EXPECT_EQ(_snwprintf_s(b.chars, c.size, c.count, L"%s%d", L"abc", 123), c.result);
  EXPECT_STREQ(b.chars, c.text);
  EXPECT_EQ(errno, c.error);
}

// With size 4 and _TRUNCATE, "abc" and the NUL are kept, the result is -1, and errno is untouched.
// A count of 10 that size 4 cannot hold is an error instead: empty text and ERANGE.
INSTANTIATE_TEST_SUITE_P(Counts, SnwprintfS,
                         ::testing::Values(SecureCountedCase{10, _TRUNCATE, 6, L"abc123", 0},
                                           SecureCountedCase{7, _TRUNCATE, 6, L"abc123", 0},
                                           SecureCountedCase{4, _TRUNCATE, -1, L"abc", 0},
                                           SecureCountedCase{10, 6, 6, L"abc123", 0},
                                           SecureCountedCase{10, 3, -1, L"abc", 0},
                                           SecureCountedCase{4, 10, -1, L"", ERANGE}));

TEST(SnwprintfS, NoBufferIsAnError) {
  errno = 0;
  EXPECT_EQ(_snwprintf_s(nullptr, 10, _TRUNCATE, L"x"), -1);
  EXPECT_EQ(errno, EINVAL);
}

// Forwards its variable arguments as a va_list, so the va_list forms can be called like the
// others.
int callVswprintfS(wchar_t* buffer, size_t size, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = vswprintf_s(buffer, size, format, args);
  va_end(args);
  return result;
}

int callVsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return result;
}

TEST(WidePrintfForms, VaListFormsAndLengthFollowTheSameRules) {
  WideBuffer b;
  // 1 << 40 is 1099511627776, 13 digits.
  EXPECT_EQ(callVswprintfS(b.chars, 16, L"%I64d", INT64{1} << 40), 13);
  EXPECT_STREQ(b.chars, L"1099511627776");
  // Five digits and the NUL do not fit in 4 characters: -1 and an empty string.
  EXPECT_EQ(callVswprintfS(b.chars, 4, L"%d", 12345), -1);
  EXPECT_STREQ(b.chars, L"");
  EXPECT_EQ(callVsnwprintf(b.chars, 2, L"%d", 12345), -1);
  // _scwprintf only counts. The narrow text gives 5 characters, "|" gives 1, and %5d pads to 5,
  // making 11.
  EXPECT_EQ(_scwprintf(L"%hs|%5d", "caff\xE8", 1), 11);
  // The generic-text names are the wide forms.
  _TCHAR t[8];
  EXPECT_EQ(_stprintf_s(t, _T("%s"), TEXT("ok")), 2);
  EXPECT_EQ(_sntprintf(t, 8, _T("%c"), L'x'), 1);
}

// Narrow forms convert wide arguments through the ANSI code page, one byte per character here, and
// follow the same size rules.
TEST(NarrowPrintfForms, FollowTheSameRulesInTheAnsiCodePage) {
  char buffer[8];
  // The wide character becomes a single byte, so two characters give a result of 2.
  EXPECT_EQ(sprintf_s(buffer, "%S", L"\u20AC5"), 2);
  EXPECT_STREQ(buffer,
               "\x80"
               "5");
  errno = 0;
  EXPECT_EQ(sprintf_s(buffer, 4, "%s", "abcd"), -1);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(errno, ERANGE);

  std::fill(std::begin(buffer), std::end(buffer), '#');
  // A count of 4 takes "abcd" exactly, returns 4 and writes no NUL, so the '#' after it survives.
  EXPECT_EQ(_snprintf(buffer, 4, "%s", "abcd"), 4);
  EXPECT_EQ(std::string(buffer, 5), "abcd#");  // exactly fits: no NUL
  EXPECT_EQ(_snprintf(buffer, 3, "%s", "abcd"), -1);
  // _TRUNCATE keeps the first 7 characters and the NUL of size 8, and it reports the cut as -1.
  EXPECT_EQ(_snprintf_s(buffer, 8, _TRUNCATE, "%s%s", "abcd", "efgh"), -1);
  EXPECT_STREQ(buffer, "abcdefg");
  // "-1" is two characters.
  EXPECT_EQ(_scprintf("%ld", LONG{-1}), 2);
}

// -------------------------------------------------------------------------------------------
// Text to numbers

struct RealCase {
  const wchar_t* text;
  double value;
};

class Wtof : public ::testing::TestWithParam<RealCase> {};

TEST_P(Wtof, ReadsTheLeadingNumberWithADecimalPoint) { EXPECT_DOUBLE_EQ(_wtof(GetParam().text), GetParam().value); }

// Reading stops at the first character that cannot continue a number: "1,5" gives 1, and text with
// no digits gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, Wtof,
                         ::testing::Values(RealCase{L"3.5", 3.5}, RealCase{L"  -2.25e2xyz", -225.0},
                                           RealCase{L"1,5", 1.0}, RealCase{L"abc", 0.0}, RealCase{L"", 0.0},
                                           RealCase{L"+.5", 0.5}));

struct IntegerCase {
  const wchar_t* text;
  long long asInt;
  long long asLong;
  long long asInt64;
  bool outOfRange;  // for int
};

class DecimalReaders : public ::testing::TestWithParam<IntegerCase> {};

// _wtoi and _wtol saturate at 32 bits (Windows' long), _wtoi64 at 64.
TEST_P(DecimalReaders, ReadAndSaturate) {
  const IntegerCase& c = GetParam();
  errno = 0;
  EXPECT_EQ(_wtoi(c.text), c.asInt);
  // errno is checked right after _wtoi, so ERANGE here comes from the int overflow alone.
  EXPECT_EQ(errno == ERANGE, c.outOfRange);
  EXPECT_EQ(_wtol(c.text), c.asLong);
  EXPECT_EQ(_wtoi64(c.text), c.asInt64);
  EXPECT_EQ(_ttoi(c.text), c.asInt);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalReaders,
                         ::testing::Values(IntegerCase{L"42", 42, 42, 42, false},
                                           IntegerCase{L"  -17abc", -17, -17, -17, false},
                                           IntegerCase{L"0x1A", 0, 0, 0, false}, IntegerCase{L"", 0, 0, 0, false},
                                           IntegerCase{L"2147483648", INT_MAX, INT_MAX, 2147483648LL, true},
                                           IntegerCase{L"-99999999999", INT_MIN, INT_MIN, -99999999999LL, true},
                                           IntegerCase{L"9223372036854775807", INT_MAX, INT_MAX, LLONG_MAX, true},
                                           IntegerCase{L"-9223372036854775808", INT_MIN, INT_MIN, LLONG_MIN, true}));

TEST(DecimalReaders, NullTextIsZero) {
  errno = 0;
  // A null text returns 0 and sets EINVAL.
  EXPECT_EQ(_wtoi(nullptr), 0);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_wtof(nullptr), 0.0);
}

TEST(Wcstoi64, ReadsAnyRadixAndSaysWhereItStopped) {
  wchar_t* end = nullptr;
  const wchar_t* text = L"ffZ";
  EXPECT_EQ(_wcstoi64(text, &end, 16), 255);
  // The end pointer lands on the 'Z', the first character that is not a hex digit.
  EXPECT_EQ(end, text + 2);
  // Radix 0 takes the base from the prefix, so "0x10" reads as hex: 16.
  EXPECT_EQ(_wcstoi64(L"0x10", nullptr, 0), 16);
  // Radix 1 is not a valid base, and the result is 0.
  EXPECT_EQ(_wcstoi64(L"10", nullptr, 1), 0);
}

// -------------------------------------------------------------------------------------------
// Numbers to text

struct NumberTextCase {
  const char* call;
  std::wstring (*write)();
  const wchar_t* text;
};

// Names each generated test by the call text the NUMBER macro records.
void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.call; }

// Gives the call a 72-character buffer, room for the 64 binary digits of a 64-bit value plus the
// NUL.
template <typename Write>
std::wstring written(Write write) {
  wchar_t buffer[72];
  return write(buffer);
}

// Builds one case: the call spelled out as text for its name, a capture-free lambda that runs the
// call on a fresh buffer, and the expected digits.
#define NUMBER(expected, function, value, radix)                                                             \
  NumberTextCase {                                                                                           \
#function "(" #value ", " #radix ")",                                                                    \
        [] { return written([](wchar_t* b) { return std::wstring(function(value, b, radix)); }); }, expected \
  }

class NumberToText : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberToText, WritesTheDigits) { EXPECT_EQ(GetParam().write(), GetParam().text); }

// Negative values are signed only in radix 10; in another radix their bits are written.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberToText,
    ::testing::Values(NUMBER(L"0", _itow, 0, 10), NUMBER(L"-123", _itow, -123, 10), NUMBER(L"ffffffff", _itow, -1, 16),
                      NUMBER(L"11111111", _itow, 255, 2), NUMBER(L"z", _itow, 35, 36),
                      NUMBER(L"-2147483648", _itow, INT_MIN, 10), NUMBER(L"ffffffff", _ltow, -1, 16),
                      NUMBER(L"4294967295", _ultow, 0xFFFFFFFFu, 10), NUMBER(L"ffffffffffffffff", _i64tow, -1LL, 16),
                      NUMBER(L"-9223372036854775808", _i64tow, LLONG_MIN, 10),
                      NUMBER(L"18446744073709551615", _ui64tow, ULLONG_MAX, 10), NUMBER(L"", _itow, 5, 37)));

TEST(ItowS, TooSmallABufferIsAnError) {
  wchar_t small[4];
  // "-123" needs 5 characters with its NUL, so size 4 fails with ERANGE and leaves the buffer
  // empty.
  EXPECT_EQ(_itow_s(-123, small, 4, 10), ERANGE);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(_itow_s(123, small, 10), 0);  // size from the array
  EXPECT_STREQ(small, L"123");
  // Radix 1 is rejected with EINVAL.
  EXPECT_EQ(_itow_s(1, small, 4, 1), EINVAL);
}

// -------------------------------------------------------------------------------------------
// Case-insensitive comparison and case mapping

struct CompareCase {
  const wchar_t* a;
  const wchar_t* b;
  int sign;
};

class Wcsicmp : public ::testing::TestWithParam<CompareCase> {};

// Maps any comparison result to -1, 0 or 1, since only its sign is defined.
int signOf(int value) { return (value > 0) - (value < 0); }

TEST_P(Wcsicmp, FoldsAccentedLetters) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(signOf(_wcsicmp(c.a, c.b)), c.sign);
  // Swapping the arguments must reverse the sign.
  EXPECT_EQ(signOf(_wcsicmp(c.b, c.a)), -c.sign);
  EXPECT_EQ(signOf(_tcsicmp(c.a, c.b)), c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wcsicmp,
    ::testing::Values(CompareCase{L"ZONA", L"zona", 0}, CompareCase{L"PERCH\u00C8", L"perch\u00E8", 0},
                      CompareCase{L"\u00C0\u00C9\u00CC\u00D2\u00D9", L"\u00E0\u00E9\u00EC\u00F2\u00F9", 0},
                      CompareCase{L"Citt\u00E0", L"CITT\u00C0", 0}, CompareCase{L"\u0160", L"\u0161", 0},
                      CompareCase{L"abc", L"ABD", -1}, CompareCase{L"abc", L"AB", 1},
                      CompareCase{L"_x", L"ax", -1},  // folds to lower case: '_' sorts before 'a'
                      CompareCase{L"", L"", 0}, CompareCase{L"\u00E8", L"e", 1}));

TEST(Wcsnicmp, ComparesAtMostCountCharacters) {
  EXPECT_EQ(_wcsnicmp(L"ZONA1", L"zona2", 4), 0);
  // The fifth character decides: '1' is less than '2'.
  EXPECT_LT(_wcsnicmp(L"ZONA1", L"zona2", 5), 0);
  // Only the first character is compared, and the accented capital and small letters fold
  // together.
  EXPECT_EQ(_wcsnicmp(L"\u00C8x", L"\u00E8y", 1), 0);
  EXPECT_EQ(_wcsnicmp(L"ab", L"AB", 10), 0);
}

TEST(Stricmp, FoldsTheAnsiCodePage) {
  EXPECT_EQ(_stricmp("CAFF\xC8", "caff\xE8"), 0);  // È / è
  EXPECT_EQ(_stricmp("\x8A\x8C", "\x9A\x9C"), 0);  // Š Œ / š œ
  EXPECT_LT(_stricmp("abc", "ABD"), 0);
  EXPECT_EQ(_strnicmp("ZONA1", "zona2", 4), 0);
  EXPECT_NE(_strnicmp("ZONA1", "zona2", 5), 0);
}

TEST(CaseInsensitiveComparison, NullArgumentIsAnError) {
  errno = 0;
  // A null argument returns _NLSCMPERROR and sets EINVAL.
  EXPECT_EQ(_wcsicmp(nullptr, L"a"), _NLSCMPERROR);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(_stricmp("a", nullptr), _NLSCMPERROR);
}

TEST(CaseMapping, MapsAccentedLettersInPlace) {
  wchar_t text[] = L"\u00C8cco Citt\u00C0 \u00FC";
  // Lowers the text in place and returns the same pointer; the letter that is already small stays
  // as it is.
  EXPECT_EQ(_wcslwr(text), text);
  EXPECT_STREQ(text, L"\u00E8cco citt\u00E0 \u00FC");
  // Upper-casing maps every accented letter, including the one lowering left alone.
  EXPECT_STREQ(_wcsupr(text), L"\u00C8CCO CITT\u00C0 \u00DC");
  EXPECT_EQ(_wcslwr_s(text), 0);
  EXPECT_STREQ(text, L"\u00E8cco citt\u00E0 \u00FC");

  wchar_t unterminated[3] = {L'A', L'B', L'C'};
  // No NUL within the 3 characters given is an error that also clears the first character.
  EXPECT_EQ(_wcsupr_s(unterminated, 3), EINVAL);
  EXPECT_EQ(unterminated[0], L'\0');
}

// -------------------------------------------------------------------------------------------
// Secure copies

struct CopyCase {
  const char* what;
  size_t size;
  const wchar_t* source;
  size_t count;  // 0 here: wcscpy_s
  errno_t result;
  const wchar_t* text;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }

class SecureCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SecureCopy, FitsTruncatesOrEmpties) {
  const CopyCase& c = GetParam();
  WideBuffer b;
  // The first character starts non-NUL, so an expected empty result shows that the call itself
  // wrote a NUL there.
  b.chars[0] = L'x';
  const errno_t result =
      c.count == 0 ? wcscpy_s(b.chars, c.size, c.source) : wcsncpy_s(b.chars, c.size, c.source, c.count);
  EXPECT_EQ(result, c.result);
  EXPECT_STREQ(b.chars, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecureCopy,
                         ::testing::Values(CopyCase{"copy fits", 5, L"abcd", 0, 0, L"abcd"},
                                           CopyCase{"copy too long", 5, L"abcde", 0, ERANGE, L""},
                                           CopyCase{"copy from null", 5, nullptr, 0, EINVAL, L""},
                                           CopyCase{"count shorter", 5, L"abcdef", 3, 0, L"abc"},
                                           CopyCase{"count longer than source", 5, L"ab", 10, 0, L"ab"},
                                           CopyCase{"count too long", 5, L"abcdef", 5, ERANGE, L""},
                                           CopyCase{"truncate", 5, L"abcdef", _TRUNCATE, STRUNCATE, L"abcd"},
                                           CopyCase{"truncate not needed", 5, L"abc", _TRUNCATE, 0, L"abc"}));

TEST(SecureCopy, NullDestinationIsAnError) {
  errno = 0;
  EXPECT_EQ(wcscpy_s(nullptr, 4, L"a"), EINVAL);
  EXPECT_EQ(errno, EINVAL);
  // With size 0 and count 0 a null destination is accepted and returns 0.
  EXPECT_EQ(wcsncpy_s(nullptr, 0, L"a", 0), 0);  // nothing to copy, nowhere: allowed
}

TEST(SecureAppend, AppendsOrEmpties) {
  wchar_t text[8] = L"abc";
  // "abc" plus "defg" is 7 characters, which fills the 8-character array exactly with its NUL.
  EXPECT_EQ(wcscat_s(text, L"defg"), 0);
  EXPECT_STREQ(text, L"abcdefg");
  // No room for one more character: ERANGE, and the existing text is emptied.
  EXPECT_EQ(wcscat_s(text, L"h"), ERANGE);
  EXPECT_STREQ(text, L"");

  wchar_t unterminated[2] = {L'a', L'b'};
  // A destination with no NUL within its size cannot be appended to: EINVAL, and the first
  // character is cleared.
  EXPECT_EQ(wcscat_s(unterminated, 2, L""), EINVAL);
  EXPECT_EQ(unterminated[0], L'\0');
}

TEST(SecureCopy, NarrowFormsFollowTheSameRules) {
  char text[6];
  EXPECT_EQ(strcpy_s(text, "abcde"), 0);
  EXPECT_STREQ(text, "abcde");
  EXPECT_EQ(strcpy_s(text, "abcdef"), ERANGE);
  EXPECT_STREQ(text, "");
  // A 6-character array keeps 5 characters and the NUL.
  EXPECT_EQ(strncpy_s(text, "abcdefgh", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(text, "abcde");
  // The array already holds 5 characters and its NUL, so appending one more does not fit.
  EXPECT_EQ(strcat_s(text, "x"), ERANGE);
}

// -------------------------------------------------------------------------------------------
// Duplicates and reversal

TEST(WideStrings, DuplicateAndReverse) {
  wchar_t* copy = _wcsdup(L"citt\u00E0");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, L"citt\u00E0");
  // Reverses in place and returns the same pointer.
  EXPECT_STREQ(_wcsrev(copy), L"\u00E0ttic");
  // The copy is allocated on the C heap, so it is released with free.
  std::free(copy);
  // A null source gives a null result.
  EXPECT_EQ(_wcsdup(nullptr), nullptr);
}

}  // namespace
