#include "duvrak/dxf/DxfText.h"

#include <algorithm>
#include <optional>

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

// The character of the escape starting at `at`, or -1 when no escape starts there. "\U+0000"
// is no escape: a text cannot hold its character.
template <class Char>
long escapeAt(std::basic_string_view<Char> text, std::size_t at) {
  constexpr Char kStart[] = {'\\', 'U', '+'};
  if (text.size() - at < kEscapeLength || !std::equal(kStart, kStart + 3, text.begin() + at)) return -1;
  long value = 0;
  for (std::size_t i = at + kEscapeStart.size(); i < at + kEscapeLength; ++i) {
    const int digit = text[i] < 0x80 ? hexValue(static_cast<char>(text[i])) : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value != 0 ? value : -1;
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

// A character a value line cannot carry as it is: control characters but tab.
bool isControl(char32_t c) { return (c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0); }

// The Windows-1252 byte of a character that is no control; nothing when the code page lacks it.
std::optional<char> codePageByte(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  if (c >= 0x10000 || isControl(c)) return std::nullopt;
  bool lossy = false;
  const wchar_t wide = static_cast<wchar_t>(c);
  const std::string byte = toAnsi(std::wstring_view(&wide, 1), &lossy);
  if (lossy || byte.size() != 1) return std::nullopt;
  return byte.front();
}

// The text as a value line: characters of the code page as its bytes (when `codePage`), others
// as escapes.
std::string encodeLine(std::wstring_view text, bool codePage) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    const std::optional<char> byte = isControl(c) || (!codePage && c >= 0x80) ? std::nullopt : codePageByte(c);
    if (c == '\\' && escapeAt(text, i) >= 0) {
      appendEscape(out, '\\');  // a literal backslash that would otherwise start an escape
    } else if (byte) {
      out.push_back(*byte);
    } else if (c >= 0x10000) {
      const char32_t offset = c - 0x10000;
      appendEscape(out, 0xD800 + (offset >> 10));
      appendEscape(out, 0xDC00 + (offset & 0x3FF));
    } else {
      appendEscape(out, c);
    }
  }
  return out;
}

// Plain ASCII without control characters or escapes: a value line as it stands.
bool needsNoEncoding(std::string_view utf8) {
  const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || isControl(byte);
  });
  return plain && utf8.find(kEscapeStart) == std::string_view::npos;
}

bool hasByteAbove127(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::string decodeDxfText(std::string_view bytes) {
  std::string text;
  decodeDxfText(bytes, text);
  return text;
}

void decodeDxfText(std::string_view bytes, std::string& text) {
  if (isValidUtf8(bytes)) {
    text.assign(bytes);
  } else {
    text = toUtf8(fromAnsi(bytes));
  }
  if (text.find(kEscapeStart) != std::string::npos) text = decodeEscapes(text);
}

std::string encodeDxfText(std::string_view utf8) {
  if (needsNoEncoding(utf8)) return std::string(utf8);

  const std::wstring text = fromUtf8(utf8);
  std::string line = encodeLine(text, true);
  // Code-page bytes that happen to be valid UTF-8 would read back as other characters.
  if (hasByteAbove127(line) && isValidUtf8(line)) line = encodeLine(text, false);
  return line;
}

void appendDxfText(std::string& line, std::string_view utf8) {
  if (needsNoEncoding(utf8)) {
    line += utf8;
  } else {
    line += encodeDxfText(utf8);
  }
}

}  // namespace duvrak::dxf
