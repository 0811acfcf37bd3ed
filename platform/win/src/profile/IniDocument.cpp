/*
 * Parses INI text line by line into IniLine records and edits those records in place; text()
 * rebuilds the file from each line's stored text and ending. Lookups go through findSection, which
 * spans a header up to the next header, and findEntry within that span. Both trim the wanted name,
 * compare without case and take the first match. An edit re-parses one changed line, erases a
 * span, or inserts through insertLine, which gives the former last line an ending. newline_ holds
 * the first ending parse meets and ends every line the document adds.
 */
#include "profile/IniDocument.h"

#include <unordered_set>

#include "duvrak/CaseFold.h"

namespace duvrak::profile {

namespace {

// '\n' is missing here because parse has already split on it.
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::wstring entryText(std::wstring_view key, std::wstring_view value) {
  std::wstring text(key);
  text += L'=';
  text += value;
  return text;
}

// Keeps the first of names that are equal without case.
class FirstOfEachName {
 public:
  // True only the first time a name is seen; folding to upper case makes "Foo" and "FOO" one name.
  bool add(std::wstring_view name) { return seen_.insert(upperCase(name)).second; }

 private:
  std::unordered_set<std::wstring> seen_;
};

}  // namespace

IniLine parseLine(std::wstring text, std::wstring ending) {
  IniLine line;
  const std::wstring_view content = trimmed(text);
  if (content.empty()) {
    line.kind = IniLine::Kind::Blank;
  } else if (content.front() == L';') {
    line.kind = IniLine::Kind::Comment;
  } else if (content.front() == L'[') {
    // The last ']' closes the header, so "[a]b]" names "a]b"; any text after it is ignored.
    const std::size_t close = content.rfind(L']');
    // A header without its "]" is no section; it is kept and ignored, as a comment is.
    if (close == std::wstring_view::npos) {
      line.kind = IniLine::Kind::Comment;
    } else {
      line.kind = IniLine::Kind::Section;
      line.name = trimmed(content.substr(1, close - 1));
    }
  } else {
    line.kind = IniLine::Kind::Entry;
    const std::size_t equals = content.find(L'=');
    // Without '=', the line is a bare key whose value stays empty.
    if (equals == std::wstring_view::npos) {
      line.name = content;
    } else {
      // The split happens at the first '=': " Key = b=c " gives name "Key" and value "b=c".
      line.name = trimmed(content.substr(0, equals));
      line.value = std::wstring(trimmed(content.substr(equals + 1)));
    }
  }
  // The untrimmed text is kept so that text() reproduces the line byte for byte.
  line.text = std::move(text);
  line.ending = std::move(ending);
  return line;
}

IniDocument IniDocument::parse(std::wstring_view text) {
  IniDocument document;
  bool endingSeen = false;
  while (!text.empty()) {
    // "a\r\nb" gives "a" ending "\r\n" and "b" with no ending. A '\r' that is not followed by '\n'
    // stays in the text.
    const std::size_t newline = text.find(L'\n');
    std::wstring_view content = text.substr(0, newline);
    std::wstring ending;
    if (newline != std::wstring_view::npos) {
      ending = L"\n";
      if (!content.empty() && content.back() == L'\r') {
        content.remove_suffix(1);
        ending = L"\r\n";
      }
      // A final "\n" adds no empty line, since the loop ends once the text is used up; empty input
      // gives no lines.
      text.remove_prefix(newline + 1);
    } else {
      text = {};
    }
    // When no line has an ending, newline_ keeps its "\n".
    if (!endingSeen && !ending.empty()) {
      document.newline_ = ending;
      endingSeen = true;
    }
    document.lines_.push_back(parseLine(std::wstring(content), std::move(ending)));
  }
  return document;
}

std::wstring IniDocument::text() const {
  std::wstring text;
  for (const IniLine& line : lines_) {
    text += line.text;
    text += line.ending;
  }
  return text;
}

std::vector<std::wstring> IniDocument::sectionNames() const {
  std::vector<std::wstring> names;
  FirstOfEachName unique;
  for (const IniLine& line : lines_) {
    if (line.kind == IniLine::Kind::Section && unique.add(line.name)) names.push_back(line.name);
  }
  return names;
}

std::vector<std::wstring> IniDocument::keyNames(std::wstring_view section) const {
  std::vector<std::wstring> names;
  const auto range = findSection(section);
  if (!range) return names;
  FirstOfEachName unique;
  // Entries are counted from the line after the header, so the header itself is never taken for an
  // entry.
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    const IniLine& line = lines_[i];
    if (line.kind == IniLine::Kind::Entry && unique.add(line.name)) names.push_back(line.name);
  }
  return names;
}

