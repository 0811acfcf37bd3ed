#include "text/Windows1252.h"

#include <array>

namespace duvrak::text {

namespace {

// Windows-1252 is Latin-1 except for 0x80-0x9F, so a table of those 32 bytes is the whole code
// page, exact and without the per-thread state of an iconv descriptor. (glibc's CP1252
// converter would also reject the five bytes Windows maps to C1 controls: 0x81 0x8D 0x8F 0x90
// 0x9D, which Windows reads as U+0081 ... and writes back.)
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool isInHighControlRange(unsigned value) { return value >= 0x80 && value <= 0x9F; }

}  // namespace

wchar_t windows1252ToWide(unsigned char byte) {
  return isInHighControlRange(byte) ? kHighControls[byte - 0x80] : static_cast<wchar_t>(byte);
}

std::optional<unsigned char> wideToWindows1252(wchar_t character) {
  const auto value = static_cast<unsigned>(character);
  if (value <= 0xFF && !isInHighControlRange(value)) return static_cast<unsigned char>(value);
  // The rest is the 32 entries of the table (a C1 control maps only to itself).
  for (unsigned i = 0; i < kHighControls.size(); ++i) {
    if (static_cast<unsigned>(kHighControls[i]) == value) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string encodeWindows1252(std::wstring_view text, char defaultChar, bool* replaced) {
  std::string bytes;
  bytes.reserve(text.size());
  bool anyReplaced = false;
  for (wchar_t c : text) {
    if (const auto byte = wideToWindows1252(c)) {
      bytes += static_cast<char>(*byte);
    } else {
      bytes += defaultChar;
      anyReplaced = true;
    }
  }
  if (replaced) *replaced = anyReplaced;
  return bytes;
}

}  // namespace duvrak::text
