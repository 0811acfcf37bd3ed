// The number syntaxes of DXF values: reals ("12.5", "-1.0E+20", "+3"), decimal integers and
// hexadecimal handles, with spaces around them allowed. Locale-independent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace duvrak::dxf {

inline std::string_view trimDxfSpace(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A finite double; empty for anything else (including values beyond the range of a double).
std::optional<double> parseDxfReal(std::string_view text);
// A decimal integer within [minimum, maximum].
std::optional<std::int64_t> parseDxfInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum);
// One to sixteen hexadecimal digits.
std::optional<std::uint64_t> parseDxfHandle(std::string_view text);

}  // namespace duvrak::dxf
