/*
 * Converts between UTF-8 and wide strings, one wchar_t per code point, putting U+FFFD in place of
 * anything malformed or out of range. isValidUtf8 uses the same strict decoder but rejects instead
 * of replacing.
 */
#include "duvrak/Utf.h"

namespace duvrak {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence at text[i]; returns its length, or 0 when it is not well-formed.
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
  const auto c0 = static_cast<unsigned char>(text[i]);
  if (c0 < 0x80) {
    out = c0;
    return 1;
  }
  size_t length;
  char32_t value;
  char32_t minimum;
  // The lead byte gives the length and its payload bits. For example, E2 82 AC: the lead gives 3
  // bytes and value 0x2, then 0x82, then 0x20AC, which is at least 0x800 and so accepted.
  if ((c0 & 0xE0) == 0xC0) {
    length = 2, value = c0 & 0x1F, minimum = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    length = 3, value = c0 & 0x0F, minimum = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    length = 4, value = c0 & 0x07, minimum = 0x10000;
  } else {
    // A lone continuation byte (80..BF) or F8..FF is never a lead.
    return 0;
  }
  // A sequence cut short by the end of the text is malformed.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if (!isContinuation(c)) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  // The minimum rejects overlong forms; for example, C0 80 decodes to 0, which is below 0x80.
  // Surrogates and values past 0x10FFFF are rejected as well.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  out = value;
  return length;
}

}  // namespace

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    // Each wchar_t is taken as a whole code point, so surrogate values are replaced rather than
    // paired.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring fromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    const size_t length = decodeOne(text, i, c);
    if (length == 0) {
      out += kReplacement;
      // Only one byte is skipped, so decoding picks up again at the next byte. For example,
      // "\xC3(" gives U+FFFD and then "(".
      ++i;
    } else {
      out += static_cast<wchar_t>(c);
      i += length;
    }
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    const size_t length = decodeOne(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace duvrak
