/*
 * Maps colour names to indexes and back through one table of the seven standard colours plus
 * ByLayer and ByBlock, each with an English and an Italian name. Both lookups scan the table in
 * order and stop at the first match.
 */
#include "ColorNames.h"

#include <algorithm>
#include <cwctype>

namespace duvrak::cm {

namespace {

struct NamedColor {
  std::int16_t index;
  const wchar_t* english;
  const wchar_t* italian;  // also the display name
};

constexpr NamedColor kNamedColors[] = {
    {1, L"red", L"rosso"},    {2, L"yellow", L"giallo"},     {3, L"green", L"verde"},
    {4, L"cyan", L"ciano"},   {5, L"blue", L"blu"},          {6, L"magenta", L"magenta"},
    {7, L"white", L"bianco"}, {256, L"ByLayer", L"DaLayer"}, {0, L"ByBlock", L"DaBlocco"},
};

// Whole strings only: lengths must match, and characters are compared after towlower, which
// follows the current C locale.
bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

}  // namespace

std::optional<std::int16_t> colorIndexOfName(std::wstring_view name) {
  for (const NamedColor& color : kNamedColors)
    if (equalsNoCase(name, color.english) || equalsNoCase(name, color.italian)) return color.index;
  return std::nullopt;
}

const wchar_t* displayNameOfIndex(int colorIndex) {
  for (const NamedColor& color : kNamedColors)
    if (color.index == colorIndex) return color.italian;
  return nullptr;
}

}  // namespace duvrak::cm