std::vector<std::wstring> IniDocument::sectionEntries(std::wstring_view section) const {
  std::vector<std::wstring> entries;
  const auto range = findSection(section);
  if (!range) return entries;
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    const IniLine& line = lines_[i];
    if (line.kind != IniLine::Kind::Entry) continue;
    // A bare key is handed back as its name alone, without "=".
    entries.push_back(line.value ? entryText(line.name, *line.value) : line.name);
  }
  return entries;
}

std::optional<std::wstring> IniDocument::value(std::wstring_view section, std::wstring_view key) const {
  const auto range = findSection(section);
  if (!range) return std::nullopt;
  const auto entry = findEntry(*range, key);
  if (!entry) return std::nullopt;
  return lines_[*entry].value;
}

bool IniDocument::setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  auto range = findSection(section);
  // A missing section is appended at the end of the document.
  if (!range) range = appendSection(section);
  if (const auto entry = findEntry(*range, key)) {
    IniLine& line = lines_[*entry];
    // The key keeps its spelling in the file; only the value changes.
    std::wstring text = entryText(line.name, value);
    // Equal full text means no change, so the file is not rewritten. "key = v" set to "v" becomes
    // "key=v" and does count as a change.
    if (line.text == text) return false;
    // Re-parsing keeps the kind, name and value in step with the new text; the old ending is kept.
    line = parseLine(std::move(text), std::move(line.ending));
    return true;
  }
  // The entry goes before the section's trailing blank lines, which stay as the gap before the
  // next header.
  insertLine(insertionPoint(*range), entryText(key, value));
  return true;
}

bool IniDocument::removeKey(std::wstring_view section, std::wstring_view key) {
  const auto range = findSection(section);
  if (!range) return false;
  const auto entry = findEntry(*range, key);
  if (!entry) return false;
  // Only the first matching entry goes; a later duplicate then becomes the one that counts.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*entry));
  return true;
}

bool IniDocument::removeSection(std::wstring_view section) {
  const auto range = findSection(section);
  if (!range) return false;
  // The header and everything up to the next header go, comments and blank lines included.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

bool IniDocument::replaceEntries(std::wstring_view section, const std::vector<std::wstring>& entries) {
  // Whether anything changed is decided by comparing the whole text, since the new entries may
  // equal the old ones.
  const std::wstring before = text();
  auto range = findSection(section);
  if (!range) range = appendSection(section);
  // Keep the section's other lines, in order, after its new entries.
  std::vector<IniLine> kept;
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    // Moved-from lines are erased just below, so their emptied contents are never read.
    if (lines_[i].kind != IniLine::Kind::Entry) kept.push_back(std::move(lines_[i]));
  }
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  // A header that was the file's last line gets an ending, even when no entries follow it.
  if (lines_[range->header].ending.empty()) lines_[range->header].ending = newline_;
  std::vector<IniLine> body;
  body.reserve(entries.size() + kept.size());
  // Each entry is parsed as given and ended with newline_, so a section at the end of the file
  // then ends with a newline.
  for (const std::wstring& entry : entries) body.push_back(parseLine(entry, newline_));
  for (IniLine& line : kept) body.push_back(std::move(line));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1), std::make_move_iterator(body.begin()),
                std::make_move_iterator(body.end()));
  return text() != before;
}

std::optional<IniDocument::SectionRange> IniDocument::findSection(std::wstring_view name) const {
  const std::wstring_view wanted = trimmed(name);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // With duplicate headers, the first wins; a later section of the same name is unreachable by
    // lookups.
    if (lines_[i].kind != IniLine::Kind::Section || !equalNoCase(lines_[i].name, wanted)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != IniLine::Kind::Section) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::findEntry(const SectionRange& section, std::wstring_view key) const {
  const std::wstring_view wanted = trimmed(key);
  for (std::size_t i = section.header + 1; i < section.end; ++i) {
    if (lines_[i].kind == IniLine::Kind::Entry && equalNoCase(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

IniDocument::SectionRange IniDocument::appendSection(std::wstring_view name) {
  // Sections are set apart by a blank line.
  if (!lines_.empty() && lines_.back().kind != IniLine::Kind::Blank) insertLine(lines_.size(), L"");
  std::wstring header = L"[";
  header += trimmed(name);
  header += L']';
  insertLine(lines_.size(), std::move(header));
  // The new header is now the last line, so the section spans only it.
  return SectionRange{lines_.size() - 1, lines_.size()};
}

std::size_t IniDocument::insertionPoint(const SectionRange& section) const {
  std::size_t point = section.end;
  while (point > section.header + 1 && lines_[point - 1].kind == IniLine::Kind::Blank) --point;
  return point;
}

void IniDocument::insertLine(std::size_t index, std::wstring text) {
  // A line that was last without an ending gets one now that another follows it.
  if (index == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newline_;
  // Every inserted line ends with newline_, even one placed last.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), parseLine(std::move(text), newline_));
}

}  // namespace duvrak::profile
