/*
 * Checks how FormatMessageW and FormatMessageA behave in the platform layer. It covers string
 * messages with inserts passed as a va_list or as a DWORD_PTR array, escape sequences, the
 * line-width flags, the Italian system texts, and buffer sizing. Two helpers format into a fixed
 * 512-character buffer. They turn a failure into "<failed N>" text built from GetLastError, so
 * parameterised cases can expect an error as a plain string. The tests share no state.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

// FormatMessageW over a format string, the inserts given as a va_list.
std::wstring formatList(DWORD flags, const wchar_t* format, ...) {
  // The va_list starts after the format so it covers the variadic inserts. FormatMessageW reads
  // them through &args, and va_end closes the list only after the call.
  va_list args;
  va_start(args, format);
  wchar_t buffer[512];
  // With FORMAT_MESSAGE_FROM_STRING the source is the format itself, so the message and language
  // ids are 0. The size 512 counts characters, not bytes.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | flags, format, 0, 0, buffer, 512, &args);
  va_end(args);
  // A length of 0 means failure, so the error number goes into the text. A case that expects
  // ERROR_INVALID_PARAMETER therefore compares against "<failed 87>".
  return length ? std::wstring(buffer, length) : L"<failed " + std::to_wstring(GetLastError()) + L">";
}

// With FORMAT_MESSAGE_ARGUMENT_ARRAY the last argument is read as an array of DWORD_PTR, not as a
// va_list. The cast only satisfies the signature. %1 takes inserts[0], %2 takes inserts[1], and so
// on.
std::wstring formatArray(DWORD flags, const wchar_t* format, const DWORD_PTR* inserts) {
  wchar_t buffer[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY | flags, format, 0, 0,
                                      buffer, 512, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts)));
  return length ? std::wstring(buffer, length) : L"<failed " + std::to_wstring(GetLastError()) + L">";
}

TEST(FormatMessageInserts, StringInsertsInAnyOrder) {
  EXPECT_EQ(formatList(0, L"%2 prima di %1, poi %2", L"uno", L"due"), L"due prima di uno, poi due");
  // !-6s! left-justifies in six columns, so "b" gets five trailing blanks. !S! takes a narrow
  // string, and the test expects its byte to come out as the wide character shown.
  EXPECT_EQ(formatList(0, L"[%1!s!] [%2!-6s!] [%3!S!]", L"a", L"b", "c\xE8"), L"[a] [b     ] [c\u00e8]");
}

// Each typed format is applied to its argument. %3!05.1f! turns 3.14159 into "003.1" (width 5,
// zero-padded, one decimal). %4!c! takes an int that holds a wide character, and %5!lX! prints
// 0xBEEF in upper-case hex.
TEST(FormatMessageInserts, TypedInsertsPullArgumentsInNumberOrder) {
  // %2 is a 64-bit number and %1 a string: the va_list is read as %1 then %2 whatever the text order.
  EXPECT_EQ(formatList(0, L"%2!I64d! / %1 / %3!05.1f! / %4!c! / %5!lX!", L"testo", 1234567890123LL, 3.14159,
                       static_cast<int>(L'\u00e8'), 0xBEEFu),
            L"1234567890123 / testo / 003.1 / \u00e8 / BEEF");
  // A number the message skips is still read (as pointer-sized), so later ones line up.
  EXPECT_EQ(formatList(0, L"%3!d!", L"saltato", L"saltato", 7), L"7");
}

TEST(FormatMessageInserts, ArgumentArray) {
  // The -5 is stored as an unsigned DWORD_PTR, and !d! reads it back as signed. %1 appears twice
  // and reads the same slot both times.
  const DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(L"Zona"), 42, static_cast<DWORD_PTR>(-5)};
  EXPECT_EQ(formatArray(0, L"%1: %2!u! (%3!d!) %1", inserts), L"Zona: 42 (-5) Zona");
}

struct EscapeCase {
  const wchar_t* format;
  const wchar_t* result;
};

class FormatMessageEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(FormatMessageEscapes, Apply) { EXPECT_EQ(formatList(0, GetParam().format, L"X"), GetParam().result); }

// %% and %. give a literal '%' and '.'. %n gives CRLF, %r gives CR, %t gives a tab and %b gives a
// blank. %0 ends the output, so the rest is dropped, and %! gives '!'. A CR or LF written in the
// text is kept when the width is 0. A missing closing '!' or an unsupported spec such as * or n
// fails with 87.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMessageEscapes,
                         ::testing::Values(EscapeCase{L"100%% fatto%.", L"100% fatto."}, EscapeCase{L"a%nb", L"a\r\nb"},
                                           EscapeCase{L"a%rb%tc%bd", L"a\rb\tc d"},
                                           EscapeCase{L"fine%0 ignorato %1", L"fine"}, EscapeCase{L"%!%1%!", L"!X!"},
                                           EscapeCase{L"%1%1", L"XX"},
                                           EscapeCase{L"riga\r\nseguente\n", L"riga\r\nseguente\n"},
                                           EscapeCase{L"%1!", L"<failed 87>"}, EscapeCase{L"%1!*d!", L"<failed 87>"},
                                           EscapeCase{L"%1!n!", L"<failed 87>"}));

// Inserts are copied literally while %n still expands. "%1 e %2!d!" is 10 characters, plus 2 for
// CRLF, which gives 12.
TEST(FormatMessageInserts, IgnoreInsertsKeepsThemAsWritten) {
  wchar_t buffer[64];
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, L"%1 e %2!d!%n", 0, 0, buffer,
                           64, nullptr),
            12u);
  EXPECT_STREQ(buffer, L"%1 e %2!d!\r\n");
  // Without FORMAT_MESSAGE_IGNORE_INSERTS and with no arguments, any insert fails with
  // ERROR_INVALID_PARAMETER.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, L"manca %1", 0, 0, buffer, 64, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

struct WidthCase {
  DWORD width;
  const wchar_t* format;
  const wchar_t* result;
};

class FormatMessageWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FormatMessageWidth, JoinsOrWrapsLines) {
  EXPECT_EQ(formatList(GetParam().width, GetParam().format, L"inserito"), GetParam().result);
}

// A width of 0xFF turns every CR, LF or CRLF in the text into a blank and drops the trailing
// break; only %n forces a break. A width of 0 keeps the breaks as written. Width 10 wraps at
// blanks: "uno due" is 7, and adding " tre" would make 11. Width 5 splits a longer word into
// "lungh", "issim", "a".
INSTANTIATE_TEST_SUITE_P(
    Widths, FormatMessageWidth,
    ::testing::Values(WidthCase{0xFF, L"prima riga\r\nseconda riga\r\n", L"prima riga seconda riga"},
                      WidthCase{0xFF, L"a\nb\rc", L"a b c"}, WidthCase{0xFF, L"forzata%nqui\r\n", L"forzata\r\nqui"},
                      WidthCase{0, L"prima\r\nseconda\r\n", L"prima\r\nseconda\r\n"},
                      WidthCase{10, L"uno due tre quattro\r\ncinque", L"uno due\r\ntre\r\nquattro\r\ncinque"},
                      WidthCase{5, L"lunghissima", L"lungh\r\nissim\r\na"}));

TEST(FormatMessageSystem, ItalianTextsEndWithALineBreak) {
  wchar_t buffer[256];
  // System texts end with CRLF. The returned length counts characters without the terminating
  // null, so it equals wcslen.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buffer, 256, nullptr);
  EXPECT_STREQ(buffer, L"Impossibile trovare il file specificato.\r\n");
  EXPECT_EQ(length, wcslen(buffer));

  // With FORMAT_MESSAGE_MAX_WIDTH_MASK the trailing CRLF of a system text is removed.
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                           ERROR_RESOURCE_TYPE_NOT_FOUND, 0, buffer, 256, nullptr),
            0u);
  EXPECT_STREQ(buffer, L"Tipo di risorsa non trovato nel file.");

  // An HRESULT of the Win32 facility has the text of its error number.
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                           static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)), 0, buffer, 256, nullptr),
            0u);
  EXPECT_STREQ(buffer, L"Accesso negato.");
}

// Every listed number must give some text before its final CRLF. Checking length > 2 first keeps
// buffer + length - 2 inside the text.
TEST(FormatMessageSystem, EveryNumberTheSystemUsesHasAText) {
  for (const DWORD id :
       {0,   1,   2,   3,   5,   6,   8,   13,   14,   15,   18,   32,   80,   87,   112,  122,  123, 126,
        127, 145, 183, 193, 206, 234, 259, 1009, 1114, 1223, 1400, 1413, 1421, 1812, 1813, 1814, 1815}) {
    wchar_t buffer[256];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, id, 0, buffer, 256, nullptr);
    ASSERT_GT(length, 2u) << id;
    EXPECT_EQ(std::wstring(buffer + length - 2), L"\r\n") << id;
  }
}

// The buffer is pre-filled, so the last check proves a failed lookup writes nothing.
TEST(FormatMessageSystem, UnknownNumberFails) {
  wchar_t buffer[16] = L"intatto";
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 987654, 0, buffer, 16, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  EXPECT_STREQ(buffer, L"intatto");
}

TEST(FormatMessageBuffer, TooSmallFailsAndAllocatedBufferHoldsAnyLength) {
  wchar_t small[5] = L"abc";
  // "cinque" needs 7 characters with its null, more than the 5 given, so the call fails and leaves
  // "abc" untouched. "sei" needs exactly 4, so it fits.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, L"cinque", 0, 0, small, 5, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_STREQ(small, L"abc");
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, L"sei", 0, 0, small, 4, nullptr), 3u);  // exactly fits

  const std::wstring longText(3000, L'z');
  LPWSTR allocated = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is the address of a pointer that receives a
  // LocalAlloc'd buffer of any size. LocalFree returns NULL on success.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, longText.c_str(), 0, 0,
                           reinterpret_cast<LPWSTR>(&allocated), 0, nullptr),
            3000u);
  ASSERT_NE(allocated, nullptr);
  EXPECT_EQ(std::wstring(allocated), longText);
  EXPECT_EQ(LocalFree(allocated), nullptr);
}

TEST(FormatMessageAnsi, NarrowInsertsAndAnsiResult) {
  char buffer[64];
  const DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>("citt\xE0"), reinterpret_cast<DWORD_PTR>(L"\u20ac")};
  // The narrow %1 and the wide %2!S! both end up in the narrow result, one byte per character.
  // That gives 14: "citt" plus one byte is 5, " costa 5" is 8, and the converted insert is 1.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, "%1 costa 5%2!S!", 0, 0, buffer,
                           64, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts))),
            14u);
  EXPECT_STREQ(buffer, "citt\xE0 costa 5\x80");
}

}  // namespace
