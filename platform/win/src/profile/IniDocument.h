// An INI file as a list of lines: sections ("[name]"), entries ("key=value", or a bare "key"),
// comments (";...") and blank lines. Every line keeps its text and line ending, so that writing
// the document back changes only the lines an edit touched.
// Names are matched without case; when a section or key appears twice, the first one counts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvrak::profile {

struct IniLine {
  enum class Kind { Blank, Comment, Section, Entry };

  Kind kind = Kind::Blank;
  std::wstring text;                  // as read, without its line ending
  std::wstring ending;                // "\n", "\r\n", or empty on a last line without one
  std::wstring name;                  // the section's or key's name, trimmed
  std::optional<std::wstring> value;  // what follows "=", trimmed; none for a bare key
};

class IniDocument {
 public:
  static IniDocument parse(std::wstring_view text);
  std::wstring text() const;

  // Names in file order, each once.
  std::vector<std::wstring> sectionNames() const;
  // Empty when the section is missing.
  std::vector<std::wstring> keyNames(std::wstring_view section) const;
  // "key=value" (or "key" for a bare key) for every entry of the section, in file order.
  std::vector<std::wstring> sectionEntries(std::wstring_view section) const;
  // The raw trimmed value; none when the key, or its "=", is missing.
  std::optional<std::wstring> value(std::wstring_view section, std::wstring_view key) const;

  // Each returns whether the document changed.
  bool setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  bool removeKey(std::wstring_view section, std::wstring_view key);
  bool removeSection(std::wstring_view section);
  // Replaces every entry of the section (created when missing) by `entries` ("key=value"
  // lines); its comments and blank lines stay.
  bool replaceEntries(std::wstring_view section, const std::vector<std::wstring>& entries);

 private:
  // Lines [header, end) of a section, its header included.
  struct SectionRange {
    std::size_t header;
    std::size_t end;
  };

  std::optional<SectionRange> findSection(std::wstring_view name) const;
  std::optional<std::size_t> findEntry(const SectionRange& section, std::wstring_view key) const;
  SectionRange appendSection(std::wstring_view name);
  // The index after the section's last line that is not blank: where a new entry goes.
  std::size_t insertionPoint(const SectionRange& section) const;
  void insertLine(std::size_t index, std::wstring text);

  std::vector<IniLine> lines_;
  std::wstring newline_ = L"\n";
};

// Splits one line of text into its kind, name and value.
IniLine parseLine(std::wstring text, std::wstring ending);

}  // namespace duvrak::profile
