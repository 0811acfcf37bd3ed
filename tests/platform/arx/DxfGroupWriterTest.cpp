/*
 * Tests the writing side of DXF text. formatDxfReal turns a double into the shortest decimal that
 * reads back exactly, in a fixed or exponent form that does not follow the C numeric locale, and
 * it refuses non-finite values. DxfGroupWriter appends each group as a code line padded to three
 * characters and a value line, each ending in CR LF. It either builds the whole output in one
 * string or hands each full chunk to a callback while the rest stays in the string.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "CasePrinter.h"
#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfGroupReader.h"
#include "duvrak/dxf/DxfGroupWriter.h"

namespace {

using duvrak::test::PrintTo;
using duvrak::dxf::formatDxfReal;

struct RealCase {
  double value;
  const char* text;
};

class DxfRealFormat : public ::testing::TestWithParam<RealCase> {};

TEST_P(DxfRealFormat, IsTheShortestTextThatReadsBack) { EXPECT_EQ(formatDxfReal(GetParam().value), GetParam().text); }

// Moderate magnitudes stay fixed with at least one fractional digit (1e15 gives
// "1000000000000000.0"), while 1e20 and 1.5e-7 take an upper-case E with a signed two-digit
// exponent; negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(DxfGroupWriter, DxfRealFormat,
                         ::testing::Values(RealCase{0.0, "0.0"}, RealCase{-0.0, "0.0"}, RealCase{1.0, "1.0"},
                                           RealCase{-2.0, "-2.0"}, RealCase{12.5, "12.5"}, RealCase{0.1, "0.1"},
                                           RealCase{1.0 / 3.0, "0.3333333333333333"},
                                           RealCase{123456789.125, "123456789.125"}, RealCase{1e20, "1.0E+20"},
                                           RealCase{-1e20, "-1.0E+20"}, RealCase{1.5e-7, "1.5E-07"},
                                           RealCase{0.000001, "0.000001"}, RealCase{1e15, "1000000000000000.0"},
                                           RealCase{2.5e300, "2.5E+300"}));

TEST(DxfGroupWriter, RealsReadBackExactlyWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text setlocale returns can be overwritten by the next call, so it is copied before the
  // locale changes.
  const std::string saved = previous ? previous : "C";
  // If the locale is not installed, the call fails and the test runs under the current locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale when installed; "C" otherwise
  const double values[] = {M_PI,
                           -M_E * 1e5,
                           1e-300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           0.1 + 0.2,
                           4503599627370497.0};
  for (const double value : values) {
    const std::string text = formatDxfReal(value);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    // Each text, including the largest and the smallest subnormal value, must parse back to the
    // identical double.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DxfGroupWriter, RefusesWhatAFileCannotHold) {
  // NaN and either infinity have no text a file could hold, so formatting throws.
  EXPECT_THROW(formatDxfReal(std::numeric_limits<double>::quiet_NaN()), duvrak::dxf::DxfFormatError);
  EXPECT_THROW(formatDxfReal(-std::numeric_limits<double>::infinity()), duvrak::dxf::DxfFormatError);
}

TEST(DxfGroupWriter, WritesGroupsAsCodeAndValueLines) {
  std::string out;
  duvrak::dxf::DxfGroupWriter writer(out);
  writer.text(0, "LINE");
  // Handles are written as upper-case hexadecimal without leading zeros.
  writer.handle(5, 0x2AF);
  // The Y and Z codes are the X code plus 10 and plus 20, so code 10 writes groups 10, 20 and 30.
  writer.point(10, 1.0, 2.5, 0.0);
  writer.integer(1071, -7);
  // The two UTF-8 bytes of the accented letter go out as the single code-page byte E0.
  writer.text(1000, "Citt\xC3\xA0");
  EXPECT_EQ(out,
            "  0\r\nLINE\r\n  5\r\n2AF\r\n 10\r\n1.0\r\n 20\r\n2.5\r\n 30\r\n0.0\r\n1071\r\n-7\r\n"
            "1000\r\nCitt\xE0\r\n");
}

// Written in chunks, the text is the same as written whole, and no chunk but the last is short.
TEST(DxfGroupWriter, ChunksHoldTheSameTextInOrder) {
  std::string whole;
  duvrak::dxf::DxfGroupWriter wholeWriter(whole);
  std::vector<std::string> chunks;
  std::string last;
  // This writer passes each full chunk to the callback and keeps only the unfinished tail in
  // `last`.
  duvrak::dxf::DxfGroupWriter chunkWriter(last, [&chunks](std::string_view chunk) { chunks.emplace_back(chunk); });
  for (auto* writer : {&wholeWriter, &chunkWriter}) {
    for (int i = 0; i < 100000; ++i) {
      writer->text(0, "LINE");
      writer->handle(5, 0x100 + static_cast<std::uint64_t>(i));
      writer->point(10, i * 0.5, -i / 3.0, 0.0);
      writer->text(1000, "Citt\xC3\xA0 " + std::to_string(i));
    }
  }
  ASSERT_GE(chunks.size(), 2u);
  std::string joined;
  for (const std::string& chunk : chunks) {
    EXPECT_GE(chunk.size(), duvrak::dxf::DxfGroupWriter::kChunkBytes);
    joined += chunk;
  }
  // The chunks, followed by the tail, must equal the whole output byte for byte.
  EXPECT_TRUE(joined + last == whole);
}

TEST(DxfGroupWriter, KeptGroupsAreWrittenAsTheyWereRead) {
  // Texts with escapes, with code-page bytes, with an escape of no character.
  const std::string text =
      "  0\r\nSPLINE\r\n 40\r\n0.10000000000000001\r\n 70\r\n     8\r\n  1\r\n \\U+00E0 \r\n"
      "  1\r\n\xE0\\U+00E8\r\n  1\r\nab\\U+0000cd\\U+0416\r\n";
  std::istringstream input(text);
  duvrak::dxf::DxfGroupReader reader(input);
  std::string out;
  duvrak::dxf::DxfGroupWriter writer(out);
  while (auto group = reader.next()) writer.group(*group);
  EXPECT_EQ(out,
            "  0\r\nSPLINE\r\n 40\r\n0.10000000000000001\r\n 70\r\n8\r\n  1\r\n \\U+00E0 \r\n"
            "  1\r\n\xE0\\U+00E8\r\n  1\r\nab\\U+0000cd\\U+0416\r\n");
}

}  // namespace
