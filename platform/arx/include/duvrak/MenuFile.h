// Menu source files (.mns) as the host reads them: the menu group's name and its pull-down
// menus. Other sections (toolbars, help strings, images, ...) are passed over.
//
//   // a comment
//   ***MENUGROUP=Zavotrek
//   ***POP1
//   **ZAVOTREK                          an alias of the menu (optional)
//   ID_Zavotrek      [&Zavotrek]        the first item is the menu's title
//   ID_Status        [Stato]^C^CZavotrek_Status
//                    [--]               a separator
//
// An item is an optional tag, a label in brackets and the macro after it. Blank lines and lines
// starting with "//" are ignored. The text is read as the host reads its text files.
//
// A malformed file is refused whole, with the line and the reason: text before the first
// section, no or an empty or repeated ***MENUGROUP, a pull-down section without a number or
// given twice, a line of a pull-down menu that is no item, a pull-down menu without a title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duvrak {

struct MenuItem {
  std::wstring tag;    // "ID_Status"; may be empty
  std::wstring label;  // "Stato", "--" for a separator
  std::wstring macro;  // "^C^CZavotrek_Status"; may be empty
};

struct PullDownMenu {
  std::wstring section;         // "POP1"
  std::wstring alias;           // "ZAVOTREK"; may be empty
  std::wstring title;           // "&Zavotrek"
  std::vector<MenuItem> items;  // after the title
};

struct MenuGroup {
  std::wstring name;
  std::wstring file;  // the file it was read from, as the host found it
  std::vector<PullDownMenu> menus;

  // By section name or alias, without case; null when the group has no such menu.
  const PullDownMenu* findMenu(std::wstring_view name) const;
};

// Where and why a file was refused; lines start at 1 (0: the whole file).
struct MenuFileError {
  int line = 0;
  std::wstring reason;
};

// Reads a menu file's text into `group` (its file is left as it was). False, with the error
// filled in, for a malformed text; the group is then unchanged.
bool parseMenuFile(std::wstring_view text, MenuGroup& group, MenuFileError& error);

}  // namespace duvrak
