/*
 * Tests acdbRToS, which writes a double as text in scientific (unit 1) or decimal (unit 2) mode
 * with a given number of digits, and acdbDisToF, which reads such text back in either form. A
 * fixture replaces the provider of the drawing's linear unit settings, so that a unit or precision
 * of -1 takes the drawing's values, and it restores the default after each test. Refused inputs
 * must leave the output buffer or value unwritten. Round-trip cases write a value, parse it back
 * and allow half a step of the last written digit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "CasePrinter.h"
#include "acdbutil.h"
#include "duvrak/UnitSettings.h"
#include "duvrak/Utf.h"

namespace {

using duvrak::test::PrintTo;

// Installs the given drawing settings for one test and restores a new drawing's afterwards.
class RealTextFixture : public ::testing::Test {
 protected:
  // Static because the capture-less lambda installed at 134 must read it. It holds only the
  // settings of the running test.
  static inline duvrak::LinearUnitSettings drawing{};

  void useDrawing(int units, int precision) {
    drawing = {units, precision};
    // The provider is consulted whenever -1 stands for the unit or the precision.
    duvrak::setLinearUnitProvider([] { return drawing; });
  }
  void TearDown() override { duvrak::setLinearUnitProvider(nullptr); }
};

std::wstring realToText(double value, int unit, int precision) {
  std::array<ACHAR, 400> buffer{};
  buffer.fill(L'#');
  // A refusal becomes "<error>", so a failed expectation shows that the call refused rather than
  // printing the '#' fill.
  if (acdbRToS(value, unit, precision, buffer.data()) != RTNORM) return L"<error>";
  return buffer.data();
}

struct FormatCase {
  double value;
  int unit;
  int precision;
  const ACHAR* text;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.value << " unit " << c.unit << " precision " << c.precision << " -> " << duvrak::toUtf8(c.text);
}

class RealTextFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RealTextFormats, WriteTheValueInTheUnitMode) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(realToText(c.value, c.unit, c.precision), c.text);
}

// 123456 with precision 0 gives "1E+05", whose mantissa has no point. -0.00001 in decimal with 4
// digits rounds to zero and loses its sign, as -0.0 does in scientific mode. 2/3 with 3 digits
// rounds up to 0.667.
INSTANTIATE_TEST_SUITE_P(RealText, RealTextFormats,
                         ::testing::Values(FormatCase{15.0, 1, 4, L"1.5000E+01"},
                                           FormatCase{-15.0, 1, 4, L"-1.5000E+01"},
                                           FormatCase{0.00125, 1, 2, L"1.25E-03"}, FormatCase{0.0, 1, 4, L"0.0000E+00"},
                                           FormatCase{123456.0, 1, 0, L"1E+05"}, FormatCase{1e300, 1, 3, L"1.000E+300"},
                                           FormatCase{15.0, 2, 4, L"15.0000"}, FormatCase{-2.5, 2, 2, L"-2.50"},
                                           FormatCase{3.14159, 2, 0, L"3"}, FormatCase{0.125, 2, 8, L"0.12500000"},
                                           FormatCase{1234567.891, 2, 2, L"1234567.89"},
                                           FormatCase{-0.00001, 2, 4, L"0.0000"}, FormatCase{-0.0, 1, 2, L"0.00E+00"},
                                           FormatCase{2.0 / 3.0, 2, 3, L"0.667"}));

// Unit and precision take the drawing's values independently. With useDrawing(1, 2), unit -1 means
// scientific and precision -1 means 2 digits.
TEST_F(RealTextFixture, MinusOneTakesTheDrawingUnitsAndPrecision) {
  EXPECT_EQ(realToText(15.0, -1, -1), L"15.0000");  // a new drawing: decimal, 4 digits
  useDrawing(1, 2);
  EXPECT_EQ(realToText(15.0, -1, -1), L"1.50E+01");
  EXPECT_EQ(realToText(15.0, 2, -1), L"15.00");
  EXPECT_EQ(realToText(15.0, -1, 3), L"1.500E+01");
}

TEST_F(RealTextFixture, RefusalsLeaveTheBufferUntouched) {
  // With unit 4 in the drawing, a unit of -1 resolves to a mode these functions refuse. The list
  // also refuses units 3 and 0, precisions 9 and -2 (8 is accepted elsewhere), NaN and infinity.
  useDrawing(4, 4);  // architectural units are not written here
  const struct {
    double value;
    int unit;
    int precision;
  } refused[] = {{1.0, 3, 4},
                 {1.0, 0, 4},
                 {1.0, -1, 4},
                 {1.0, 2, 9},
                 {1.0, 2, -2},
                 {std::numeric_limits<double>::quiet_NaN(), 2, 4},
                 {std::numeric_limits<double>::infinity(), 1, 4}};
  for (const auto& c : refused) {
    std::array<ACHAR, 32> buffer{};
    buffer.fill(L'#');
    EXPECT_EQ(acdbRToS(c.value, c.unit, c.precision, buffer.data()), RTERROR) << c.unit << " " << c.precision;
    // The first character still being '#' shows that nothing was written, not even a terminator.
    EXPECT_EQ(buffer[0], L'#');
  }
  EXPECT_EQ(acdbRToS(1.0, 2, 4, nullptr), RTERROR);
}

struct ParseCase {
  const ACHAR* text;
  int unit;
  double value;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << duvrak::toUtf8(c.text) << "\" unit " << c.unit; }

class RealTextParses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RealTextParses, ReadTheNumberInEitherForm) {
  const ParseCase& c = GetParam();
  // Preset value; the ASSERT stops the check of the value when parsing fails.
  double value = -999.0;
  ASSERT_EQ(acdbDisToF(c.text, c.unit, &value), RTNORM);
  EXPECT_DOUBLE_EQ(value, c.value);
}

// Either form is read whatever the unit: "1.5E+01" with unit 2 gives 15. Blanks around the number,
// a bare ".5" or "5." and an explicit '+' are all accepted. "0" with unit -1 uses the default
// decimal drawing.
INSTANTIATE_TEST_SUITE_P(RealText, RealTextParses,
                         ::testing::Values(ParseCase{L"1.5000E+01", 1, 15.0}, ParseCase{L"1.5e1", 1, 15.0},
                                           ParseCase{L"-2.5E-03", 1, -0.0025}, ParseCase{L"12", 1, 12.0},
                                           ParseCase{L"3.25", 1, 3.25}, ParseCase{L"15.0000", 2, 15.0},
                                           ParseCase{L"-7", 2, -7.0}, ParseCase{L"+7", 2, 7.0},
                                           ParseCase{L".5", 2, 0.5}, ParseCase{L"5.", 2, 5.0},
                                           ParseCase{L"1.5E+01", 2, 15.0}, ParseCase{L"  42.5\t", 2, 42.5},
                                           ParseCase{L"0", -1, 0.0}));

class RealTextRefusals : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RealTextRefusals, LeaveTheOutputUntouched) {
  const ParseCase& c = GetParam();
  double value = -999.0;
  EXPECT_EQ(acdbDisToF(c.text, c.unit, &value), RTERROR);
  EXPECT_EQ(value, -999.0);
}

// Refused: empty or blank text, trailing letters, a comma as the decimal mark, a repeated point or
// sign, an exponent without digits, inner blanks, inf and nan words, hex, an overflowing exponent,
// a non-ASCII digit, and units 3 and 0.
INSTANTIATE_TEST_SUITE_P(RealText, RealTextRefusals,
                         ::testing::Values(ParseCase{L"", 2, 0}, ParseCase{L"   ", 2, 0}, ParseCase{L"abc", 2, 0},
                                           ParseCase{L"12abc", 2, 0}, ParseCase{L"1,5", 2, 0},
                                           ParseCase{L"1.2.3", 2, 0}, ParseCase{L".", 1, 0}, ParseCase{L"-", 1, 0},
                                           ParseCase{L"1E", 1, 0}, ParseCase{L"1E+", 1, 0}, ParseCase{L"E5", 1, 0},
                                           ParseCase{L"1 2", 2, 0}, ParseCase{L"inf", 2, 0}, ParseCase{L"nan", 1, 0},
                                           ParseCase{L"0x10", 2, 0}, ParseCase{L"1e999", 1, 0}, ParseCase{L"--1", 2, 0},
                                           ParseCase{L"\u0661", 2, 0}, ParseCase{L"12", 3, 0}, ParseCase{L"12", 0, 0}));

TEST_F(RealTextFixture, ParsingRefusesUnitsItDoesNotRead) {
  double value = -999.0;
  EXPECT_EQ(acdbDisToF(nullptr, 2, &value), RTERROR);
  EXPECT_EQ(acdbDisToF(L"1", 2, nullptr), RTERROR);
  // The drawing's unit 4 is not read, so unit -1 is refused and value keeps -999.
  useDrawing(4, 4);
  EXPECT_EQ(acdbDisToF(L"12", -1, &value), RTERROR);
  EXPECT_EQ(value, -999.0);
}

struct RoundTripCase {
  double value;
  int unit;
  int precision;
};

class RealTextRoundTrips : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RealTextRoundTrips, GiveBackTheValueToThePrecisionWritten) {
  const RoundTripCase& c = GetParam();
  const std::wstring text = realToText(c.value, c.unit, c.precision);
  double parsed = 0.0;
  ASSERT_EQ(acdbDisToF(text.c_str(), c.unit, &parsed), RTNORM) << duvrak::toUtf8(text);
  // In scientific mode the precision counts mantissa digits, so the allowed error scales with the
  // value's power of ten. For -123.456789 with 6 digits that power is 100, so the bound is 0.5 ×
  // 100 × 1e-6 = 5e-5. Zero has no logarithm and gets 1. The factor 1 + 1e-9 admits a result lying
  // exactly half a step away.
  const double magnitude =
      c.unit == 1 && c.value != 0.0 ? std::pow(10.0, std::floor(std::log10(std::fabs(c.value)))) : 1.0;
  EXPECT_NEAR(parsed, c.value, 0.5 * magnitude * std::pow(10.0, -c.precision) * (1 + 1e-9)) << duvrak::toUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(RealText, RealTextRoundTrips,
                         ::testing::Values(RoundTripCase{15.0, 1, 4}, RoundTripCase{-123.456789, 1, 6},
                                           RoundTripCase{6.02e23, 1, 8}, RoundTripCase{-1.6e-19, 1, 3},
                                           RoundTripCase{0.0, 1, 0}, RoundTripCase{15.0, 2, 4},
                                           RoundTripCase{-123.456789, 2, 6}, RoundTripCase{0.000049, 2, 4},
                                           RoundTripCase{99999.99999, 2, 8}, RoundTripCase{-0.5, 2, 0}));

}  // namespace
