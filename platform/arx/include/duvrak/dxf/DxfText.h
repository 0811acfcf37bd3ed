// Text of DXF values. A line of a file is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252 (the code page the drawings we write declare); "\U+XXXX" escapes stand for one
// character each (a pair of them for a character beyond U+FFFF). "\U+0000" stands for no
// character a text can hold: it is kept as the seven characters it is.
// Values are written in Windows-1252: its characters as its bytes, every other one as its escape.
// A line whose bytes would read as UTF-8 (and so as other characters) is written all in escapes.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::dxf {

// A value line's bytes as UTF-8, with its escapes decoded.
std::string decodeDxfText(std::string_view bytes);
// The same into `text`, whose buffer it reuses.
void decodeDxfText(std::string_view bytes, std::string& text);

// UTF-8 text as the bytes of a value line. A backslash that would read as the start of an
// escape is itself escaped, so decodeDxfText(encodeDxfText(t)) == t for any text without a NUL;
// so are line breaks, which a value line cannot hold.
std::string encodeDxfText(std::string_view utf8);
// The same, appended to `line`; a text that needs no encoding is appended as it is.
void appendDxfText(std::string& line, std::string_view utf8);

}  // namespace duvrak::dxf
