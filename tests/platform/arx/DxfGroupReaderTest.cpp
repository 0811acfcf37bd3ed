#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfGroupReader.h"
#include "duvrak/dxf/DxfText.h"

namespace {

using duvrak::dxf::DxfFormatError;
using duvrak::dxf::DxfGroup;
using duvrak::dxf::DxfGroupReader;

std::vector<DxfGroup> readAll(const std::string& text) {
  std::istringstream input(text);
  DxfGroupReader reader(input);
  std::vector<DxfGroup> groups;
  while (auto group = reader.next()) groups.push_back(std::move(*group));
  return groups;
}

// The line a reading error names, or 0 when the text reads without one.
std::size_t errorLine(const std::string& text, std::string* message = nullptr) {
  try {
    readAll(text);
  } catch (const DxfFormatError& error) {
    if (message) *message = error.what();
    return error.line();
  }
  return 0;
}

TEST(DxfGroupReader, ReadsCodesValuesAndTheirLines) {
  const auto groups =
      readAll("  0\r\nSECTION\r\n  2\r\nENTITIES\n 10\n   1.5\n 70\n     6\n  1\n  text with spaces \n");
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[0].code, 0);
  EXPECT_EQ(groups[0].value, "SECTION");
  EXPECT_EQ(groups[1].line, 3u);
  EXPECT_EQ(groups[2].code, 10);
  EXPECT_EQ(groups[2].value, "1.5");  // numbers lose their padding
  EXPECT_DOUBLE_EQ(groups[2].real(), 1.5);
  EXPECT_EQ(groups[3].integer(), 6);
  EXPECT_EQ(groups[3].line, 7u);
  EXPECT_EQ(groups[4].value, "  text with spaces ");  // texts keep theirs
}

// A group peeked at, or taken and given back, is the next one again.
TEST(DxfGroupReader, PeekAndPutBackLeaveTheGroupForNext) {
  std::istringstream input("0\nA\n0\nB\n 10\n1.5\n");
  DxfGroupReader reader(input);
  ASSERT_NE(reader.peek(), nullptr);
  EXPECT_EQ(reader.peek()->value, "A");
  EXPECT_EQ(reader.next()->value, "A");
  DxfGroup taken;
  taken.value = "room of an earlier group";
  ASSERT_TRUE(reader.nextInto(taken));
  EXPECT_EQ(taken.value, "B");
  reader.putBack(taken);
  ASSERT_NE(reader.peek(), nullptr);
  EXPECT_EQ(reader.peek()->value, "B");
  EXPECT_EQ(reader.next()->value, "B");
  ASSERT_TRUE(reader.nextInto(taken));
  reader.putBack(taken);
  const std::optional<DxfGroup> real = reader.next();
  ASSERT_TRUE(real.has_value());
  EXPECT_EQ(real->code, 10);
  EXPECT_EQ(real->real(), 1.5);
  EXPECT_EQ(reader.peek(), nullptr);
  EXPECT_FALSE(reader.next().has_value());
}

// The reader takes its input in blocks: lines that cross from one block to the next read whole,
// a CR LF split between two blocks and lines of the longest length included.
TEST(DxfGroupReader, LinesAcrossItsBlocksReadWhole) {
  std::string text;
  std::vector<std::string> values;
  const auto add = [&](std::string value) {
    text += "  1\r\n" + value + "\r\n";
    values.push_back(std::move(value));
  };
  for (int i = 0; text.size() < DxfGroupReader::kBlockBytes - 4096; ++i) {
    add(std::string(100 + i % 50, static_cast<char>('a' + i % 26)));
  }
  // A value whose CR is the last byte of the first block, its LF the first of the second.
  const std::size_t valueStart = text.size() + 5;
  add(std::string(DxfGroupReader::kBlockBytes - 1 - valueStart, 'x'));
  ASSERT_EQ(text[DxfGroupReader::kBlockBytes - 1], '\r');
  // The longest lines: their CR counts.
  for (int i = 0; i < 5; ++i) add(std::string(DxfGroupReader::kMaxLineBytes - 1, static_cast<char>('A' + i)));

  const std::vector<DxfGroup> groups = readAll(text);
  ASSERT_EQ(groups.size(), values.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    ASSERT_EQ(groups[i].value, values[i]) << "group " << i;
    ASSERT_EQ(groups[i].line, 2 * i + 1) << "group " << i;
  }
  std::string message;
  const std::string tooLong = text + "  1\n" + std::string(DxfGroupReader::kMaxLineBytes + 1, 'z') + "\n";
  EXPECT_EQ(errorLine(tooLong, &message), 2 * values.size() + 2);
  EXPECT_NE(message.find("longer than"), std::string::npos) << message;
}

