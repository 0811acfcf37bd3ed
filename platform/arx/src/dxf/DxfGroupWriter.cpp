#include "duvrak/dxf/DxfGroupWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "duvrak/dxf/DxfError.h"
#include "duvrak/dxf/DxfText.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Between these magnitudes a real is written in fixed notation, elsewhere in scientific.
constexpr double kSmallestFixed = 1e-6;
constexpr double kLargestFixed = 1e16;

}  // namespace

std::string formatDxfReal(double value) {
  if (!std::isfinite(value)) throw DxfFormatError(0, "a real that is not a finite number cannot be written");
  if (value == 0.0) return "0.0";
  const double magnitude = std::fabs(value);
  const auto format = magnitude >= kSmallestFixed && magnitude < kLargestFixed ? std::chars_format::fixed
                                                                               : std::chars_format::scientific;
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  if (error != std::errc{}) throw DxfFormatError(0, "a real could not be formatted");
  std::string text(buffer.data(), end);
  const std::size_t exponent = text.find('e');
  const std::size_t mantissaEnd = exponent == std::string::npos ? text.size() : exponent;
  if (text.find('.') == std::string::npos) text.insert(mantissaEnd, ".0");
  if (const std::size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

std::string formatDxfHandle(std::uint64_t handle) {
  std::array<char, 17> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), handle, 16);
  std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void DxfGroupWriter::raw(int code, std::string_view value) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), code);
  const std::size_t length = error == std::errc{} ? static_cast<std::size_t>(end - digits.data()) : 0;
  if (length < 3) out_.append(3 - length, ' ');
  out_.append(digits.data(), length);
  out_ += kLineEnd;
  out_ += value;
  out_ += kLineEnd;
}

void DxfGroupWriter::text(int code, std::string_view utf8) { raw(code, encodeDxfText(utf8)); }

void DxfGroupWriter::real(int code, double value) { raw(code, formatDxfReal(value)); }

void DxfGroupWriter::integer(int code, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  raw(code, std::string_view(digits.data(), error == std::errc{} ? end - digits.data() : 0));
}

void DxfGroupWriter::handle(int code, std::uint64_t handle) { raw(code, formatDxfHandle(handle)); }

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
