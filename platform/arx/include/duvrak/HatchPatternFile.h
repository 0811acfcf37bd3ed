// Hatch pattern files (.pat): the one reader of the host's pattern catalogue and of custom pattern
// files.
//
// A file is a list of patterns. A pattern starts with a header line "*NAME[, description]" and
// goes on with its line families, one per line: "angle, x-origin, y-origin, delta-x, delta-y[,
// dash, ...]" (degrees and drawing units; delta-x runs along the lines, delta-y across them). A
// ';' starts a comment, to the end of the line; blank lines are ignored. Names are matched without
// case. The text is read as the host reads its text files (UTF-8, else Windows-1252).
//
// A malformed file is refused whole, with the line and the reason: a family before any header, a
// header without a name, a pattern without families, a field that is not a finite number, fewer
// than five numbers, a zero delta-y (the lines would overlap), or more than kMaxDashes dashes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "acadstrc.h"

namespace duvrak {

struct HatchPatternLine {
  double angleDegrees = 0.0;
  double originX = 0.0;
  double originY = 0.0;
  double deltaX = 0.0;
  double deltaY = 0.0;
  // Positive: a dash drawn; negative: a gap; zero: a dot.
  std::vector<double> dashes;
};

struct HatchPattern {
  std::wstring name;
  std::wstring description;
  std::vector<HatchPatternLine> lines;
  // The lines as one hatch draws them (a drawing gave them), at its angle and scale, not at scale 1.
  bool drawn = false;
};

// Where and why a file was refused; line numbers start at 1.
struct HatchPatternFileError {
  int line = 0;
  std::wstring reason;
};

class HatchPatternFile {
 public:
  static constexpr std::size_t kMaxDashes = 32;

  // eOk with the patterns read, or eInvalidInput (error filled in when given) for a malformed text;
  // the file keeps no patterns then.
  Acad::ErrorStatus parse(std::wstring_view text, HatchPatternFileError* error = nullptr);
  // Reads the file at a Windows path: eFileNotFound when it is not there, eFileAccessErr when it
  // cannot be read, else as parse.
  Acad::ErrorStatus read(std::wstring_view windowsPath, HatchPatternFileError* error = nullptr);

  const std::vector<HatchPattern>& patterns() const { return mPatterns; }
  // The first pattern of that name (without case), or null.
  const HatchPattern* find(std::wstring_view name) const;

 private:
  std::vector<HatchPattern> mPatterns;
};

}  // namespace duvrak
