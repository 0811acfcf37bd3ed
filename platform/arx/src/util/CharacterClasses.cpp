/*
 * Exposes the host's letter, digit and space tests as C entry points, reading each int argument as
 * a wide character.
 */
#include "acutstr.h"
#include "duvrak/CharacterClasses.h"

extern "C" int acutIsAlNum(int character) {
  const auto wide = static_cast<wchar_t>(character);
  return duvrak::isLetterChar(wide) || duvrak::isDigitChar(wide);
}

extern "C" int acutIsSpace(int character) { return duvrak::isSpaceChar(static_cast<wchar_t>(character)); }
