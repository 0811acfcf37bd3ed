// The reader of hatch pattern files: headers, line families and comments, refusing malformed text.
#include "duvrak/HatchPatternFile.h"

#include <optional>
#include <string>
#include <utility>

#include "db/support/DefinitionFileText.h"
#include "duvrak/CaseFold.h"

namespace duvrak {
namespace {

using definition_file::parseNumber;
using definition_file::trimmed;

// The five numbers every line family starts with: angle, origin X and Y, then offset X and Y. Any
// numbers after them are dashes, so a family of exactly five numbers has none.
constexpr std::size_t kFixedFields = 5;

// Takes the text one line at a time through line() and stops at the first false, after which
// error() says where and why. finish() must follow the last line, just as header() runs it for
// each pattern before opening the next one.
class Parser {
 public:
  explicit Parser(std::vector<HatchPattern>& patterns) : mPatterns(patterns) {}

  bool line(std::wstring_view text) {
    // Counts every line, blank and comment ones too, so an error's line number is the file's own.
    ++mLineNumber;
    // A ';' anywhere ends the line's content: "*BRICK, Bricks ; old" is read as "*BRICK, Bricks".
    const std::size_t comment = text.find(L';');
    if (comment != std::wstring_view::npos) text = text.substr(0, comment);
    text = trimmed(text);
    if (text.empty()) return true;
    return text.front() == L'*' ? header(text.substr(1)) : family(text);
  }

  bool finish() {
    // Reports the header's line, not the current one, when the newest pattern got no line family.
    if (!mPatterns.empty() && mPatterns.back().lines.empty()) {
      return fail(mHeaderLine, L"pattern \"" + mPatterns.back().name + L"\" has no line family");
    }
    return true;
  }

  const HatchPatternFileError& error() const { return mError; }

 private:
  bool header(std::wstring_view text) {
    if (!finish()) return false;
    definition_file::DefinitionHeader parsed = definition_file::parseHeader(text);
    HatchPattern pattern;
    pattern.name = std::move(parsed.name);
    pattern.description = std::move(parsed.description);
    if (pattern.name.empty()) return fail(mLineNumber, L"pattern header without a name");
    mPatterns.push_back(std::move(pattern));
    mHeaderLine = mLineNumber;
    return true;
  }

  bool family(std::wstring_view text) {
    if (mPatterns.empty()) return fail(mLineNumber, L"line family before any pattern header");
    std::vector<double> numbers;
    // Splits the text at each comma. The last field is the rest of the text, where find gives
    // npos. "45, 0,0, 0,.125" gives five numbers.
    for (;;) {
      const std::size_t comma = text.find(L',');
      const std::optional<double> number = parseNumber(trimmed(text.substr(0, comma)));
      if (!number) {
        return fail(mLineNumber, L"not a number: \"" + std::wstring(trimmed(text.substr(0, comma))) + L"\"");
      }
      numbers.push_back(*number);
      if (comma == std::wstring_view::npos) break;
      // A trailing comma leaves an empty final field for the next turn of the loop.
      text.remove_prefix(comma + 1);
    }
    if (numbers.size() < kFixedFields) {
      return fail(mLineNumber, L"a line family needs angle, origin and offset (five numbers)");
    }
    // The size check above keeps this subtraction from wrapping; seven numbers make two dashes.
    if (numbers.size() - kFixedFields > HatchPatternFile::kMaxDashes) {
      return fail(mLineNumber, L"too many dashes in a line family");
    }
    // The fifth number is the offset Y between successive lines of the family; offset X may be
    // zero.
    if (numbers[4] == 0.0) return fail(mLineNumber, L"zero spacing between the lines of a family");
    HatchPatternLine line;
    line.angleDegrees = numbers[0];
    line.originX = numbers[1];
    line.originY = numbers[2];
    line.deltaX = numbers[3];
    line.deltaY = numbers[4];
    line.dashes.assign(numbers.begin() + kFixedFields, numbers.end());
    mPatterns.back().lines.push_back(std::move(line));
    return true;
  }

  // Keeps only the latest failure and returns false, so callers can return it directly.
  bool fail(int lineNumber, std::wstring reason) {
    mError.line = lineNumber;
    mError.reason = std::move(reason);
    return false;
  }

  std::vector<HatchPattern>& mPatterns;
  HatchPatternFileError mError;
  int mLineNumber = 0;
  int mHeaderLine = 0;
};

}  // namespace

Acad::ErrorStatus HatchPatternFile::parse(std::wstring_view text, HatchPatternFileError* error) {
  return definition_file::parseLines<Parser>(text, mPatterns, error);
}

// A file that cannot be read leaves no patterns, so find then gives null.
Acad::ErrorStatus HatchPatternFile::read(std::wstring_view windowsPath, HatchPatternFileError* error) {
  std::wstring text;
  const Acad::ErrorStatus status = definition_file::readText(windowsPath, text);
  if (status != Acad::eOk) {
    mPatterns.clear();
    return status;
  }
  return parse(text, error);
}

// The first pattern whose name matches without case wins over later ones of that name; the pointer
// is into the patterns held here.
const HatchPattern* HatchPatternFile::find(std::wstring_view name) const {
  for (const HatchPattern& pattern : mPatterns) {
    if (equalNoCase(pattern.name, name)) return &pattern;
  }
  return nullptr;
}

}  // namespace duvrak
