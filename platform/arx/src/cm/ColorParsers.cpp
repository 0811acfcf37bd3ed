/*
 * Reads the colour text a user types into an AcCmColor. accmGetColorFromRGBName takes "r,g,b" with
 * an optional "RGB:" prefix; accmGetColorFromACIName takes an index number or a colour name. Both
 * trim white space around the text and leave the colour untouched when they fail.
 */
#include <cwctype>
#include <optional>
#include <string_view>

#include "ColorNames.h"
#include "dbcolor.h"

namespace {

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number of at most max, digits only (no sign).
std::optional<int> parseBoundedInteger(std::wstring_view text, int max) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
    if (value > max) return std::nullopt;
  }
  return value;
}

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::towupper(text[i]) != std::towupper(prefix[i])) return false;
  return true;
}

}  // namespace

bool accmGetColorFromRGBName(AcCmColor& color, const wchar_t* input) {
  if (input == nullptr) return false;
  std::wstring_view text = trimmed(input);
  if (startsWithNoCase(text, L"RGB:")) text.remove_prefix(4);
  int components[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(L',');
    // Exactly two commas: each of the first two parts must end in one and the last must have none,
    // so "1,2" and "1,2,3,4" both fail. Each part is trimmed on its own, so "RGB: 10, 20 ,30"
    // gives 10, 20 and 30.
    if ((i < 2) != (comma != std::wstring_view::npos)) return false;
    const auto value = parseBoundedInteger(text.substr(0, comma), 255);
    if (!value) return false;
    components[i] = *value;
    if (i < 2) text.remove_prefix(comma + 1);
  }
  // Reached only after all three parts parsed, so a failure never changes the colour.
  color.setRGB(static_cast<std::uint8_t>(components[0]), static_cast<std::uint8_t>(components[1]),
               static_cast<std::uint8_t>(components[2]));
  return true;
}

bool accmGetColorFromACIName(AcCmColor& color, const wchar_t* input) {
  if (input == nullptr) return false;
  const std::wstring_view text = trimmed(input);
  // A number above kACIbyLayer fails here and is then tried as a name, which fails too; the result
  // of setColorIndex decides the rest, for example for an index it rejects.
  std::optional<int> index = parseBoundedInteger(text, AcCmEntityColor::kACIbyLayer);
  if (!index) {
    const auto named = duvrak::cm::colorIndexOfName(text);
    if (!named) return false;
    index = *named;
  }
  return color.setColorIndex(static_cast<std::int16_t>(*index)) == Acad::eOk;
}
