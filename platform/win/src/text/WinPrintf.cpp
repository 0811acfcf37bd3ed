// The printf engine with the Windows rules (see duvrak/WinFormat.h), one template for wide and
// narrow formats. The C library is used only for the digits of floating-point values.
#include "duvrak/WinFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

#include "duvrak/CodePage.h"
#include "text/BoundedLength.h"
#include "text/FloatDigits.h"
#include "text/FormatDirective.h"

namespace duvrak {

namespace {

using text::FormatDirective;
using text::LengthModifier;

// Widths and precisions that would make padding beyond any readable text are cut to this, so a
// damaged format string cannot ask for gigabytes of spaces.
constexpr int kMaxFieldLength = 1 << 20;

// The caller's arguments, read in order. The list is copied, so the caller's own va_list is
// left as it was and can be formatted again.
class Arguments {
 public:
  explicit Arguments(va_list args) { va_copy(args_, args); }
  ~Arguments() { va_end(args_); }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  template <typename T>
  T next() {
    return va_arg(args_, T);
  }

 private:
  va_list args_;
};

struct Integer {
  unsigned long long magnitude = 0;
  bool negative = false;
};

Integer readSigned(Arguments& args, LengthModifier length) {
  long long value;
  switch (length) {
    case LengthModifier::Char: value = static_cast<signed char>(args.next<int>()); break;
    case LengthModifier::Short: value = static_cast<short>(args.next<int>()); break;
    case LengthModifier::LongLong:
    case LengthModifier::LongDouble: value = args.next<long long>(); break;
    case LengthModifier::PointerSize: value = args.next<intptr_t>(); break;
    default: value = args.next<int>(); break;  // int, and Windows' 32-bit long
  }
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative value exact.
  const auto magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  return {magnitude, negative};
}

Integer readUnsigned(Arguments& args, LengthModifier length) {
  switch (length) {
    case LengthModifier::Char: return {static_cast<unsigned char>(args.next<unsigned>())};
    case LengthModifier::Short: return {static_cast<unsigned short>(args.next<unsigned>())};
    case LengthModifier::LongLong:
    case LengthModifier::LongDouble: return {args.next<unsigned long long>()};
    case LengthModifier::PointerSize: return {args.next<uintptr_t>()};
    default: return {args.next<unsigned>()};
  }
}

std::string digitsOf(unsigned long long value, unsigned base, bool upperCase) {
  const char* symbols = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string digits;
  do {
    digits += symbols[value % base];
    value /= base;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// Whether a %c / %s argument is wide: h makes it narrow, l and w wide; otherwise the lower-case
// conversion has the format's own width and the upper-case one (%C, %S) the other.
bool takesWideArgument(const FormatDirective& directive, bool wideFormat) {
  switch (directive.length) {
    case LengthModifier::Char:
    case LengthModifier::Short: return false;
    case LengthModifier::Long:
    case LengthModifier::LongLong: return true;
    default: break;
  }
  const bool upperCase = directive.conversion == L'C' || directive.conversion == L'S';
  return upperCase ? !wideFormat : wideFormat;
}

// Text of either width in the result's width: narrow text is in the ANSI code page.
template <typename Out>
std::basic_string<Out> inResultWidth(std::string_view narrow) {
  if constexpr (std::is_same_v<Out, char>)
    return std::string(narrow);
  else
    return fromAnsi(narrow);
}
template <typename Out>
std::basic_string<Out> inResultWidth(std::wstring_view wide) {
  if constexpr (std::is_same_v<Out, wchar_t>)
    return std::wstring(wide);
  else
    return toAnsi(wide);
}

template <typename Out>
class Formatter {
 public:
  Formatter(const Out* format, va_list args) : format_(format), args_(args) {}

  std::basic_string<Out> run() {
    const Out* p = format_;
    while (*p != Out(0)) {
      if (*p != Out('%')) {
        out_ += *p++;
        continue;
      }
      FormatDirective directive;
      const Out* end = text::parseFormatDirective(p + 1, directive);
      if (end == nullptr) {  // the format ends inside a directive: keep it as text
        out_.append(p);
        break;
      }
      if (!convert(directive)) out_.append(p, end);  // unknown conversion: copied as is
      p = end;
    }
    return std::move(out_);
  }

 private:
  static constexpr bool kWide = std::is_same_v<Out, wchar_t>;

  // Appends one conversion; false (with nothing read or written) when it is not one.
  bool convert(FormatDirective& directive) {
    const wchar_t c = directive.conversion;
    if (c == L'%') {
      out_ += Out('%');
      return true;
    }
    if (std::wstring_view(L"diuoxXcCsSeEfFgGaApn").find(c) == std::wstring_view::npos) return false;
    resolveWidthAndPrecision(directive);
    switch (c) {
      case L'd':
      case L'i': appendInteger(directive, readSigned(args_, directive.length), 10, true); break;
      case L'u': appendInteger(directive, readUnsigned(args_, directive.length), 10, false); break;
      case L'o': appendInteger(directive, readUnsigned(args_, directive.length), 8, false); break;
      case L'x':
      case L'X': appendInteger(directive, readUnsigned(args_, directive.length), 16, false); break;
      case L'c':
      case L'C': appendCharacter(directive); break;
      case L's':
      case L'S': appendString(directive); break;
      case L'p': appendPointer(directive); break;
      case L'n': args_.next<void*>(); break;  // writing through the argument is refused
      default: appendFloat(directive); break;
    }
    return true;
  }

  // Reads the * arguments (width first) and bounds the width.
  void resolveWidthAndPrecision(FormatDirective& directive) {
    if (directive.widthFromArgument) {
      const long long width = args_.next<int>();
      // A negative width is a '-' flag and its absolute value.
      if (width < 0) directive.leftAlign = true;
      directive.width = static_cast<int>(std::min<long long>(width < 0 ? -width : width, kMaxFieldLength));
    }
    if (directive.precisionFromArgument) {
      const int precision = args_.next<int>();
      directive.precision = precision < 0 ? -1 : precision;  // a negative precision is none
    }
    directive.width = std::min(directive.width, kMaxFieldLength);
  }

  // prefix (sign, 0x) + body, padded to the width: spaces before, zeros between prefix and body,
  // or spaces after when left-aligned.
  template <typename BodyChar>
  void appendField(const FormatDirective& directive, std::string_view prefix, std::basic_string_view<BodyChar> body,
                   bool zeroFill) {
    const size_t length = prefix.size() + body.size();
    const size_t padding = static_cast<size_t>(directive.width) > length ? directive.width - length : 0;
    zeroFill = zeroFill && !directive.leftAlign;
    if (!directive.leftAlign && !zeroFill) out_.append(padding, Out(' '));
    for (char ch : prefix) out_ += static_cast<Out>(ch);
    if (zeroFill) out_.append(padding, Out('0'));
    for (BodyChar ch : body) out_ += static_cast<Out>(ch);
    if (directive.leftAlign) out_.append(padding, Out(' '));
  }

  void appendInteger(const FormatDirective& directive, Integer value, unsigned base, bool isSigned) {
    const bool upperCase = directive.conversion == L'X';
    std::string digits = digitsOf(value.magnitude, base, upperCase);
    if (directive.precision >= 0) {
      const size_t minimum = static_cast<size_t>(std::min(directive.precision, kMaxFieldLength));
      if (minimum == 0 && value.magnitude == 0) digits.clear();
      if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
    }
    std::string prefix;
    if (isSigned) {
      if (value.negative)
        prefix = "-";
      else if (directive.forceSign)
        prefix = "+";
      else if (directive.spaceSign)
        prefix = " ";
    }
    if (directive.alternate) {
      if (base == 8 && (digits.empty() || digits.front() != '0')) digits.insert(0, "0");
      if (base == 16 && value.magnitude != 0) prefix += upperCase ? "0X" : "0x";
    }
    // With a precision the zeros come from the precision, never from the '0' flag.
    appendField(directive, prefix, std::string_view(digits), directive.zeroPad && directive.precision < 0);
  }

  void appendCharacter(const FormatDirective& directive) {
    if (takesWideArgument(directive, kWide)) {
      const auto character = static_cast<wchar_t>(args_.next<unsigned>());  // wint_t
      appendText(directive, inResultWidth<Out>(std::wstring_view(&character, 1)));
    } else {
      const auto character = static_cast<char>(args_.next<int>());
      appendText(directive, inResultWidth<Out>(std::string_view(&character, 1)));
    }
  }

  void appendString(const FormatDirective& directive) {
    if (takesWideArgument(directive, kWide))
      appendStringArgument<wchar_t>(directive, L"(null)");
    else
      appendStringArgument<char>(directive, "(null)");
  }

  template <typename ArgChar>
  void appendStringArgument(const FormatDirective& directive, const ArgChar* nullText) {
    const ArgChar* chars = args_.next<const ArgChar*>();
    if (chars == nullptr) chars = nullText;
    // With a precision the string need not be terminated: nothing past the precision is read.
    const size_t length = directive.precision < 0
                              ? std::char_traits<ArgChar>::length(chars)
                              : text::boundedLength(chars, static_cast<size_t>(directive.precision));
    appendText(directive, inResultWidth<Out>(std::basic_string_view<ArgChar>(chars, length)));
  }

  // Text is padded like a number; the runtime fills with zeros here too when '0' is given.
  void appendText(const FormatDirective& directive, const std::basic_string<Out>& text) {
    appendField(directive, {}, std::basic_string_view<Out>(text), directive.zeroPad);
  }

  // The pointer's value as upper-case hex digits, as many as a pointer holds (no "0x").
  void appendPointer(const FormatDirective& directive) {
    const auto value = reinterpret_cast<uintptr_t>(args_.next<void*>());
    std::string digits = digitsOf(value, 16, true);
    digits.insert(0, sizeof(void*) * 2 - digits.size(), '0');
    appendField(directive, {}, std::string_view(digits), false);
  }

  void appendFloat(const FormatDirective& directive) {
    std::string conversion = "%";
    if (directive.forceSign) conversion += '+';
    if (directive.spaceSign) conversion += ' ';
    if (directive.alternate) conversion += '#';
    const bool hexadecimal = directive.conversion == L'a' || directive.conversion == L'A';
    int precision = directive.precision;
    if (precision < 0 && hexadecimal && directive.length != LengthModifier::LongDouble) {
      precision = 13;  // the runtime writes every hex digit of a double's fraction
    }
    if (precision >= 0) conversion += '.' + std::to_string(std::min(precision, kMaxFieldLength));
    bool finite;
    std::string digits;
    if (directive.length == LengthModifier::LongDouble) {
      const long double value = args_.next<long double>();
      finite = std::isfinite(value);
      digits = text::floatDigits(conversion + 'L' + static_cast<char>(directive.conversion), value);
    } else {
      const double value = args_.next<double>();
      finite = std::isfinite(value);
      digits = text::floatDigits(conversion + static_cast<char>(directive.conversion), value);
    }
    // Zeros of the width go after the sign and any "0x".
    size_t prefixLength = (!digits.empty() && (digits[0] == '-' || digits[0] == '+' || digits[0] == ' ')) ? 1 : 0;
    if (hexadecimal && digits.size() >= prefixLength + 2 && digits[prefixLength] == '0') prefixLength += 2;
    const std::string_view all(digits);
    appendField(directive, all.substr(0, prefixLength), all.substr(prefixLength), directive.zeroPad && finite);
  }

  const Out* format_;
  Arguments args_;
  std::basic_string<Out> out_;
};

template <typename Out>
std::basic_string<Out> formatWith(const Out* format, va_list args) {
  if (format == nullptr) return {};
  return Formatter<Out>(format, args).run();
}

}  // namespace

std::wstring formatWide(const wchar_t* format, va_list args) { return formatWith(format, args); }

std::wstring formatWideV(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = formatWide(format, args);
  va_end(args);
  return text;
}

std::string formatNarrow(const char* format, va_list args) { return formatWith(format, args); }

std::string formatNarrowV(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatNarrow(format, args);
  va_end(args);
  return text;
}

}  // namespace duvrak
