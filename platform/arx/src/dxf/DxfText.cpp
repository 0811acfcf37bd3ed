#include "duvrak/dxf/DxfText.h"

#include <algorithm>

#include "duvrak/CodePage.h"
#include "duvrak/Utf.h"

namespace duvrak::dxf {

namespace {

constexpr std::string_view kEscapeStart = "\\U+";
constexpr std::size_t kEscapeLength = 7;  // \U+XXXX

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character of the escape starting at `at`, or -1 when no escape starts there.
long escapeAt(std::string_view text, std::size_t at) {
  if (text.size() - at < kEscapeLength || text.compare(at, kEscapeStart.size(), kEscapeStart) != 0) return -1;
  long value = 0;
  for (std::size_t i = at + kEscapeStart.size(); i < at + kEscapeLength; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool isHighSurrogate(long c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(long c) { return c >= 0xDC00 && c <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void appendEscape(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kEscapeStart;
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
}

std::string decodeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const long c = text[i] == '\\' ? escapeAt(text, i) : -1;
    if (c < 0) {
      out.push_back(text[i++]);
      continue;
    }
    i += kEscapeLength;
    if (isHighSurrogate(c)) {
      const long low = escapeAt(text, i);
      if (isLowSurrogate(low)) {
        i += kEscapeLength;
        appendUtf8(out, static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
        continue;
      }
    }
    appendUtf8(out, isHighSurrogate(c) || isLowSurrogate(c) ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

// A character a value line cannot carry as it is: non-ASCII, and control characters but tab.
bool needsEscape(char32_t c) { return c >= 0x80 || (c < 0x20 && c != '\t') || c == 0x7F; }

}  // namespace

std::string decodeDxfText(std::string_view bytes) {
  std::string text = isValidUtf8(bytes) ? std::string(bytes) : toUtf8(fromAnsi(bytes));
  if (text.find(kEscapeStart) == std::string::npos) return text;
  return decodeEscapes(text);
}

std::string encodeDxfText(std::string_view utf8) {
  const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
    return needsEscape(static_cast<unsigned char>(c));
  });
  if (plain && utf8.find(kEscapeStart) == std::string_view::npos) return std::string(utf8);

  const std::wstring text = fromUtf8(utf8);
  std::string out;
  out.reserve(utf8.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    if (c >= 0x10000) {
      const char32_t offset = c - 0x10000;
      appendEscape(out, 0xD800 + (offset >> 10));
      appendEscape(out, 0xDC00 + (offset & 0x3FF));
    } else if (needsEscape(c)) {
      appendEscape(out, c);
    } else if (c == '\\' && i + kEscapeLength <= text.size() && text.compare(i, 3, L"\\U+") == 0 &&
               std::all_of(text.begin() + i + 3, text.begin() + i + kEscapeLength,
                           [](wchar_t d) { return d < 0x80 && hexValue(static_cast<char>(d)) >= 0; })) {
      appendEscape(out, '\\');  // a literal backslash that would otherwise start an escape
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace duvrak::dxf
