// The text layer shared by the readers of the host's definition files (hatch patterns, linetypes):
// reading and decoding the file, splitting it into lines, trimming fields and reading numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acadstrc.h"

namespace duvrak::definition_file {

// `text` without the blanks (space, tab, CR, LF, FF, VT) at either end.
std::wstring_view trimmed(std::wstring_view text);

// The name and the description of a header line "*NAME, description", given without its '*';
// both trimmed, the description empty when there is no comma.
struct DefinitionHeader {
  std::wstring name;
  std::wstring description;
};
DefinitionHeader parseHeader(std::wstring_view text);

// A decimal number in the C form ("-.5", "1.5E+01"), the whole field; nothing otherwise
// (empty, a second sign, non-ASCII text, infinity or NaN).
std::optional<double> parseNumber(std::wstring_view field);

// Reads the file `windowsPath` into `text`, decoded as the host decodes its text files.
// eFileNotFound when the path maps to no regular file, eFileAccessErr when it cannot be read.
Acad::ErrorStatus readText(std::wstring_view windowsPath, std::wstring& text);

// Parses `text` line by line with a `Parser` built on a vector of `Definition`: `Parser` has
// `bool line(std::wstring_view)`, called once per line ('\n' separated) until one is refused,
// `bool finish()` at the end, and `error()` returning the `Error` of a refusal. On success
// `definitions` takes what was read; on a refusal it is emptied, `*error` (when given) is
// filled in and eInvalidInput returned.
template <typename Parser, typename Definition, typename Error>
Acad::ErrorStatus parseLines(std::wstring_view text, std::vector<Definition>& definitions, Error* error) {
  std::vector<Definition> parsed;
  Parser parser(parsed);
  bool ok = true;
  while (ok) {
    const std::size_t end = text.find(L'\n');
    ok = parser.line(text.substr(0, end));
    if (end == std::wstring_view::npos) break;
    text.remove_prefix(end + 1);
  }
  ok = ok && parser.finish();
  if (!ok) {
    if (error != nullptr) *error = parser.error();
    definitions.clear();
    return Acad::eInvalidInput;
  }
  definitions = std::move(parsed);
  return Acad::eOk;
}

}  // namespace duvrak::definition_file
