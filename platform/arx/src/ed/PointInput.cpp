/*
 * Reads the numbers and points typed at prompts. Reals go through acdbDisToF, whole numbers
 * through a digit loop, and points through a cartesian or a polar form. Each point form can be
 * made relative to a reference point with "@".
 */
#include "PointInput.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acdbutil.h"

namespace duvrak::ed {

namespace {

// Every separator makes one more part, empty parts included: "a,,b" gives three parts, "a," gives
// two, and text with no separator gives one.
std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::wstring_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<AcGePoint3d> parseCartesian(std::wstring_view text) {
  const std::vector<std::wstring_view> parts = splitAt(text, L',');
  // With two coordinates, z stays 0.
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  AcGePoint3d point;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<double> coordinate = parseReal(parts[i]);
    if (!coordinate) return std::nullopt;
    point[static_cast<unsigned>(i)] = *coordinate;
  }
  return point;
}

// "dist<angle": the offset in the XY plane.
std::optional<AcGeVector3d> parsePolar(std::wstring_view text) {
  const std::vector<std::wstring_view> parts = splitAt(text, L'<');
  if (parts.size() != 2) return std::nullopt;
  const std::optional<double> distance = parseReal(parts[0]);
  const std::optional<double> angle = parseReal(parts[1]);
  if (!distance || !angle) return std::nullopt;
  const double radians = degreesToRadians(*angle);
  // The angle is in degrees, counterclockwise from X: "10<90" gives about (0, 10, 0).
  return AcGeVector3d(*distance * std::cos(radians), *distance * std::sin(radians), 0.0);
}

}  // namespace

std::optional<double> parseReal(std::wstring_view text) {
  const std::wstring owned(text);
  ads_real value = 0.0;
  // Empty text is refused before acdbDisToF sees it.
  if (owned.empty() || acdbDisToF(owned.c_str(), 2, &value) != RTNORM) return std::nullopt;
  return value;
}

std::optional<long long> parseWholeNumber(std::wstring_view text) {
  const bool negative = !text.empty() && text.front() == L'-';
  std::size_t position = !text.empty() && (negative || text.front() == L'+') ? 1 : 0;
  // A lone sign, or empty text, has no digits and is refused.
  if (position == text.size()) return std::nullopt;
  long long value = 0;
  constexpr long long kLimit = 1'000'000'000'000'000LL;
  for (; position < text.size(); ++position) {
    const wchar_t c = text[position];
    if (c < L'0' || c > L'9') return std::nullopt;
    if (value >= kLimit) return std::nullopt;  // far out of any range a prompt takes
    value = value * 10 + (c - L'0');
  }
  return negative ? -value : value;
}

std::optional<AcGePoint3d> parsePoint(std::wstring_view text, const AcGePoint3d& reference) {
  const bool relative = !text.empty() && text.front() == L'@';
  if (relative) {
    text.remove_prefix(1);
    // A lone "@" gives the reference itself, a zero offset.
    if (text.empty()) return reference;
  }
  const AcGePoint3d origin = relative ? reference : AcGePoint3d::kOrigin;
  // Any '<' selects the polar form. The offset is added to the reference for "@" and to the origin
  // otherwise.
  if (text.find(L'<') != std::wstring_view::npos) {
    const std::optional<AcGeVector3d> offset = parsePolar(text);
    if (!offset) return std::nullopt;
    return origin + *offset;
  }
  const std::optional<AcGePoint3d> typed = parseCartesian(text);
  if (!typed) return std::nullopt;
  // A relative cartesian point is an offset from the reference: "@1,2" from (5,5,5) gives (6,7,5).
  return relative ? origin + (*typed - AcGePoint3d::kOrigin) : *typed;
}

double degreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace duvrak::ed
