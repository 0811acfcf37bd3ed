// One character of Windows-1252, the ANSI code page, each way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvrak::text {

wchar_t windows1252ToWide(unsigned char byte);

// The byte for a character, or nothing when Windows-1252 cannot hold it.
std::optional<unsigned char> wideToWindows1252(wchar_t character);

// Whole text; a character the code page cannot hold becomes `defaultChar`, and `replaced` (when
// given) says whether that happened.
std::string encodeWindows1252(std::wstring_view text, char defaultChar, bool* replaced);

}  // namespace duvrak::text
