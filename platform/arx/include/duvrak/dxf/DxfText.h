// Text of DXF values. A line of a file is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252 (the code page of older drawings); "\U+XXXX" escapes stand for one character
// each (a pair of them for a character beyond U+FFFF). Values are written as ASCII: every other
// character as its escape, so that the file reads the same in any code page.
#pragma once

#include <string>
#include <string_view>

namespace duvrak::dxf {

// A value line's bytes as UTF-8, with its escapes decoded.
std::string decodeDxfText(std::string_view bytes);

// UTF-8 text as the ASCII of a value line. A backslash that would read as the start of an
// escape is itself escaped, so decodeDxfText(encodeDxfText(t)) == t for any text; so are line
// breaks, which a value line cannot hold.
std::string encodeDxfText(std::string_view utf8);

}  // namespace duvrak::dxf
