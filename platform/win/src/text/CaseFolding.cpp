#include "text/CaseFolding.h"

#include <array>
#include <cwctype>

#include "text/PosixLocales.h"
#include "text/Windows1252.h"

namespace duvrak::text {

wchar_t lowerWide(wchar_t character) {
  if (locale_t l = unicodeCtypeLocale()) return static_cast<wchar_t>(towlower_l(character, l));
  return (character >= L'A' && character <= L'Z') ? character + (L'a' - L'A') : character;
}

wchar_t upperWide(wchar_t character) {
  if (locale_t l = unicodeCtypeLocale()) return static_cast<wchar_t>(towupper_l(character, l));
  return (character >= L'a' && character <= L'z') ? character - (L'a' - L'A') : character;
}

unsigned char lowerAnsi(unsigned char byte) {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> lower{};
    for (unsigned b = 0; b < lower.size(); ++b) {
      const auto self = static_cast<unsigned char>(b);
      lower[b] = wideToWindows1252(lowerWide(windows1252ToWide(self))).value_or(self);
    }
    return lower;
  }();
  return table[byte];
}

}  // namespace duvrak::text
