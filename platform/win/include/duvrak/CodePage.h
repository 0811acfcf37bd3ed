// The ANSI code page (Windows-1252, its five undefined bytes mapped to the matching C1 characters)
// and the decoding of the text files the system reads (UTF-8, else Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace duvrak {

// Wide text to Windows-1252; a character the code page cannot hold becomes '?'.
// When `lossy` is given it is set to whether any character was replaced.
std::string toAnsi(std::wstring_view text, bool* lossy = nullptr);
std::wstring fromAnsi(std::string_view bytes);

// A text file's bytes as text: a UTF-8 byte-order mark is dropped and the rest read as UTF-8
// (a malformed byte becomes U+FFFD); a UTF-16 byte-order mark (LE or BE, as Windows editors
// write "Unicode" files) reads the rest as UTF-16; without a mark, valid UTF-8 is read as
// UTF-8 and anything else as Windows-1252.
std::wstring decodeTextFile(std::string_view bytes);

}  // namespace duvrak
