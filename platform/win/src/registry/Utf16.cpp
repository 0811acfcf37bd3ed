/*
 * Converts between wide text and the little-endian UTF-16 bytes the registry stores. toUtf16Bytes
 * splits code points above U+FFFF into surrogate pairs. fromUtf16Bytes joins only an adjacent
 * high-then-low pair and passes every other unit through unchanged. wellFormedStringText decodes
 * with fromUtf16Bytes, then rejects text that could not be written as one quoted line.
 */
#include "registry/Utf16.h"

namespace duvrak::registry {

namespace {

bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUnit(std::vector<uint8_t>& bytes, uint32_t unit) {
  bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
  bytes.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> toUtf16Bytes(std::wstring_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (const wchar_t c : text) {
    auto code = static_cast<uint32_t>(c);
    // Values past the Unicode range become U+FFFD. For U+1F600, code - 0x10000 = 0xF600, which
    // gives the pair 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (code > 0x10FFFF) code = 0xFFFD;
    if (code >= 0x10000) {
      code -= 0x10000;
      appendUnit(bytes, 0xD800 + (code >> 10));
      appendUnit(bytes, 0xDC00 + (code & 0x3FF));
    } else {
      appendUnit(bytes, code);
    }
  }
  return bytes;
}

std::wstring fromUtf16Bytes(std::span<const uint8_t> bytes) {
  std::wstring text;
  const size_t units = bytes.size() / 2;
  text.reserve(units);
  auto unitAt = [&](size_t i) { return static_cast<uint32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
  for (size_t i = 0; i < units; ++i) {
    const uint32_t unit = unitAt(i);
    // A high surrogate in the last unit, or one not followed by a low surrogate, falls to the else
    // branch and is kept as a lone unit.
    if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00)));
      ++i;
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

std::optional<std::wstring> wellFormedStringText(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  if (bytes[bytes.size() - 2] != 0 || bytes[bytes.size() - 1] != 0) return std::nullopt;
  // The terminating NUL unit, checked just above, is cut off before decoding, so any NUL left in
  // the text is an embedded one.
  std::wstring text = fromUtf16Bytes(bytes.first(bytes.size() - 2));
  for (const wchar_t c : text) {
    const auto code = static_cast<uint32_t>(c);
    // Joined pairs decode to values at or above 0x10000, so a value in 0xD800-0xDFFF here can only
    // be a surrogate that fromUtf16Bytes left unpaired.
    if (code == 0 || code == L'\r' || code == L'\n' || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  }
  return text;
}

}  // namespace duvrak::registry