// A NUL byte is found wherever it lies: in the last line of a later block, and in a line that
// crosses from one block to the next, on either side; the line named is the one holding it.
TEST(DxfGroupReader, ANulByteInAnyBlockIsRefusedOnItsLine) {
  std::string text;
  while (text.size() < DxfGroupReader::kBlockBytes + 1000) text += "  1\r\n" + std::string(120, 'v') + "\r\n";
  for (const std::size_t at : {text.size() - 10, DxfGroupReader::kBlockBytes - 3, DxfGroupReader::kBlockBytes + 3}) {
    std::string damaged = text;
    damaged[at] = '\0';
    std::string message;
    const std::size_t line = errorLine(damaged, &message);
    EXPECT_EQ(line, static_cast<std::size_t>(std::count(damaged.begin(), damaged.begin() + at, '\n')) + 1) << at;
    EXPECT_NE(message.find("binary data"), std::string::npos) << message;
  }
  EXPECT_EQ(errorLine(text), 0u);
}

TEST(DxfGroupReader, TextIsUtf8OrWindows1252WithEscapes) {
  const auto groups =
      readAll("1\nCitt\xC3\xA0\n1\nCitt\xE0 \x80\n1\nA\\U+00E9B\\U+20ACC\n1\n\\U+D83D\\U+DE00\n1\n\\U+12\n");
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[0].value, "Citt\xC3\xA0");
  EXPECT_EQ(groups[1].value, "Citt\xC3\xA0 \xE2\x82\xAC");  // 0xE0 and 0x80 (euro) in Windows-1252
  EXPECT_EQ(groups[2].value,
            "A\xC3\xA9"
            "B\xE2\x82\xAC"
            "C");
  EXPECT_EQ(groups[3].value, "\xF0\x9F\x98\x80");  // a surrogate pair makes one character
  EXPECT_EQ(groups[4].value, "\\U+12");            // not an escape: kept as written
}

TEST(DxfGroupReader, HandlesAndBinaryDataDecode) {
  const auto groups = readAll("5\n1F\n330\n\n310\n00FFa0\n340\n  a9b \n360\nFFFFFFFFFFFFFFFF\n");
  EXPECT_EQ(groups[0].handle(), 0x1Fu);
  EXPECT_EQ(groups[1].handle(), 0u);  // an empty pointer is the null handle
  EXPECT_EQ(groups[2].bytes(), (std::vector<unsigned char>{0x00, 0xFF, 0xA0}));
  EXPECT_EQ(groups[3].handle(), 0xA9Bu);
  EXPECT_EQ(groups[4].handle(), 0xFFFFFFFFFFFFFFFFu);
}

TEST(DxfGroupReader, AUtf8ByteOrderMarkIsSkipped) {
  const auto groups = readAll("\xEF\xBB\xBF  0\nEOF\n");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].value, "EOF");
}

