/*
 * Trims blanks, then strips leading marks one character at a time, setting one flag per mark.
 * Repeated marks are allowed, blanks between the marks and the name stay in the name, and "_"
 * alone gives global with an empty name.
 */
#include "cadhost/TypedCommand.h"

namespace duvrak::host {

TypedCommand parseTypedCommand(std::wstring_view typed) {
  constexpr std::wstring_view blanks = L" \t";
  const std::size_t first = typed.find_first_not_of(blanks);
  typed = first == std::wstring_view::npos ? std::wstring_view()
                                           : typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
  TypedCommand command;
  for (; !typed.empty(); typed.remove_prefix(1)) {
    if (typed.front() == L'_') {
      command.global = true;
    } else if (typed.front() == L'.') {
      command.builtIn = true;
    } else if (typed.front() == L'\'') {
      command.transparent = true;
    } else {
      break;
    }
  }
  command.name = typed;
  return command;
}

}  // namespace duvrak::host
