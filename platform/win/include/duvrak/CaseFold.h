// Case folding of wide text over the whole of Unicode that the C library knows (accented letters
// included), independent of the process's locale: the one rule for every name the platform
// matches or sorts without case (files, environment variables, registry keys, commands).
// Without a UTF-8 locale on the system only ASCII letters fold.
#pragma once

#include <string>
#include <string_view>

namespace duvrak {

wchar_t lowerChar(wchar_t character);
wchar_t upperChar(wchar_t character);

std::wstring lowerCase(std::wstring_view text);
std::wstring upperCase(std::wstring_view text);

// Whether the texts are the same once both are folded to upper case.
bool equalNoCase(std::wstring_view a, std::wstring_view b);

// Negative, zero or positive as `a` sorts before, with or after `b` when both are folded to upper
// case and compared by code point, as Windows orders names (so "_X" sorts after the letters).
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace duvrak
