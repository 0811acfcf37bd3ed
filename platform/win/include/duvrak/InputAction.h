// The "@" lines of the input stream: what a person does in a dialog, a message box or a chooser,
// parsed once into a verb and its arguments so that every consumer reads the same structure.
//
//   @click ID            @set ID text          @check ID 0|1        @select ID row
//   @dblclick ID row     @header ID column     @ok                  @cancel
//   @answer WORD         @file PATH            @folder PATH         @show
//   @break               @type                 @help
//
// Verbs are matched without case. ID is one word, kept as written (a number or a symbolic name that
// the dialog resolves). The text of @set, the row of @select and @dblclick, the column of @header and
// the path of @file and @folder are the rest of the line after the one blank that follows the
// previous word, verbatim (blanks inside and at the end included). A row or column written "#N"
// (digits only) is an index; anything else is a text. WORD of @answer is one of yes, no, ok,
// cancel, retry, abort, ignore, continue, kept in lower case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duvrak {

enum class ActionVerb {
  Click,
  Set,
  Check,
  Select,
  DoubleClick,
  Header,
  Ok,
  Cancel,
  Answer,
  File,
  Folder,
  Show,
  Break,
  Type,
  Help,
};

struct Action {
  ActionVerb verb = ActionVerb::Ok;
  std::wstring control;  // click, set, check, select, dblclick, header
  std::wstring text;     // set: the text; select/dblclick: the row; header: the column;
                         // check: "0" or "1"; answer: the word; file/folder: the path
  std::wstring line;     // the line as read, for messages

  // "#N" of a row or column: N. Empty when the row or column is given as a text.
  std::optional<std::size_t> index() const;
  // @check: the state asked for.
  bool checked() const { return text == L"1"; }
};

struct ActionParse {
  std::optional<Action> action;
  std::wstring error;  // why the line is not an action (set when `action` is empty)
};

// Parses one line that starts with "@" (a trailing "\r" is already dropped).
ActionParse parseAction(std::wstring_view line);

// Every action with its arguments and what it does, one per line, as "@help" shows it.
std::wstring actionList();

// The verb as written in a script ("dblclick" for DoubleClick).
std::wstring_view verbName(ActionVerb verb);

}  // namespace duvrak
