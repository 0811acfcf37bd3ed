/*
 * Writes DXF groups as text lines ending in CRLF: a code line right-aligned to three columns, then
 * the value line. Reals, handles and integers are formatted here, and text goes through
 * appendDxfText. A group read from a file writes its kept fileText when that text still decodes to
 * its value. With a chunk taker, output builds up in the caller's string and is handed over and
 * cleared once it passes kChunkBytes, so a document goes out in pieces rather than as one string.
 */
#include "duvrak/dxf/DxfGroupWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfText.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Between these magnitudes a real is written in fixed notation, elsewhere in scientific.
constexpr double kSmallestFixed = 1e-6;
constexpr double kLargestFixed = 1e16;
// Room for the longest real and handle texts.
constexpr std::size_t kRealBytes = 64;
constexpr std::size_t kHandleBytes = 17;
// What a chunk holds beyond kChunkBytes at most: its last group, a line of at most 64 KiB.
constexpr std::size_t kChunkSlack = 128 * 1024;

// The real's text in `buffer`, which must hold kRealBytes.
std::string_view formatDxfReal(double value, std::span<char, kRealBytes> buffer) {
  if (!std::isfinite(value)) throw DxfFormatError(0, "a real that is not a finite number cannot be written");
  // Zero of either sign is written as 0.0.
  if (value == 0.0) return "0.0";
  const double magnitude = std::fabs(value);
  // Example: 0.5 is written fixed as "0.5" and 3 as "3" then "3.0". 1e20 is written in scientific
  // as "1e+20", which becomes "1E+20" and then "1.0E+20".
  const bool fixed = magnitude >= kSmallestFixed && magnitude < kLargestFixed;
  const auto format = fixed ? std::chars_format::fixed : std::chars_format::scientific;
  // Room is left for the ".0" a mantissa without a point gets.
  char* const first = buffer.data();
  // The last two bytes are kept free so the inserted ".0" always fits.
  const auto [end, error] = std::to_chars(first, first + buffer.size() - 2, value, format);
  if (error != std::errc{}) throw DxfFormatError(0, "a real could not be formatted");
  const std::string_view written(first, static_cast<std::size_t>(end - first));
  const std::size_t exponent = fixed ? std::string_view::npos : written.find('e');
  std::size_t length = written.size();
  if (exponent != std::string_view::npos) buffer[exponent] = 'E';
  if (written.find('.') == std::string_view::npos) {
    const std::size_t mantissaEnd = exponent == std::string_view::npos ? length : exponent;
    // Moves the exponent, if there is one, two places right to open room for ".0" after the
    // mantissa.
    std::memmove(first + mantissaEnd + 2, first + mantissaEnd, length - mantissaEnd);
    first[mantissaEnd] = '.';
    first[mantissaEnd + 1] = '0';
    length += 2;
  }
  return {first, length};
}

// The handle's text in `buffer`: upper-case hexadecimal.
std::string_view formatDxfHandle(std::uint64_t handle, std::span<char, kHandleBytes> buffer) {
  // A 64-bit value needs at most 16 hexadecimal digits, which fit the 17 bytes; on an error the
  // text comes out empty.
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), handle, 16);
  char* const last = error == std::errc{} ? end : buffer.data();
  for (char* c = buffer.data(); c != last; ++c) {
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  }
  return {buffer.data(), static_cast<std::size_t>(last - buffer.data())};
}

// The code lines of the codes files use, made once: "  0\r\n" ... "1071\r\n".
constexpr int kTabledCodes = 1072;

// Built once on first use and then shared. Codes below 100 are padded to three columns: 8 gives "
// 8\r\n", while 1001 stays "1001\r\n".
const std::array<std::string, kTabledCodes>& codeLines() {
  static const auto lines = [] {
    std::array<std::string, kTabledCodes> made;
    for (int code = 0; code < kTabledCodes; ++code) {
      std::string digits = std::to_string(code);
      made[static_cast<std::size_t>(code)] = std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
      made[static_cast<std::size_t>(code)] += kLineEnd;
    }
    return made;
  }();
  return lines;
}

}  // namespace

std::string formatDxfReal(double value) {
  std::array<char, kRealBytes> buffer;
  return std::string(formatDxfReal(value, buffer));
}

std::string formatDxfHandle(std::uint64_t handle) {
  std::array<char, kHandleBytes> buffer;
  return std::string(formatDxfHandle(handle, buffer));
}

DxfGroupWriter::DxfGroupWriter(std::string& out, ChunkTaker takeChunk) : out_(out), takeChunk_(std::move(takeChunk)) {
  // With a chunk taker, the string is reserved once for a full chunk plus the group that pushes it
  // over, so appends within a chunk need no new allocation.
  if (takeChunk_) out_.reserve(kChunkBytes + kChunkSlack);
}

void DxfGroupWriter::codeLine(int code) {
  if (code >= 0 && code < kTabledCodes) {
    out_ += codeLines()[static_cast<std::size_t>(code)];
    return;
  }
  // Codes outside the table, negative or from 1072 up, are formatted here the same way and padded
  // to three columns.
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), code);
  const std::size_t length = error == std::errc{} ? static_cast<std::size_t>(end - digits.data()) : 0;
  if (length < 3) out_.append(3 - length, ' ');
  out_.append(digits.data(), length);
  out_ += kLineEnd;
}

void DxfGroupWriter::endValue() {
  out_ += kLineEnd;
  // The chunk is handed over only at the end of a group, so a taker never sees a group split
  // across two chunks.
  if (takeChunk_ && out_.size() >= kChunkBytes) {
    takeChunk_(out_);
    out_.clear();
  }
}

void DxfGroupWriter::raw(int code, std::string_view value) {
  codeLine(code);
  out_ += value;
  endValue();
}

void DxfGroupWriter::text(int code, std::string_view utf8) {
  codeLine(code);
  appendDxfText(out_, utf8);
  endValue();
}

void DxfGroupWriter::real(int code, double value) {
  std::array<char, kRealBytes> buffer;
  raw(code, formatDxfReal(value, buffer));
}

void DxfGroupWriter::integer(int code, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  // 24 bytes hold any 64-bit integer in decimal with its sign.
  raw(code, std::string_view(digits.data(), error == std::errc{} ? end - digits.data() : 0));
}

void DxfGroupWriter::handle(int code, std::uint64_t handle) {
  std::array<char, kHandleBytes> buffer;
  raw(code, formatDxfHandle(handle, buffer));
}

// Coordinates follow the code, code+10, code+20 pattern: point(10, ...) writes groups 10, 20 and
// 30.
void DxfGroupWriter::point(int code, double x, double y, double z) {
  real(code, x);
  real(code + 10, y);
  real(code + 20, z);
}

void DxfGroupWriter::point2d(int code, double x, double y) {
  real(code, x);
  real(code + 10, y);
}

void DxfGroupWriter::group(const DxfGroup& group) {
  // Only text groups are re-encoded. Other kinds write their stored value as it is, which for
  // groups from the reader is the trimmed, checked text.
  if (dxfValueKind(group.code) == DxfValueKind::Text) {
    // The file's own text, while it still reads as the group's value.
    if (!group.fileText.empty() && decodeDxfText(group.fileText) == group.value) {
      raw(group.code, group.fileText);
    } else {
      text(group.code, group.value);
    }
  } else {
    raw(group.code, group.value);
  }
}

}  // namespace duvrak::dxf
