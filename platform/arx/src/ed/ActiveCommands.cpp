/*
 * Keeps a stack of the names of running commands: each scope pushes on construction and pops on
 * destruction, so scopes must end in reverse order. Names are stored upper-cased without leading _
 * . ' marks, and listed joined by apostrophes.
 */
#include "duvrak/ActiveCommands.h"

#include <vector>

#include "duvrak/CaseFold.h"

namespace duvrak {

namespace {

std::vector<std::wstring>& running() {
  static std::vector<std::wstring> names;
  return names;
}

}  // namespace

ActiveCommandScope::ActiveCommandScope(std::wstring_view globalName) {
  // A name made only of marks is stored as an empty name.
  const std::size_t marks = globalName.find_first_not_of(L"_.'");
  running().push_back(upperCase(marks == std::wstring_view::npos ? std::wstring_view() : globalName.substr(marks)));
}

ActiveCommandScope::~ActiveCommandScope() { running().pop_back(); }

std::wstring activeCommandNames() {
  std::wstring names;
  for (const std::wstring& name : running()) {
    if (!names.empty()) names += L'\'';
    names += name;
  }
  return names;
}

}  // namespace duvrak
