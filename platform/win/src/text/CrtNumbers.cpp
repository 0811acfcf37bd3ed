// The runtime's conversions between numbers and text.
#include <mscrt.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <cwchar>
#include <string>

#include "text/PosixLocales.h"

namespace {

using duvrak::text::cLocale;

// A decimal integer as the runtime reads one (spaces, sign, digits), saturated to [low, high].
template <typename Result>
Result readDecimal(const wchar_t* text) {
  if (text == nullptr) {
    errno = EINVAL;
    return 0;
  }
  constexpr long long low = std::numeric_limits<Result>::min();
  constexpr long long high = std::numeric_limits<Result>::max();
  const long long value = wcstoll_l(text, nullptr, 10, cLocale());
  if (value < low || value > high) errno = ERANGE;
  return static_cast<Result>(std::clamp(value, low, high));
}

bool isRadix(int radix) { return radix >= 2 && radix <= 36; }

// A value to write: its sign and magnitude.
struct Number {
  bool negative = false;
  unsigned long long magnitude = 0;
};

// A signed value is signed only in radix 10; in any other radix its bits (`bits`, the value as
// the unsigned type of its own size) are written.
Number signedNumber(long long value, unsigned long long bits, int radix) {
  if (radix == 10 && value < 0) return {true, 0ULL - static_cast<unsigned long long>(value)};
  return {false, bits};
}

std::wstring numberText(Number number, int radix) {
  std::wstring digits;
  unsigned long long magnitude = number.magnitude;
  do {
    digits += L"0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix];
    magnitude /= radix;
  } while (magnitude != 0);
  if (number.negative) digits += L'-';
  std::reverse(digits.begin(), digits.end());
  return digits;
}

errno_t writeNumberSecure(Number number, wchar_t* buffer, size_t size, int radix) {
  if (buffer == nullptr || size == 0) return errno = EINVAL;
  buffer[0] = L'\0';
  if (!isRadix(radix)) return errno = EINVAL;
  const std::wstring digits = numberText(number, radix);
  if (digits.size() >= size) return errno = ERANGE;
  std::copy(digits.begin(), digits.end(), buffer);
  buffer[digits.size()] = L'\0';
  return 0;
}

// The non-secure forms trust the caller's buffer to be large enough (33 characters always are,
// 65 for 64-bit values).
wchar_t* writeNumber(Number number, wchar_t* buffer, int radix) {
  if (buffer == nullptr) return nullptr;
  writeNumberSecure(number, buffer, SIZE_MAX, radix);
  return buffer;
}

}  // namespace

extern "C" {

double _wtof(const wchar_t* text) {
  if (text == nullptr) {
    errno = EINVAL;
    return 0;
  }
  return wcstod_l(text, nullptr, cLocale());
}

int _wtoi(const wchar_t* text) { return readDecimal<int>(text); }
LONG _wtol(const wchar_t* text) { return readDecimal<LONG>(text); }
long long _wtoi64(const wchar_t* text) { return readDecimal<long long>(text); }

long long _wcstoi64(const wchar_t* text, wchar_t** end, int base) {
  if (text == nullptr || base == 1 || base < 0 || base > 36) {
    errno = EINVAL;
    if (end != nullptr) *end = const_cast<wchar_t*>(text);
    return 0;
  }
  return wcstoll_l(text, end, base, cLocale());
}

wchar_t* _itow(int value, wchar_t* buffer, int radix) {
  return writeNumber(signedNumber(value, static_cast<unsigned>(value), radix), buffer, radix);
}
wchar_t* _ltow(LONG value, wchar_t* buffer, int radix) {
  return writeNumber(signedNumber(value, static_cast<ULONG>(value), radix), buffer, radix);
}
wchar_t* _ultow(ULONG value, wchar_t* buffer, int radix) { return writeNumber({false, value}, buffer, radix); }
wchar_t* _i64tow(long long value, wchar_t* buffer, int radix) {
  return writeNumber(signedNumber(value, static_cast<unsigned long long>(value), radix), buffer, radix);
}
wchar_t* _ui64tow(unsigned long long value, wchar_t* buffer, int radix) {
  return writeNumber({false, value}, buffer, radix);
}
errno_t _itow_s(int value, wchar_t* buffer, size_t sizeInCharacters, int radix) {
  return writeNumberSecure(signedNumber(value, static_cast<unsigned>(value), radix), buffer, sizeInCharacters, radix);
}
errno_t _i64tow_s(long long value, wchar_t* buffer, size_t sizeInCharacters, int radix) {
  return writeNumberSecure(signedNumber(value, static_cast<unsigned long long>(value), radix), buffer, sizeInCharacters,
                           radix);
}

}  // extern "C"
