/*
 * Parses DXF value text into finite reals, range-checked decimal integers and hexadecimal handles.
 * Each one trims spaces, tabs and carriage returns, and returns empty unless the whole text is
 * consumed.
 */
#include "dxf/DxfNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace duvrak::dxf {

std::optional<double> parseDxfReal(std::string_view text) {
  text = trimDxfSpace(text);
  // from_chars takes no leading '+', so one is dropped: "+3" parses as 3.0, while "++3" is refused
  // on the next line.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars would take "inf" and "nan"; a DXF real starts with a digit, a point or a sign.
  const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
  // A lone "-" gives '-' as its first character and is refused.
  if (!(first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
  double value = 0.0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  // Text beyond the range of a double, such as "1E999", makes from_chars report
  // result_out_of_range and is refused.
  if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseDxfInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  text = trimDxfSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, 10);
  // An int64 overflow shows up as a from_chars error; "300" with a maximum of 255 is refused by
  // the range test.
  if (error != std::errc{} || end != last || value < minimum || value > maximum) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> parseDxfHandle(std::string_view text) {
  text = trimDxfSpace(text);
  if (text.empty() || text.size() > 16) return std::nullopt;
  // Every object names handles; sixteen digits at most cannot overflow.
  std::uint64_t value = 0;
  for (const char c : text) {
    std::uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint64_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint64_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint64_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    // Shifts in four bits per digit: "1F" gives 1, then 0x1F = 31. A sign or "0x" prefix is
    // refused as a non-digit.
    value = value << 4 | digit;
  }
  return value;
}

}  // namespace duvrak::dxf
