// Linetype files (.lin): the one reader of the host's linetype files and of the family's own.
//
// A file is a list of linetypes. A linetype is a header line "*NAME[,description]" followed by
// exactly one definition line "A,element,element,...": the alignment (always A) and the pattern's
// elements, each a length (positive: a dash drawn, negative: a gap, zero: a dot) or a complex
// element in brackets (a text or a shape drawn along the line: "[\"GAS\",STANDARD,S=.1]"), which
// is kept as written. The first element is a dash or a dot, and at least two lengths are given.
// A line starting with ';' is a comment (";;" by custom); blank lines are ignored. Names are
// matched without case. The text is read as the host reads its text files (UTF-8, else
// Windows-1252).
//
// A malformed file is refused whole, with the line and the reason: a definition before any header,
// a header without a valid name, a linetype without a definition or with two, an alignment other
// than A, an element that is neither a number nor a closed bracket, too few or too many lengths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"

namespace duvrak {

struct LinetypeDefinition {
  std::wstring name;
  std::wstring description;
  // Positive: a dash drawn; negative: a gap; zero: a dot.
  std::vector<double> dashes;
  // The complex elements as written, brackets included, in their order.
  std::vector<std::wstring> complexElements;

  // The length of one repetition of the pattern.
  double patternLength() const;
};

// Where and why a file was refused; line numbers start at 1.
struct LinetypeFileError {
  int line = 0;
  std::wstring reason;
};

class LinetypeFile {
 public:
  // The most lengths a definition may have.
  static constexpr std::size_t kMaxDashes = 12;

  // eOk with the linetypes read, or eInvalidInput (error filled in when given) for a malformed
  // text; the file keeps no linetypes then.
  Acad::ErrorStatus parse(std::wstring_view text, LinetypeFileError* error = nullptr);
  // Reads the file at a Windows path: eFileNotFound when it is not there, eFileAccessErr when it
  // cannot be read, else as parse.
  Acad::ErrorStatus read(std::wstring_view windowsPath, LinetypeFileError* error = nullptr);

  const std::vector<LinetypeDefinition>& linetypes() const { return mLinetypes; }
  // The first linetype of that name (without case), or null.
  const LinetypeDefinition* find(std::wstring_view name) const;

 private:
  std::vector<LinetypeDefinition> mLinetypes;
};

}  // namespace duvrak