struct MalformedCase {
  const char* name;
  std::string text;
  std::size_t line;
  const char* says;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class DxfGroupReaderRefuses : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(DxfGroupReaderRefuses, NamingTheLine) {
  const MalformedCase& c = GetParam();
  std::string message;
  EXPECT_EQ(errorLine(c.text, &message), c.line) << message;
  EXPECT_NE(message.find(c.says), std::string::npos) << message;
  EXPECT_NE(message.find("line " + std::to_string(c.line) + ":"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    DxfGroupReader, DxfGroupReaderRefuses,
    ::testing::Values(
        MalformedCase{"OddLineCount", "0\nSECTION\n2\n", 3, "without its value"},
        MalformedCase{"CodeNotANumber", "0\nSECTION\nabc\nx\n", 3, "expected a group code, found \"abc\""},
        MalformedCase{"CodeWithAFraction", "10.5\n1\n", 1, "expected a group code"},
        MalformedCase{"CodeOutsideDxf", "0\nA\n5000\nx\n", 3, "5000 is not a DXF group code"},
        MalformedCase{"NegativeCode", "-1\nx\n", 1, "-1 is not a DXF group code"},
        MalformedCase{"RealNotANumber", "0\nLINE\n10\n1,5\n", 4, "needs a real number, found \"1,5\""},
        MalformedCase{"RealNotFinite", "40\nnan\n", 2, "needs a real number"},
        MalformedCase{"HugeReal", "40\n1e400\n", 2, "needs a real number"},
        MalformedCase{"HugeInteger", "90\n99999999999999999999\n", 2, "needs an integer"},
        MalformedCase{"Int16OutOfRange", "70\n70000\n", 2, "needs an integer"},
        MalformedCase{"IntegerWithAFraction", "70\n1.0\n", 2, "needs an integer"},
        MalformedCase{"BadHandle", "5\nXYZ\n", 2, "needs a handle"},
        MalformedCase{"HandleTooLong", "5\n12345678901234567\n", 2, "needs a handle"},
        MalformedCase{"HandleWithSign", "5\n-1F\n", 2, "needs a handle"},
        MalformedCase{"HandleWithPrefix", "5\n0x1F\n", 2, "needs a handle"},
        MalformedCase{"OddBinary", "310\nABC\n", 2, "hexadecimal binary data"},
        MalformedCase{"LongLine", "1\n" + std::string(DxfGroupReader::kMaxLineBytes + 1, 'x') + "\n", 2, "longer than"},
        MalformedCase{"NulByte", std::string("0\nLI\0NE\n", 9), 2, "binary data"},
        MalformedCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24), 1, "binary DXF"},
        MalformedCase{"Dwg", std::string("AC1015\0\0\0\0\x01\x02", 12), 1, "DWG drawing"}));

struct TextCase {
  const char* name;
  std::string text;     // UTF-8
  std::string written;  // the value line
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class DxfTextEncoding : public ::testing::TestWithParam<TextCase> {};

// Characters of Windows-1252, the code page a written file declares, go as its bytes; the others,
// controls and a backslash that would start an escape, as escapes; every text reads back the same.
TEST_P(DxfTextEncoding, WritesTheCodePageAndReadsBackTheSameText) {
  const TextCase& c = GetParam();
  const std::string encoded = duvrak::dxf::encodeDxfText(c.text);
  EXPECT_EQ(encoded, c.written);
  for (const char ch : encoded) EXPECT_TRUE(ch == '\t' || static_cast<unsigned char>(ch) >= 0x20) << encoded;
  EXPECT_EQ(duvrak::dxf::decodeDxfText(encoded), c.text) << encoded;
}

INSTANTIATE_TEST_SUITE_P(
    DxfText, DxfTextEncoding,
    ::testing::Values(TextCase{"Plain", "plain", "plain"},
                      TextCase{"Accents", "Citt\xC3\xA0 \xC3\xA8\xC3\xAC\xC3\xB2\xC3\xB9", "Citt\xE0 \xE8\xEC\xF2\xF9"},
                      TextCase{"Euro", "\xE2\x82\xAC 5", "\x80 5"},
                      TextCase{"OutsideTheCodePage", "\xD0\x96 \xC3\xA0", "\\U+0416 \xE0"},
                      TextCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", "\\U+D83D\\U+DE00"},
                      TextCase{"LineBreaks", "two\nlines\r", "two\\U+000Alines\\U+000D"},
                      TextCase{"C1Control", "a\xC2\x81", "a\\U+0081"},
                      TextCase{"LiteralEscape", "C:\\U+0041 literal", "C:\\U+005CU+0041 literal"},
                      TextCase{"Tab", "tab\there", "tab\there"}, TextCase{"ShortEscape", "\\U+00", "\\U+00"},
                      // "\U+0000" stands for no character: the seven characters stay as they are.
                      TextCase{"NulEscape", "a\\U+0000b", "a\\U+0000b"},
                      // Bytes that would read as UTF-8 ("\xC3\xA9" is "Ã©" in the code page) go as escapes.
                      TextCase{"CodePageBytesThatReadAsUtf8", "\xC3\x83\xC2\xA9", "\\U+00C3\\U+00A9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfText, ANulEscapeKeepsWhatFollowsIt) {
  EXPECT_EQ(duvrak::dxf::decodeDxfText("abc\\U+0000def"), "abc\\U+0000def");
  EXPECT_EQ(duvrak::dxf::decodeDxfText("\\U+00E0\\U+0000\\U+00E8"), "\xC3\xA0\\U+0000\xC3\xA8");
}

}  // namespace
