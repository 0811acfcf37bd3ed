/*
 * Tests text conversion between Windows-1252 and wide strings, first through the fromAnsi, toAnsi
 * and decodeTextFile helpers, then through MultiByteToWideChar and WideCharToMultiByte, and
 * finally through the locale queries. CP_ACP, CP_THREAD_ACP, CP_OEMCP and 1252 all convert as
 * Windows-1252, and UTF-8 is the other code page the calls accept. Each refused call is checked
 * both for its zero result and for the error GetLastError reports, with the error cleared first so
 * that a stale value cannot pass the check. The locale part expects one fixed user and thread
 * locale and reads its settings through GetLocaleInfo in wide and narrow form.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasePrinter.h"
#include "duvrak/CodePage.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::decodeTextFile;
using duvrak::fromAnsi;
using duvrak::toAnsi;

struct AnsiCase {
  const char* ansi;
  const wchar_t* wide;
};

class AnsiRoundTrip : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiRoundTrip, ConvertsBothWaysWithoutLoss) {
  // lossy starts true, so the test only passes if toAnsi actively clears it for a text that fits
  // the code page.
  bool lossy = true;
  EXPECT_EQ(fromAnsi(GetParam().ansi), GetParam().wide);
  EXPECT_EQ(toAnsi(GetParam().wide, &lossy), GetParam().ansi);
  EXPECT_FALSE(lossy);
}

INSTANTIATE_TEST_SUITE_P(Windows1252, AnsiRoundTrip,
                         ::testing::Values(AnsiCase{"", L""}, AnsiCase{"Zona A1", L"Zona A1"},
                                           AnsiCase{"perch\xE8 citt\xE0 \xC8", L"perch\u00E8 citt\u00E0 \u00C8"},
                                           AnsiCase{"\x80", L"\u20AC"},
                                           AnsiCase{"\x8A\x9A\x9F\x8C", L"\u0160\u0161\u0178\u0152"},
                                           AnsiCase{"\x93x\x94", L"\u201Cx\u201D"},
                                           // the five bytes Windows-1252 leaves undefined are the C1 controls
                                           AnsiCase{"\x81\x8D\x8F\x90\x9D", L"\u0081\u008D\u008F\u0090\u009D"},
                                           AnsiCase{"\xFF", L"\u00FF"}));

TEST(AnsiCodePage, EveryByteRoundTrips) {
  // All 256 byte values survive fromAnsi followed by toAnsi, which holds because the five
  // undefined bytes map to C1 controls and back.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(byte)), byte) << "byte " << b;
  }
}

TEST(AnsiCodePage, CharactersOutsideBecomeQuestionMarks) {
  bool lossy = false;
  // Each character outside the code page becomes one '?', and lossy reports that something was
  // lost.
  EXPECT_EQ(toAnsi(L"a\u4E2Db\U0001F5FA", &lossy), "a?b?");
  EXPECT_TRUE(lossy);
  // C1 controls other than the five undefined bytes are not in the code page.
  EXPECT_EQ(toAnsi(L"\u0080\u009F", &lossy), "??");
  EXPECT_TRUE(lossy);
}

struct TextFileCase {
  const char* what;
  std::string bytes;
  std::wstring text;
};

class TextFileDecoding : public ::testing::TestWithParam<TextFileCase> {};

// The cases expect a byte order mark to pick UTF-8, UTF-16LE or UTF-16BE and be dropped from the
// text; unmarked bytes that are valid UTF-8 are read as UTF-8, and otherwise as Windows-1252; a
// UTF-16 text cut short gives U+FFFD for the lone high surrogate and another for the odd last
// byte.
TEST_P(TextFileDecoding, ReadsTheFilesEncoding) { EXPECT_EQ(decodeTextFile(GetParam().bytes), GetParam().text); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileDecoding,
    ::testing::Values(TextFileCase{"empty", "", L""},
                      TextFileCase{"utf-8", "[Zone]\ncitt\xC3\xA0=\xE2\x82\xAC", L"[Zone]\ncitt\u00E0=\u20AC"},
                      TextFileCase{"utf-8 with mark", "\xEF\xBB\xBFperch\xC3\xA8", L"perch\u00E8"},
                      TextFileCase{"windows-1252", "citt\xE0=\x80", L"citt\u00E0=\u20AC"},
                      TextFileCase{"utf-16le with mark", std::string("\xFF\xFE" "a\0\xE8\0\xAC\x20", 8),
                                   L"a\u00E8\u20AC"},
                      TextFileCase{"utf-16be with mark and pair", std::string("\xFE\xFF\xD8\x3D\xDD\xFA", 6),
                                   L"\U0001F5FA"},
                      TextFileCase{"utf-16le cut short", std::string("\xFF\xFE" "a\0\x00\xD8" "b", 7),
                                   L"a\uFFFD\uFFFD"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
// clang-format on

// -------------------------------------------------------------------------------------------
// MultiByteToWideChar / WideCharToMultiByte

class AnsiCodePageNumbers : public ::testing::TestWithParam<UINT> {};

TEST_P(AnsiCodePageNumbers, AllMeanWindows1252) {
  wchar_t wide[8] = {};
  // A length of -1 makes the count include the terminating NUL, so two characters give 3.
  EXPECT_EQ(MultiByteToWideChar(GetParam(), 0, "\xE8\x80", -1, wide, 8), 3);
  EXPECT_STREQ(wide, L"\u00E8\u20AC");
  char narrow[8] = {};
  BOOL usedDefault = TRUE;
  // usedDefault starts TRUE, so the call must clear it when every character maps.
  EXPECT_EQ(WideCharToMultiByte(GetParam(), 0, L"\u00E8\u20AC", -1, narrow, 8, nullptr, &usedDefault), 3);
  EXPECT_STREQ(narrow, "\xE8\x80");
  EXPECT_FALSE(usedDefault);
}

INSTANTIATE_TEST_SUITE_P(CodePages, AnsiCodePageNumbers,
                         ::testing::Values(UINT{CP_ACP}, UINT{CP_THREAD_ACP}, UINT{CP_OEMCP}, UINT{1252}));

TEST(MultiByteToWideChar, DecodesUtf8) {
  wchar_t wide[8] = {};
  // The 10 input bytes give "perch" (5), one character from two bytes, one from three, and the
  // NUL: 8 in all.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "perch\xC3\xA8\xE2\x82\xAC", -1, wide, 8), 8);
  EXPECT_STREQ(wide, L"perch\u00E8\u20AC");
}

TEST(MultiByteToWideChar, SizeQueriesCountTheNulOnlyForMinusOne) {
  // "caffè" is 6 bytes in UTF-8 but 5 characters; -1 adds the NUL for 6, while an explicit length
  // of 6 covers no NUL and gives 5; in the ANSI code page the è is one byte, so 5 bytes give 5.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "caff\xC3\xA8", -1, nullptr, 0), 6);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "caff\xC3\xA8", 6, nullptr, 0), 5);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caff\xE8", 5, nullptr, 0), 5);

  wchar_t wide[8];
  std::fill(std::begin(wide), std::end(wide), L'#');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, wide, 8), 3);
  EXPECT_EQ(std::wstring(wide, 4), L"abc#");  // an explicit length writes no NUL
}

TEST(MultiByteToWideChar, TooSmallABufferFails) {
  wchar_t wide[3];
  SetLastError(0);
  // With -1, "abc" needs 4 units including the NUL, one more than the 3 given.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
}

TEST(MultiByteToWideChar, InvalidUtf8IsReplacedOrRefused) {
  wchar_t wide[8] = {};
  // 0xE8 starts a three-byte sequence that 'z' breaks, so it becomes one U+FFFD: a, U+FFFD, z and
  // the NUL make 4.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xE8z", -1, wide, 8), 4);
  EXPECT_STREQ(wide, L"a\uFFFDz");
  SetLastError(0);
  // MB_ERR_INVALID_CHARS turns the same invalid sequence into a failure instead of a replacement.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xE8z", -1, wide, 8), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_UNICODE_TRANSLATION});
}

struct BadCall {
  const char* what;
  UINT codePage;
  DWORD flags;
  const char* input;
  int inputLength;
  bool withBuffer;
  int outputSize;
  DWORD error;
};

// gtest uses this to name a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.what; }

class MultiByteToWideCharRefuses : public ::testing::TestWithParam<BadCall> {};

TEST_P(MultiByteToWideCharRefuses, WithTheWindowsError) {
  const BadCall& c = GetParam();
  wchar_t wide[8];
  SetLastError(0);
  // withBuffer false passes a null buffer with a nonzero size, which is how the "no buffer for a
  // size" case is built.
  EXPECT_EQ(MultiByteToWideChar(c.codePage, c.flags, c.input, c.inputLength, c.withBuffer ? wide : nullptr,
                                c.outputSize),
            0);
  EXPECT_EQ(GetLastError(), c.error);
}

// Each case breaks exactly one rule: a null input, an input length of 0 or below -1, a negative
// output size, a nonzero size with no buffer, a code page the layer does not accept, a composition
// flag with UTF-8, or an unknown flag bit.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, MultiByteToWideCharRefuses,
    ::testing::Values(BadCall{"null input", CP_ACP, 0, nullptr, -1, true, 8, ERROR_INVALID_PARAMETER},
                      BadCall{"empty input", CP_ACP, 0, "abc", 0, true, 8, ERROR_INVALID_PARAMETER},
                      BadCall{"length below -1", CP_ACP, 0, "abc", -2, true, 8, ERROR_INVALID_PARAMETER},
                      BadCall{"negative output size", CP_ACP, 0, "abc", -1, true, -1, ERROR_INVALID_PARAMETER},
                      BadCall{"no buffer for a size", CP_ACP, 0, "abc", -1, false, 8, ERROR_INVALID_PARAMETER},
                      BadCall{"unknown code page", 437, 0, "abc", -1, true, 8, ERROR_INVALID_PARAMETER},
                      BadCall{"utf-8 takes no composition flags", CP_UTF8, MB_PRECOMPOSED, "abc", -1, true, 8,
                              ERROR_INVALID_FLAGS},
                      BadCall{"unknown flag", CP_ACP, 0x1000, "abc", -1, true, 8, ERROR_INVALID_FLAGS}));

TEST(WideCharToMultiByte, UnmappableCharactersTakeTheDefaultCharacter) {
  char narrow[8] = {};
  BOOL usedDefault = FALSE;
  // The character not in the code page becomes the default '?', and 4 counts a, ?, è and the NUL.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a\u4E2D\u00E8", -1, narrow, 8, nullptr, &usedDefault), 4);
  EXPECT_STREQ(narrow, "a?\xE8");
  EXPECT_TRUE(usedDefault);

  // An explicit length of 2 writes no NUL, so only two bytes are compared, and the "#" passed in
  // replaces the default character.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, L"\u4E2D!", 2, narrow, 8, "#", &usedDefault), 2);
  EXPECT_EQ(std::string(narrow, 2), "#!");
  EXPECT_TRUE(usedDefault);
}

TEST(WideCharToMultiByte, EncodesUtf8AndAnswersSizeQueries) {
  // In UTF-8 è takes 2 bytes and € takes 3, so 5, plus one for the NUL with -1; in the ANSI code
  // page each takes one byte, so 2 plus the NUL is 3.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E8\u20AC", -1, nullptr, 0, nullptr, nullptr), 6);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E8\u20AC", 2, nullptr, 0, nullptr, nullptr), 5);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u00E8\u20AC", -1, nullptr, 0, nullptr, nullptr), 3);
  char narrow[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00E8\u20AC", -1, narrow, 8, nullptr, nullptr), 6);
  EXPECT_STREQ(narrow, "\xC3\xA8\xE2\x82\xAC");
}

TEST(WideCharToMultiByte, RefusesWhatWindowsRefuses) {
  char narrow[4];
  BOOL usedDefault = FALSE;
  struct Case {
    UINT codePage;
    DWORD flags;
    const wchar_t* input;
    int outputSize;
    const char* defaultChar;
    BOOL* usedDefaultChar;
    DWORD error;
  };
  // In order: "abcd" needs 5 bytes with its NUL, and two è in UTF-8 need 5 too; UTF-8 refuses both
  // a default character and a usedDefault pointer; WC_NO_BEST_FIT_CHARS is refused with UTF-8 and
  // WC_ERR_INVALID_CHARS with the ANSI code page; a lone surrogate under WC_ERR_INVALID_CHARS
  // cannot be translated; an unsupported code page, a null input and a negative output size are
  // parameter errors.
  const Case cases[] = {
      {CP_ACP, 0, L"abcd", 4, nullptr, nullptr, ERROR_INSUFFICIENT_BUFFER},
      {CP_UTF8, 0, L"\u00E8\u00E8", 4, nullptr, nullptr, ERROR_INSUFFICIENT_BUFFER},
      {CP_UTF8, 0, L"abc", 4, nullptr, &usedDefault, ERROR_INVALID_PARAMETER},
      {CP_UTF8, 0, L"abc", 4, "?", nullptr, ERROR_INVALID_PARAMETER},
      {CP_UTF8, WC_NO_BEST_FIT_CHARS, L"abc", 4, nullptr, nullptr, ERROR_INVALID_FLAGS},
      {CP_ACP, WC_ERR_INVALID_CHARS, L"abc", 4, nullptr, nullptr, ERROR_INVALID_FLAGS},
      {CP_UTF8, WC_ERR_INVALID_CHARS, L"a\xD800", 4, nullptr, nullptr, ERROR_NO_UNICODE_TRANSLATION},
      {850, 0, L"abc", 4, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {CP_ACP, 0, nullptr, 4, nullptr, nullptr, ERROR_INVALID_PARAMETER},
      {CP_ACP, 0, L"abc", -1, nullptr, nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    // Every case passes -1 as the input length, so the sizes above include the NUL.
    EXPECT_EQ(WideCharToMultiByte(c.codePage, c.flags, c.input, -1, narrow, c.outputSize, c.defaultChar,
                                  c.usedDefaultChar),
              0);
    EXPECT_EQ(GetLastError(), c.error) << "code page " << c.codePage << ", flags " << c.flags;
  }
}

TEST(WideCharToMultiByte, InvalidCharactersBecomeReplacementsInUtf8) {
  char narrow[8] = {};
  // Without WC_ERR_INVALID_CHARS the lone surrogate becomes U+FFFD, 3 bytes in UTF-8, so a, the
  // three bytes and the NUL make 5.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a\xD800", -1, narrow, 8, nullptr, nullptr), 5);
  EXPECT_STREQ(narrow, "a\xEF\xBF\xBD");
}

// -------------------------------------------------------------------------------------------
// Locale

TEST(Locale, IsItalianWithTheAnsiCodePage1252) {
  EXPECT_EQ(GetACP(), 1252u);
  // The user default and the thread locale must both report the same fixed LCID, which the locale
  // cases below rely on.
  EXPECT_EQ(GetUserDefaultLCID(), LCID{0x0410});
  EXPECT_EQ(GetThreadLocale(), LCID{0x0410});
  EXPECT_TRUE(IsValidCodePage(1252));
  EXPECT_TRUE(IsValidCodePage(CP_UTF8));
  // IsValidCodePage agrees with the conversions, which also refuse code page 437.
  EXPECT_FALSE(IsValidCodePage(437));
}

struct LocaleCase {
  LCID locale;
  LCTYPE type;
  const wchar_t* text;
};

class LocaleInfo : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleInfo, GivesTheTextAndItsSize) {
  const LocaleCase& c = GetParam();
  // needed counts the terminating NUL, because a size query with no buffer answers the text's
  // length plus one.
  const int needed = static_cast<int>(wcslen(c.text)) + 1;
  EXPECT_EQ(GetLocaleInfoW(c.locale, c.type, nullptr, 0), needed);
  // Filling the buffer with '#' shows that the call writes the terminator itself.
  std::vector<wchar_t> buffer(needed, L'#');
  EXPECT_EQ(GetLocaleInfoW(c.locale, c.type, buffer.data(), needed), needed);
  EXPECT_STREQ(buffer.data(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, LocaleInfo,
                         ::testing::Values(LocaleCase{LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","},
                                           LocaleCase{LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, L"."},
                                           LocaleCase{0x0410, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, L","},
                                           LocaleCase{LOCALE_SYSTEM_DEFAULT, LOCALE_SLIST, L";"},
                                           LocaleCase{LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, L"\u20AC"},
                                           LocaleCase{LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, L"1252"},
                                           LocaleCase{LOCALE_INVARIANT, LOCALE_SDECIMAL, L"."}));

TEST(LocaleInfo, RefusesWithTheWindowsErrors) {
  wchar_t one[1];
  SetLastError(0);
  // "," needs 2 units with its NUL, one more than the single unit given.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, one, 1), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  // An LCTYPE the layer does not know is refused with ERROR_INVALID_FLAGS rather than as a bad
  // parameter.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, one, 1), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_FLAGS});
  // An LCID other than the configured one is refused as a parameter, and so is a null buffer with
  // a nonzero size.
  EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SDECIMAL, one, 1), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 4), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(LocaleInfo, NarrowFormIsInTheAnsiCodePage) {
  char currency[4] = {};
  // The euro sign is the single ANSI byte 0x80, as in the table above, so 2 counts it and the NUL.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, currency, 4), 2);
  EXPECT_STREQ(currency, "\x80");
  // The generic name is the wide function, and TEXT() is wide with windows.h alone.
  wchar_t decimal[2] = {};
  EXPECT_EQ(GetLocaleInfo(GetThreadLocale(), LOCALE_SDECIMAL, decimal, 2), 2);
  EXPECT_STREQ(decimal, TEXT(","));
}

}  // namespace
