/*
 * Tests the UTF-8 helpers: conversion between UTF-8 and wide strings in both directions, and
 * validation of UTF-8 bytes. Round-trip cases include an empty string, ASCII, two-byte, three-byte
 * and four-byte sequences. Malformed input must fail validation, and fromUtf8 replaces it with
 * U+FFFD rather than rejecting it.
 */
#include "duvrak/Utf.h"

#include <gtest/gtest.h>

#include "CasePrinter.h"

namespace {

using duvrak::test::PrintTo;

struct UtfCase {
  const char* utf8;
  const wchar_t* wide;
};

class UtfRoundTrip : public ::testing::TestWithParam<UtfCase> {};

TEST_P(UtfRoundTrip, ConvertsBothWays) {
  const UtfCase& c = GetParam();
  EXPECT_EQ(duvrak::fromUtf8(c.utf8), c.wide);
  EXPECT_EQ(duvrak::toUtf8(c.wide), c.utf8);
  // Every text that converts cleanly both ways must also pass validation.
  EXPECT_TRUE(duvrak::isValidUtf8(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(Texts, UtfRoundTrip,
                         ::testing::Values(UtfCase{"", L""}, UtfCase{"Zona", L"Zona"},
                                           UtfCase{"perch\xC3\xA8 \xC3\xA0", L"perch\u00E8 \u00E0"},
                                           UtfCase{"\xE2\x82\xAC", L"\u20AC"},
                                           UtfCase{"\xF0\x9F\x97\xBA", L"\U0001F5FA"}));

TEST(Utf, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_FALSE(duvrak::isValidUtf8("caf\xE9"));
  // The single bad byte becomes one replacement character, and the text on either side is kept.
  EXPECT_EQ(duvrak::fromUtf8("caf\xE9!"), L"caf\uFFFD!");
  EXPECT_FALSE(duvrak::isValidUtf8("\xC0\xAF"));             // overlong "/"
  EXPECT_FALSE(duvrak::isValidUtf8("\xED\xA0\x80"));         // surrogate
  // A sequence cut short after two bytes gives one replacement character per byte, not one for the
  // whole sequence.
  EXPECT_EQ(duvrak::fromUtf8("\xE2\x82"), L"\uFFFD\uFFFD");  // cut short
}

}  // namespace
