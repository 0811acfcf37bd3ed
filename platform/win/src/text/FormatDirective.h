// One conversion directive of a printf format, as the Windows runtime reads it:
//   %[flags][width][.precision][length]conversion
// flags "-+ #0"; width and precision digits or '*'; length hh h l ll L w I I32 I64 z t j.
#pragma once

#include <climits>

namespace duvrak::text {

enum class LengthModifier {
  None,
  Char,         // hh
  Short,        // h
  Long,         // l, w: 32-bit integers (Windows' long), wide characters and strings
  LongLong,     // ll, I64: 64-bit integers
  Int32,        // I32
  PointerSize,  // I, z, t, j
  LongDouble,   // L: long double; 64-bit with integer conversions
};

struct FormatDirective {
  bool leftAlign = false;  // -
  bool forceSign = false;  // +
  bool spaceSign = false;  // ' '
  bool alternate = false;  // #
  bool zeroPad = false;    // 0
  bool widthFromArgument = false;
  bool precisionFromArgument = false;
  int width = 0;
  int precision = -1;  // -1: not given
  LengthModifier length = LengthModifier::None;
  wchar_t conversion = 0;
};

namespace detail {

template <typename Char>
int parseCount(const Char*& p) {
  long long value = 0;
  for (; *p >= Char('0') && *p <= Char('9'); ++p) {
    value = value * 10 + (*p - Char('0'));
    if (value > INT_MAX) value = INT_MAX;  // saturate; keeps reading the digits
  }
  return static_cast<int>(value);
}

template <typename Char>
LengthModifier parseLength(const Char*& p) {
  switch (*p) {
    case Char('h'):
      ++p;
      if (*p == Char('h')) return ++p, LengthModifier::Char;
      return LengthModifier::Short;
    case Char('l'):
      ++p;
      if (*p == Char('l')) return ++p, LengthModifier::LongLong;
      return LengthModifier::Long;
    case Char('w'): return ++p, LengthModifier::Long;
    case Char('L'): return ++p, LengthModifier::LongDouble;
    case Char('z'):
    case Char('t'):
    case Char('j'): return ++p, LengthModifier::PointerSize;
    case Char('I'):
      ++p;
      if (p[0] == Char('6') && p[1] == Char('4')) return p += 2, LengthModifier::LongLong;
      if (p[0] == Char('3') && p[1] == Char('2')) return p += 2, LengthModifier::Int32;
      return LengthModifier::PointerSize;
    default: return LengthModifier::None;
  }
}

}  // namespace detail

// Reads the directive that follows a '%'. Returns the position after its conversion
// character, or null when the format ends first.
template <typename Char>
const Char* parseFormatDirective(const Char* p, FormatDirective& directive) {
  directive = FormatDirective{};
  for (;; ++p) {
    // clang-format off
    if (*p == Char('-')) directive.leftAlign = true;
    else if (*p == Char('+')) directive.forceSign = true;
    else if (*p == Char(' ')) directive.spaceSign = true;
    else if (*p == Char('#')) directive.alternate = true;
    else if (*p == Char('0')) directive.zeroPad = true;
    else break;
    // clang-format on
  }
  if (*p == Char('*')) {
    directive.widthFromArgument = true;
    ++p;
  } else {
    directive.width = detail::parseCount(p);
  }
  if (*p == Char('.')) {
    ++p;
    if (*p == Char('*')) {
      directive.precisionFromArgument = true;
      ++p;
    } else {
      directive.precision = detail::parseCount(p);
    }
  }
  directive.length = detail::parseLength(p);
  if (*p == Char(0)) return nullptr;
  directive.conversion = static_cast<wchar_t>(*p);
  return p + 1;
}

}  // namespace duvrak::text
