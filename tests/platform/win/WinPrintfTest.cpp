/*
 * Checks formatWideV and formatNarrowV against the text the Windows C runtime gives for the same
 * printf-style call, mostly through tables of cases. Each case keeps the call's source text, a
 * lambda that makes the call and the expected text. One parameterised test per character width
 * runs all of its tables. The plain tests cover what a table cannot: %n, reads bounded by
 * precision, an argument list used twice, the process locale, a null format and an oversized
 * width.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "duvrak/Utf.h"
#include "duvrak/WinFormat.h"

namespace {

using duvrak::formatNarrowV;
using duvrak::formatWideV;

// One formatting case: the call as written (its name) and the text it must give.
template <typename Char>
struct FormatCase {
  // The arguments as written, so a failing or printed case names its own call.
  const char* call;
  // Makes the call on demand, so the arguments are evaluated inside the test body that checks them
  // rather than when the table is built.
  std::function<std::basic_string<Char>()> format;
  std::basic_string<Char> expected;
};
using WideCase = FormatCase<wchar_t>;
using NarrowCase = FormatCase<char>;

// Without these, gtest would show a case as its raw bytes; the call text is what tells one case
// from another.
void PrintTo(const WideCase& c, std::ostream* os) { *os << c.call; }
void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.call; }

// clang-format off
#define WIDE(expected, ...) WideCase{#__VA_ARGS__, [] { return formatWideV(__VA_ARGS__); }, expected}
// Both macros stringize the argument list with #__VA_ARGS__ for the call field and paste the same
// list into a capture-less lambda: WIDE(L"42", L"%d", 42) gives the call text L"%d", 42 and a
// lambda returning formatWideV(L"%d", 42).
#define NARROW(expected, ...) NarrowCase{#__VA_ARGS__, [] { return formatNarrowV(__VA_ARGS__); }, expected}
// clang-format on

class WideFormat : public ::testing::TestWithParam<WideCase> {};
class NarrowFormat : public ::testing::TestWithParam<NarrowCase> {};

// The call is streamed after the comparison so the failure message shows which format and
// arguments gave the wrong text.
TEST_P(WideFormat, GivesTheWindowsText) { EXPECT_EQ(GetParam().format(), GetParam().expected) << GetParam().call; }
TEST_P(NarrowFormat, GivesTheWindowsText) { EXPECT_EQ(GetParam().format(), GetParam().expected) << GetParam().call; }

// Rules traced by these cases: with a precision the 0 flag is dropped, so %08.3d of 7 pads "007"
// with spaces to eight; - wins over 0 in %-05d; %.0d of 0 prints no digit; h and hh cut the value,
// so %hu of 70000 gives 70000 - 65536 = 4464 and %hd of 65535 gives -1; %u of -1 reads its 32 bits
// as 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Integers, WideFormat,
    ::testing::Values(WIDE(L"42", L"%d", 42), WIDE(L"-42", L"%i", -42), WIDE(L"   42", L"%5d", 42),
                      WIDE(L"42   |", L"%-5d|", 42), WIDE(L"-0042", L"%05d", -42), WIDE(L"+42", L"%+d", 42),
                      WIDE(L" 42", L"% d", 42), WIDE(L"+42", L"%+ d", 42), WIDE(L"007", L"%.3d", 7),
                      WIDE(L"", L"%.0d", 0), WIDE(L"     007", L"%08.3d", 7), WIDE(L"42   ", L"%-05d", 42),
                      WIDE(L"ff", L"%x", 255), WIDE(L"FF", L"%X", 255), WIDE(L"0xff", L"%#x", 255),
                      WIDE(L"0X00FF", L"%#06X", 255), WIDE(L"0", L"%#x", 0), WIDE(L"10", L"%o", 8),
                      WIDE(L"010", L"%#o", 8), WIDE(L"0", L"%#.0o", 0), WIDE(L"4294967295", L"%u", -1),
                      WIDE(L"-2147483648", L"%d", std::numeric_limits<int>::min()), WIDE(L"-1", L"%hd", 65535),
                      WIDE(L"4464", L"%hu", 70000), WIDE(L"-1", L"%hhd", 255), WIDE(L"255", L"%hhu", -1)));

// Windows' long is 32-bit: %ld must read exactly one int-sized argument, %lld / %I64d a 64-bit
// one; reading the wrong size shifts every later argument.
INSTANTIATE_TEST_SUITE_P(
    IntegerSizes, WideFormat,
    ::testing::Values(WIDE(L"-1 7", L"%ld %d", LONG{-1}, 7), WIDE(L"4294967295 7", L"%lu %d", DWORD{0xFFFFFFFF}, 7),
                      WIDE(L"DEADBEEF 7", L"%lX %d", DWORD{0xDEADBEEF}, 7),
                      WIDE(L"1099511627776 5", L"%I64d %d", INT64{1} << 40, 5),
                      WIDE(L"-9223372036854775808 5", L"%I64d %d", std::numeric_limits<INT64>::min(), 5),
                      WIDE(L"18446744073709551615", L"%I64u", std::numeric_limits<UINT64>::max()),
                      WIDE(L"fffffffffff", L"%I64x", INT64{0xFFFFFFFFFFF}),
                      WIDE(L"1099511627776 5", L"%lld %d", 1LL << 40, 5), WIDE(L"-3 5", L"%I32d %d", -3, 5),
                      WIDE(L"-3 5", L"%Id %d", INT_PTR{-3}, 5), WIDE(L"1099511627776", L"%Iu", UINT_PTR{1} << 40),
                      WIDE(L"1099511627776", L"%zu", size_t{1} << 40)));

// Each * takes one int before the value. A negative width from * means left justification, so -5
// gives "42   |", while a negative precision from * counts as none, so %.*d with -1 prints 7
// unpadded.
INSTANTIATE_TEST_SUITE_P(StarArguments, WideFormat,
                         ::testing::Values(WIDE(L"   42", L"%*d", 5, 42), WIDE(L"42   |", L"%*d|", -5, 42),
                                           WIDE(L"42   |", L"%-*d|", 5, 42), WIDE(L"007", L"%.*d", 3, 7),
                                           WIDE(L"7", L"%.*d", -1, 7), WIDE(L"    ab", L"%*.*s", 6, 2, L"abc"),
                                           WIDE(L"3.14  |", L"%*.*f|", -6, 2, 3.14159)));

// In a wide format %s / %c are wide and %S / %hs / %hc / %C narrow (the ANSI code page).
INSTANTIATE_TEST_SUITE_P(
    Text, WideFormat,
    ::testing::Values(WIDE(L"zona", L"%s", L"zona"), WIDE(L"zona", L"%ls", L"zona"), WIDE(L"zona", L"%ws", L"zona"),
                      WIDE(L"caff\u00E8 citt\u00E0", L"%S", "caff\xE8 citt\xE0"),
                      WIDE(L"\u20AC 5", L"%hs %d", "\x80", 5), WIDE(L"\u20AC", L"%s", L"\u20AC"),
                      WIDE(L"\u00E8", L"%c", L'\u00E8'), WIDE(L"\u20AC", L"%lc", L'\u20AC'), WIDE(L"A", L"%C", 'A'),
                      WIDE(L"\u00E0", L"%hc", '\xE0'), WIDE(L"\u20AC", L"%C", '\x80'),
                      WIDE(L"(null)", L"%s", static_cast<const wchar_t*>(nullptr)),
                      WIDE(L"(null)", L"%S", static_cast<const char*>(nullptr)),
                      WIDE(L"(n", L"%.2s", static_cast<const wchar_t*>(nullptr)), WIDE(L"ab", L"%.2s", L"abc"),
                      WIDE(L"caf", L"%.3S", "caff\xE8"), WIDE(L"  abc", L"%5s", L"abc"),
                      WIDE(L"abc  |", L"%-5s|", L"abc"), WIDE(L"   \u00E8", L"%4hs", "\xE8"),
                      WIDE(L"    x", L"%5c", L'x'), WIDE(L"00abc", L"%05s", L"abc")));

// Infinity and NaN print as words whose case follows the conversion letter, and the 0 flag pads
// them with spaces (%05f gives "  inf"). In %011.1a the zeros go after 0x, %#.0f keeps the point,
// and after %Lf and %.2lf the following %d still finds 7.
INSTANTIATE_TEST_SUITE_P(
    Floating, WideFormat,
    ::testing::Values(WIDE(L"3.141590", L"%f", 3.14159), WIDE(L"3.14", L"%.2f", 3.14159),
                      WIDE(L"     3.142", L"%10.3f", 3.14159), WIDE(L"3.1       |", L"%-10.1f|", 3.14159),
                      WIDE(L"-000003.14", L"%010.2f", -3.14159), WIDE(L"+2.0", L"%+.1f", 2.0),
                      WIDE(L" 2", L"% .0f", 2.0), WIDE(L"3.", L"%#.0f", 3.0), WIDE(L"1.234568e+04", L"%e", 12345.678),
                      WIDE(L"1.23E+04", L"%.2E", 12345.678), WIDE(L"0.0001", L"%g", 0.0001),
                      WIDE(L"1e-05", L"%g", 0.00001), WIDE(L"1E-10", L"%G", 1e-10),
                      WIDE(L"0x1.0000000000000p+0", L"%a", 1.0), WIDE(L"0x1.8p+1", L"%.1a", 3.0),
                      WIDE(L"0X1.8P+1", L"%.1A", 3.0), WIDE(L"0x0001.8p+1", L"%011.1a", 3.0),
                      WIDE(L"inf", L"%f", HUGE_VAL), WIDE(L"-inf", L"%f", -HUGE_VAL), WIDE(L"INF", L"%F", HUGE_VAL),
                      WIDE(L"  inf", L"%05f", HUGE_VAL), WIDE(L"nan", L"%f", std::numeric_limits<double>::quiet_NaN()),
                      WIDE(L"1.500000 7", L"%Lf %d", 1.5L, 7), WIDE(L"2.50 7", L"%.2lf %d", 2.5, 7)));

// %p prints sixteen zero-padded hex digits. A conversion letter it does not know, such as %y, is
// copied with its flags and takes no argument, so the later %d still reads 3; a % sequence cut off
// by the end of the format is copied as it stands.
INSTANTIATE_TEST_SUITE_P(Others, WideFormat,
                         ::testing::Values(WIDE(L"0000000000001234", L"%p", reinterpret_cast<void*>(0x1234)),
                                           WIDE(L"100%", L"100%%"), WIDE(L"%5", L"%%%d", 5), WIDE(L"%y 3", L"%y %d", 3),
                                           WIDE(L"%-5y 3", L"%-5y %d", 3), WIDE(L"abc%", L"abc%"),
                                           WIDE(L"abc%-", L"abc%-"), WIDE(L"abc%5l", L"abc%5l"), WIDE(L"", L"")));

// In a narrow format %s / %c are narrow and %S / %ls / %lc / %ws / %C wide, written in the
// ANSI code page ('?' for what it cannot hold).
INSTANTIATE_TEST_SUITE_P(Text, NarrowFormat,
                         ::testing::Values(NARROW("abc", "%s", "abc"), NARROW("abc", "%hs", "abc"),
                                           NARROW("x", "%c", 'x'), NARROW("caff\xE8 \x80", "%S", L"caff\u00E8 \u20AC"),
                                           NARROW("\xE0", "%ls", L"\u00E0"), NARROW("\xE0", "%ws", L"\u00E0"),
                                           NARROW("\xE8", "%lc", L'\u00E8'), NARROW("\x80", "%C", L'\u20AC'),
                                           NARROW("a?b", "%S", L"a\u4E2Db"),
                                           NARROW("(null)", "%s", static_cast<const char*>(nullptr)),
                                           NARROW("(null)", "%S", static_cast<const wchar_t*>(nullptr)),
                                           NARROW("  ab", "%4.2S", L"abc"), NARROW("-1 7", "%ld %d", LONG{-1}, 7),
                                           NARROW("1099511627776 5", "%I64d %d", INT64{1} << 40, 5),
                                           NARROW("  1.50", "%6.2f", 1.5), NARROW("%q", "%q")));

TEST(WinFormat, PercentNWritesNothingAndConsumesItsArgument) {
  int written = -7;
  // %n takes its pointer from the argument list, so the %d after it reads 5 and the %s reads "x",
  // but nothing is stored through it: written keeps its -7.
  EXPECT_EQ(formatWideV(L"ab%ncd%d", &written, 5), L"abcd5");
  EXPECT_EQ(written, -7);
  EXPECT_EQ(formatNarrowV("ab%n%s", &written, "x"), "abx");
  EXPECT_EQ(written, -7);
}

TEST(WinFormat, PrecisionBoundsTheCharactersRead) {
  // Neither array ends in a null; the precisions 3 and 2 equal their lengths, so the expected text
  // shows that reading stops at the precision instead of scanning for a terminator.
  const wchar_t unterminated[3] = {L'a', L'b', L'c'};
  const char unterminatedNarrow[2] = {'x', 'y'};
  EXPECT_EQ(formatWideV(L"%.3s|%.2S", unterminated, unterminatedNarrow), L"abc|xy");
}

// Hands the same va_list to formatWide twice; the two halves match only if formatWide leaves args
// where it found them.
std::wstring formatTwice(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring first = duvrak::formatWide(format, args);
  std::wstring second = duvrak::formatWide(format, args);
  va_end(args);
  return first + L"|" + second;
}

TEST(WinFormat, LeavesTheCallersArgumentListUnread) {
  EXPECT_EQ(formatTwice(L"%d %s", 12, L"zona"), L"12 zona|12 zona");
}

// A process that sets a locale with a decimal comma still writes and reads numbers with a point.
TEST(WinFormat, FloatingPointIgnoresTheProcessLocale) {
  // Copied because the text setlocale returns can be overwritten by the next setlocale call.
  const std::string previous = setlocale(LC_NUMERIC, nullptr);
  bool commaLocale = false;
  // A failed setlocale returns null and leaves the locale as it was, so the names are simply tried
  // in turn.
  for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (setlocale(LC_NUMERIC, name) != nullptr) {
      commaLocale = true;
      break;
    }
  }
  // The skip returns from the test body; nothing has been changed then, since every setlocale
  // attempt failed.
  if (!commaLocale) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::wstring wide = formatWideV(L"%.2f %g", 1.5, 0.25);
  const std::string narrow = formatNarrowV("%.1e", 1.5);
  // Reading is checked under the comma locale too: the expected 2.75 needs the point taken as the
  // decimal separator.
  const double read = _wtof(L"2.75");
  // Restored before any expectation, so the rest of the run gets the original numeric locale back
  // whatever the results.
  setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(wide, L"1.50 0.25");
  EXPECT_EQ(narrow, "1.5e+00");
  EXPECT_EQ(read, 2.75);
}

// A null format gives empty text rather than an error.
TEST(WinFormat, NullFormatGivesEmptyText) {
  EXPECT_EQ(formatWideV(nullptr), L"");
  EXPECT_EQ(formatNarrowV(nullptr), "");
}

TEST(WinFormat, HugeWidthFromDamagedFormatIsBounded) {
  // A width of INT_MAX; the test only bounds the length below two million characters and needs the
  // value itself still written last.
  const std::wstring text = formatWideV(L"%2147483647d", 1);
  EXPECT_LT(text.size(), 2'000'000u);
  EXPECT_EQ(text.back(), L'1');
}

}  // namespace
