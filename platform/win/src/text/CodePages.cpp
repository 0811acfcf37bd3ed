/*
 * Converts between bytes and wide text: ANSI as Windows-1252, and text files by their byte-order
 * mark, falling back to UTF-8 when the bytes are valid UTF-8 and to ANSI otherwise. UTF-16 files
 * go through decodeUtf16, which never fails but substitutes U+FFFD for any surrogate it cannot
 * pair and for a final odd byte.
 */
#include "duvrak/CodePage.h"

#include "duvrak/Utf.h"
#include "text/Windows1252.h"

namespace duvrak {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr wchar_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 code units to characters; an unpaired surrogate or a final odd byte becomes U+FFFD.
std::wstring decodeUtf16(std::string_view bytes, bool bigEndian) {
  auto unitAt = [&](size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::wstring text;
  text.reserve(bytes.size() / 2 + 1);
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    // A pair needs four bytes from i; D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600.
    if (isHighSurrogate(unit) && i + 3 < bytes.size() && isLowSurrogate(unitAt(i + 2))) {
      text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
      // Skips the low surrogate here; the loop step then moves past the next unit.
      i += 2;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      text += kReplacement;
    } else {
      text += static_cast<wchar_t>(unit);
    }
  }
  // The loop ends with i short of the size only when exactly one byte is left over.
  if (i < bytes.size()) text += kReplacement;
  return text;
}

}  // namespace

std::string toAnsi(std::wstring_view text, bool* lossy) { return text::encodeWindows1252(text, '?', lossy); }

std::wstring fromAnsi(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (char b : bytes) text += text::windows1252ToWide(static_cast<unsigned char>(b));
  return text;
}

std::wstring decodeTextFile(std::string_view bytes) {
  // Each branch drops the mark before decoding, so the mark never reaches the text.
  if (bytes.starts_with(kUtf8Bom)) return fromUtf8(bytes.substr(kUtf8Bom.size()));
  if (bytes.starts_with(kUtf16LeBom)) return decodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with(kUtf16BeBom)) return decodeUtf16(bytes.substr(2), true);
  return isValidUtf8(bytes) ? fromUtf8(bytes) : fromAnsi(bytes);
}

}  // namespace duvrak
