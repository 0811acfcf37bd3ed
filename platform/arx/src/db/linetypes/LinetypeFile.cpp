// The reader of linetype files: headers, definition lines with their complex elements, comments,
// refusing malformed text.
#include "duvrak/LinetypeFile.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acdbutil.h"
#include "adscodes.h"
#include "db/support/DefinitionFileText.h"
#include "duvrak/CaseFold.h"

namespace duvrak {
namespace {

using definition_file::trimmed;

// The fields of a definition line, split at the commas outside brackets and quotes; nothing when
// a bracket or a quote is left open or a ']' has no '['.
std::optional<std::vector<std::wstring_view>> splitFields(std::wstring_view text) {
  // A quote opens only inside brackets; a '"' outside them is plain text. Inside a quote, commas
  // and brackets do not count. A,.5,-.25,["GAS",STANDARD,S=.1],-.25 splits into A, .5, -.25, the
  // bracketed element and -.25.
  std::vector<std::wstring_view> fields;
  int depth = 0;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const wchar_t c = text[at];
    if (quoted) {
      // The next '"' closes the quote; there is no escape.
      quoted = c != L'"';
    } else if (c == L'"' && depth > 0) {
      quoted = true;
    } else if (c == L'[') {
      ++depth;
    } else if (c == L']') {
      // A ']' with no '[' open refuses the line at once.
      if (--depth < 0) return std::nullopt;
    } else if (c == L',' && depth == 0) {
      fields.push_back(trimmed(text.substr(start, at - start)));
      start = at + 1;
    }
  }
  if (depth != 0 || quoted) return std::nullopt;
  // The text after the last comma is the last field, so there is always at least one field and a
  // trailing comma gives an empty one.
  fields.push_back(trimmed(text.substr(start)));
  return fields;
}

// Used like the hatch reader: line() for each line, then finish() after the last.
// mAwaitingDefinition marks a header still waiting for its one definition line.
class Parser {
 public:
  explicit Parser(std::vector<LinetypeDefinition>& linetypes) : mLinetypes(linetypes) {}

  bool line(std::wstring_view text) {
    ++mLineNumber;
    text = trimmed(text);
    // Only a line starting with ';' is a comment here; a ';' later in a line is kept as part of
    // it.
    if (text.empty() || text.front() == L';') return true;
    return text.front() == L'*' ? header(text.substr(1)) : definition(text);
  }

  bool finish() {
    // Reports the header's line for a linetype left without a definition.
    if (mAwaitingDefinition) {
      return fail(mHeaderLine, L"linetype \"" + mLinetypes.back().name + L"\" has no definition line");
    }
    return true;
  }

  const LinetypeFileError& error() const { return mError; }

 private:
  bool header(std::wstring_view text) {
    if (!finish()) return false;
    definition_file::DefinitionHeader parsed = definition_file::parseHeader(text);
    LinetypeDefinition linetype;
    linetype.name = std::move(parsed.name);
    linetype.description = std::move(parsed.description);
    if (linetype.name.empty()) return fail(mLineNumber, L"linetype header without a name");
    if (acdbSNValid(linetype.name.c_str(), 0) != RTNORM) {
      return fail(mLineNumber, L"\"" + linetype.name + L"\" is not a valid linetype name");
    }
    mLinetypes.push_back(std::move(linetype));
    mHeaderLine = mLineNumber;
    mAwaitingDefinition = true;
    return true;
  }

  bool definition(std::wstring_view text) {
    if (mLinetypes.empty()) return fail(mLineNumber, L"definition line before any linetype header");
    LinetypeDefinition& linetype = mLinetypes.back();
    // Each header takes one definition line; a second one is refused.
    if (!mAwaitingDefinition) {
      return fail(mLineNumber, L"a second definition line for linetype \"" + linetype.name + L"\"");
    }
    const std::optional<std::vector<std::wstring_view>> fields = splitFields(text);
    if (!fields) return fail(mLineNumber, L"unbalanced brackets or quotes in a complex element");
    // front() exists because splitFields never gives an empty list. The alignment A is matched
    // without case.
    if (!equalNoCase(fields->front(), L"A")) {
      return fail(mLineNumber, L"the alignment must be A, not \"" + std::wstring(fields->front()) + L"\"");
    }
    for (std::size_t index = 1; index < fields->size(); ++index) {
      const std::wstring_view field = (*fields)[index];
      if (!field.empty() && field.front() == L'[') {
        // A field splits only at commas outside brackets, so "[X]Y" keeps Y after the bracket and
        // is refused.
        if (field.back() != L']') {
          return fail(mLineNumber, L"text after a complex element: \"" + std::wstring(field) + L"\"");
        }
        // An element comes only after a first length, never first.
        if (linetype.dashes.empty()) {
          return fail(mLineNumber, L"a complex element must follow a dash");
        }
        linetype.complexElements.emplace_back(field);
        continue;
      }
      const std::optional<double> length = definition_file::parseNumber(field);
      if (!length) return fail(mLineNumber, L"not a number: \"" + std::wstring(field) + L"\"");
      // A negative length is a gap, so the first length must be zero or more.
      if (linetype.dashes.empty() && *length < 0.0) {
        return fail(mLineNumber, L"the pattern must start with a dash or a dot, not a gap");
      }
      linetype.dashes.push_back(*length);
    }
    // Only lengths count here, not complex elements: "A,.5" has one length and is refused.
    if (linetype.dashes.size() < 2) return fail(mLineNumber, L"a pattern needs at least two lengths");
    if (linetype.dashes.size() > LinetypeFile::kMaxDashes) {
      return fail(mLineNumber, L"more than 12 lengths in a pattern");
    }
    mAwaitingDefinition = false;
    return true;
  }

  bool fail(int lineNumber, std::wstring reason) {
    mError.line = lineNumber;
    mError.reason = std::move(reason);
    return false;
  }

  std::vector<LinetypeDefinition>& mLinetypes;
  LinetypeFileError mError;
  int mLineNumber = 0;
  int mHeaderLine = 0;
  bool mAwaitingDefinition = false;
};

}  // namespace

// Sums the lengths without their sign: dashes .5 and -.25 give .75.
double LinetypeDefinition::patternLength() const {
  return std::accumulate(dashes.begin(), dashes.end(), 0.0,
                         [](double sum, double dash) { return sum + std::abs(dash); });
}

Acad::ErrorStatus LinetypeFile::parse(std::wstring_view text, LinetypeFileError* error) {
  return definition_file::parseLines<Parser>(text, mLinetypes, error);
}

Acad::ErrorStatus LinetypeFile::read(std::wstring_view windowsPath, LinetypeFileError* error) {
  // Cleared first, so a failed reading leaves no linetypes.
  mLinetypes.clear();
  std::wstring text;
  const Acad::ErrorStatus status = definition_file::readText(windowsPath, text);
  if (status != Acad::eOk) return status;
  return parse(text, error);
}

// The first linetype whose name matches without case wins.
const LinetypeDefinition* LinetypeFile::find(std::wstring_view name) const {
  for (const LinetypeDefinition& linetype : mLinetypes) {
    if (equalNoCase(linetype.name, name)) return &linetype;
  }
  return nullptr;
}

}  // namespace duvrak
