// UTF-8 <-> wide text at the boundary with Linux (terminal, files, file names, libraries).
// Invalid UTF-8 bytes become U+FFFD; wide characters outside Unicode are written as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace duvrak {

std::string toUtf8(std::wstring_view text);
std::wstring fromUtf8(std::string_view text);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);

}  // namespace duvrak
