// Conversions between reals and text in the drawing's linear units: scientific (mode 1) and
// decimal (mode 2), with the point as decimal separator whatever the process's locale.
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "duvrak/CharacterClasses.h"
#include "acdbutil.h"
#include "duvrak/UnitSettings.h"

namespace {

constexpr int kScientificUnits = 1;
constexpr int kDecimalUnits = 2;
constexpr int kCurrentSetting = -1;
constexpr int kMaxPrecision = 8;

// The unit mode to use for `unit`, or nothing when it is not one these conversions support.
std::optional<int> resolveUnits(int unit) {
  if (unit == kCurrentSetting) unit = duvrak::currentLinearUnits().units;
  if (unit == kScientificUnits || unit == kDecimalUnits) return unit;
  return std::nullopt;
}

std::optional<int> resolvePrecision(int precision) {
  if (precision == kCurrentSetting) precision = duvrak::currentLinearUnits().precision;
  if (precision >= 0 && precision <= kMaxPrecision) return precision;
  return std::nullopt;
}

// A value that rounds to zero is written without a sign.
void dropSignOfZero(std::string& text) {
  if (text.empty() || text[0] != '-') return;
  const std::string_view mantissa = std::string_view(text).substr(1, text.find('e') - 1);
  if (mantissa.find_first_not_of("0.") == std::string_view::npos) text.erase(0, 1);
}

std::optional<std::string> formatReal(double value, int units, int precision) {
  // Fixed notation of the largest double: 309 digits, the sign, the point and the fraction.
  std::array<char, 330> buffer{};
  const auto format = units == kScientificUnits ? std::chars_format::scientific : std::chars_format::fixed;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  if (error != std::errc{}) return std::nullopt;
  std::string text(buffer.data(), end);
  dropSignOfZero(text);
  if (const size_t exponent = text.find('e'); exponent != std::string::npos) text[exponent] = 'E';
  return text;
}

bool isAsciiDigit(wchar_t character) { return character >= L'0' && character <= L'9'; }

// The number in `text` as ASCII for std::from_chars (leading '+' removed), when the whole text is
// [sign] digits [. digits] [E [sign] digits] with at least one digit before the exponent.
std::optional<std::string> numberSyntax(std::wstring_view text) {
  std::string number;
  size_t pos = 0;
  const auto takeDigits = [&] {
    const size_t start = pos;
    while (pos < text.size() && isAsciiDigit(text[pos])) number.push_back(static_cast<char>(text[pos++]));
    return pos - start;
  };
  const auto takeSign = [&] {
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
      if (text[pos] == L'-') number.push_back('-');
      ++pos;
    }
  };
  takeSign();
  size_t mantissaDigits = takeDigits();
  if (pos < text.size() && text[pos] == L'.') {
    number.push_back('.');
    ++pos;
    mantissaDigits += takeDigits();
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == L'E' || text[pos] == L'e')) {
    number.push_back('e');
    ++pos;
    if (pos < text.size() && text[pos] == L'+') number.push_back('+');
    takeSign();
    if (takeDigits() == 0) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  return number;
}

std::wstring_view trimSpace(std::wstring_view text) {
  while (!text.empty() && duvrak::isSpaceChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && duvrak::isSpaceChar(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> parseReal(std::wstring_view text) {
  const std::optional<std::string> number = numberSyntax(trimSpace(text));
  if (!number) return std::nullopt;
  double value = 0.0;
  const char* const last = number->data() + number->size();
  const auto [end, error] = std::from_chars(number->data(), last, value, std::chars_format::general);
  if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int acdbRToS(ads_real value, int unit, int precision, ACHAR* text) {
  const std::optional<int> units = resolveUnits(unit);
  const std::optional<int> digits = resolvePrecision(precision);
  if (!text || !units || !digits || !std::isfinite(value)) return RTERROR;
  const std::optional<std::string> formatted = formatReal(value, *units, *digits);
  if (!formatted) return RTERROR;
  // The formatted text is ASCII: each byte is its own wide character.
  ACHAR* out = text;
  for (const char character : *formatted) *out++ = static_cast<ACHAR>(character);
  *out = 0;
  return RTNORM;
}

extern "C" int acdbDisToF(const ACHAR* text, int unit, ads_real* value) {
  if (!text || !value || !resolveUnits(unit)) return RTERROR;
  const std::optional<double> parsed = parseReal(text);
  if (!parsed) return RTERROR;
  *value = *parsed;
  return RTNORM;
}
