/*
 * Parses the text of a menu file into a MenuGroup: its name from ***MENUGROUP and its POP<n>
 * pull-down menus, each with an optional alias, a title and items. The reader walks the text line
 * by line, tracking its current section and the menu being filled. A menu closes at the next
 * section header or at the end of the text. Any error stops the parse and reports the line and
 * reason, and the group is written only on success.
 */
#include "duvrak/MenuFile.h"

#include <cwctype>
#include <optional>

#include "duvrak/CaseFold.h"

namespace duvrak {

namespace {

constexpr std::wstring_view kBlanks = L" \t\r";

std::wstring_view trimmed(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}

// "POP<n>" with n a number from 1 on; nothing for any other section name.
bool isPullDownSection(std::wstring_view section) {
  // POP alone and all-zero numbers are refused, so POP0 fails while POP12 and POP007 pass.
  if (!startsWithNoCase(section, L"POP") || section.size() == 3) return false;
  for (const wchar_t digit : section.substr(3)) {
    if (!std::iswdigit(digit)) return false;
  }
  return section.substr(3).find_first_not_of(L'0') != std::wstring_view::npos;
}

// An item line: an optional tag, "[label]" and the macro. Nothing when the line is no item.
std::optional<MenuItem> readItem(std::wstring_view line) {
  const std::size_t open = line.find(L'[');
  if (open == std::wstring_view::npos) return std::nullopt;
  const std::size_t close = line.find(L']', open + 1);
  if (close == std::wstring_view::npos) return std::nullopt;
  const std::wstring_view tag = trimmed(line.substr(0, open));
  // A tag with blanks inside is refused, so a line like a b[x] is no item.
  if (tag.find_first_of(kBlanks) != std::wstring_view::npos) return std::nullopt;
  // The label is kept untrimmed between the first '[' and the next ']'; the macro is trimmed.
  return MenuItem{std::wstring(tag), std::wstring(line.substr(open + 1, close - open - 1)),
                  std::wstring(trimmed(line.substr(close + 1)))};
}

class MenuFileReader {
 public:
  bool read(std::wstring_view text, MenuGroup& group, MenuFileError& error) {
    int lineNumber = 0;
    while (!text.empty()) {
      const std::size_t end = text.find(L'\n');
      // Trimming drops the carriage return of CRLF text. Line numbers count every line, including
      // blank lines and '//' comments.
      const std::wstring_view line = trimmed(text.substr(0, end));
      text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + 1);
      ++lineNumber;
      if (line.empty() || line.starts_with(L"//")) continue;
      if (!readLine(line)) {
        error = {lineNumber, reason_};
        return false;
      }
    }
    // The last pull-down has no following header to close it, so it is closed here, and its errors
    // carry the last line number.
    if (!closeMenu()) {
      error = {lineNumber, reason_};
      return false;
    }
    if (!name_) {
      error = {0, L"manca ***MENUGROUP"};
      return false;
    }
    group.name = std::move(*name_);
    group.menus = std::move(menus_);
    return true;
  }

 private:
  enum class Section { None, PullDown, Other };

  bool fail(std::wstring reason) {
    reason_ = std::move(reason);
    return false;
  }

  bool readLine(std::wstring_view line) {
    // Checked before the '**' alias test, because section headers also start with '**'.
    if (line.starts_with(L"***")) return readSectionLine(line.substr(3));
    switch (section_) {
      case Section::None: return fail(L"testo prima della prima sezione");
      // Lines inside sections other than pull-downs are ignored, including the lines after
      // ***MENUGROUP.
      case Section::Other: return true;
      case Section::PullDown: return readPullDownLine(line);
    }
    return true;
  }

  bool readSectionLine(std::wstring_view header) {
    // A header ends the pull-down being read, so a menu with no title fails at the next header's
    // line.
    if (!closeMenu()) return false;
    if (startsWithNoCase(header, L"MENUGROUP")) {
      const std::wstring_view rest = trimmed(header.substr(9));
      if (!rest.starts_with(L'=')) return fail(L"***MENUGROUP senza \"=\"");
      const std::wstring_view name = trimmed(rest.substr(1));
      if (name.empty()) return fail(L"nome del gruppo di menu vuoto");
      if (name_) return fail(L"***MENUGROUP ripetuto");
      name_ = std::wstring(name);
      section_ = Section::Other;
      return true;
    }
    const std::wstring_view section = trimmed(header);
    // Any section starting POP must be a valid pull-down, so POPUP is an error. Names are compared
    // ignoring case and stored upper-cased, so pop2 after POP2 is a repeat.
    if (startsWithNoCase(section, L"POP")) {
      if (!isPullDownSection(section)) return fail(L"sezione di menu a discesa senza numero");
      for (const PullDownMenu& menu : menus_) {
        if (equalNoCase(menu.section, section)) return fail(L"sezione " + upperCase(section) + L" ripetuta");
      }
      current_ = PullDownMenu{upperCase(section), {}, {}, {}};
      hasTitle_ = false;
      section_ = Section::PullDown;
      return true;
    }
    section_ = Section::Other;
    return true;
  }

  bool readPullDownLine(std::wstring_view line) {
    if (line.starts_with(L"**")) {
      // An alias must come before the title, and only once.
      if (hasTitle_ || !current_.alias.empty()) return fail(L"alias fuori posto");
      current_.alias = std::wstring(trimmed(line.substr(2)));
      return true;
    }
    std::optional<MenuItem> item = readItem(line);
    if (!item) return fail(L"riga che non è una voce di menu");
    // The first item line supplies only its label as the title; its tag and macro are dropped.
    if (!hasTitle_) {
      if (item->label.empty()) return fail(L"menu a discesa senza titolo");
      current_.title = std::move(item->label);
      hasTitle_ = true;
    } else {
      current_.items.push_back(std::move(*item));
    }
    return true;
  }

  // Ends the pull-down menu being read, when there is one.
  bool closeMenu() {
    if (section_ != Section::PullDown) return true;
    if (!hasTitle_) return fail(L"menu a discesa " + current_.section + L" senza titolo");
    menus_.push_back(std::move(current_));
    current_ = {};
    section_ = Section::Other;
    return true;
  }

  Section section_ = Section::None;
  std::optional<std::wstring> name_;
  std::vector<PullDownMenu> menus_;
  PullDownMenu current_;
  bool hasTitle_ = false;
  std::wstring reason_;
};

}  // namespace

const PullDownMenu* MenuGroup::findMenu(std::wstring_view name) const {
  for (const PullDownMenu& menu : menus) {
    // Matches the section name or, when set, the alias, ignoring case; the first match in file
    // order wins.
    if (equalNoCase(menu.section, name) || (!menu.alias.empty() && equalNoCase(menu.alias, name))) return &menu;
  }
  return nullptr;
}

bool parseMenuFile(std::wstring_view text, MenuGroup& group, MenuFileError& error) {
  // A leading byte order mark is skipped. Each call uses a fresh reader, so no state carries over.
  if (text.starts_with(L'\uFEFF')) text.remove_prefix(1);
  return MenuFileReader().read(text, group, error);
}

}  // namespace duvrak
