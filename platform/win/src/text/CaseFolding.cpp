/*
 * Maps case one wide character at a time: ASCII by fixed arithmetic, anything else through the
 * locale that text::unicodeCtypeLocale returns, and unchanged when that locale is null. The string
 * mappers and the case-blind comparisons are built on lowerChar and upperChar, and the comparisons
 * go by upper case; since each character maps to exactly one character, no mapping changes a
 * string's length. lowerAnsi reuses lowerChar by round-tripping each byte through Windows-1252
 * into a table.
 */
#include "text/CaseFolding.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "text/PosixLocales.h"
#include "text/Windows1252.h"

namespace duvrak {

namespace {

bool isAscii(wchar_t character) { return character >= 0 && character < 0x80; }

template <typename MapChar>
std::wstring mapText(std::wstring_view text, MapChar map) {
  std::wstring mapped(text);
  for (wchar_t& character : mapped) character = map(character);
  return mapped;
}

}  // namespace

wchar_t lowerChar(wchar_t character) {
  // The two ASCII letter ranges are a fixed distance apart, so 'G' plus the difference gives 'g';
  // every other ASCII character passes through unchanged.
  if (isAscii(character)) return (character >= L'A' && character <= L'Z') ? character + (L'a' - L'A') : character;
  const locale_t locale = text::unicodeCtypeLocale();
  return locale ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(character), locale)) : character;
}

wchar_t upperChar(wchar_t character) {
  if (isAscii(character)) return (character >= L'a' && character <= L'z') ? character - (L'a' - L'A') : character;
  const locale_t locale = text::unicodeCtypeLocale();
  return locale ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(character), locale)) : character;
}

std::wstring lowerCase(std::wstring_view text) { return mapText(text, lowerChar); }

std::wstring upperCase(std::wstring_view text) { return mapText(text, upperChar); }

bool equalNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return upperChar(x) == upperChar(y); });
}

int compareNoCase(std::wstring_view a, std::wstring_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const wchar_t x = upperChar(a[i]);
    const wchar_t y = upperChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With all common characters equal, the shorter string sorts first: "ab" against "ABC" gives -1.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

namespace text {

unsigned char lowerAnsi(unsigned char byte) {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> lower{};
    for (unsigned b = 0; b < lower.size(); ++b) {
      const auto self = static_cast<unsigned char>(b);
      // A lower case that the code page cannot hold leaves the byte as it is.
      lower[b] = wideToWindows1252(lowerChar(windows1252ToWide(self))).value_or(self);
    }
    return lower;
  }();
  return table[byte];
}

}  // namespace text

}  // namespace duvrak
