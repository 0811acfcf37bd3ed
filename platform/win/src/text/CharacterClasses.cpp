/*
 * Classifies wide characters: ASCII by fixed ranges, other characters through the Unicode ctype
 * locale, and as false when that locale is null; digits are ASCII only.
 */
#include "duvrak/CharacterClasses.h"

#include <wctype.h>

#include "text/PosixLocales.h"

namespace duvrak {

namespace {

bool isAscii(wchar_t character) { return character >= 0 && character < 0x80; }

}  // namespace

bool isDigitChar(wchar_t character) { return character >= L'0' && character <= L'9'; }

bool isLetterChar(wchar_t character) {
  if (isAscii(character)) return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z');
  const locale_t locale = text::unicodeCtypeLocale();
  return locale && iswalpha_l(static_cast<wint_t>(character), locale);
}

bool isSpaceChar(wchar_t character) {
  // The range from tab to carriage return takes in newline, vertical tab and form feed as well.
  if (isAscii(character)) return character == L' ' || (character >= L'\t' && character <= L'\r');
  const locale_t locale = text::unicodeCtypeLocale();
  return locale && iswspace_l(static_cast<wint_t>(character), locale);
}

}  // namespace duvrak
