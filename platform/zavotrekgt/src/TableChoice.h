// The person's choice of a zone table on the command line: the tables listed by number, the
// current one marked, and an answer by number or by name (without case), Enter keeping the
// current table.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zavotrekgt {

// What an answer names: the index of a listed table, or nothing listed (the text to report).
struct UnknownTable {
  std::wstring answer;
};
using TableAnswer = std::variant<std::size_t, UnknownTable>;

// A number from 1 to the number of tables, else a listed name compared without case (blanks
// around the answer do not count).
TableAnswer resolveTableAnswer(const std::wstring& answer, const std::vector<std::wstring>& tables);

// Lists `tables` and asks until the answer names one of them. The table chosen, or nothing when
// the person keeps `current` (Enter, Esc or the end of input) or there is no table to list.
std::optional<std::wstring> chooseTable(const std::vector<std::wstring>& tables, const std::wstring& current);

}  // namespace zavotrekgt
