// acedIsMenuGroupLoaded and acedMenuCmd over the host's menu groups.
#include <cwctype>
#include <optional>
#include <string_view>

#include "acedmenu.h"
#include "adscodes.h"
#include "duvrak/MenuGroups.h"

namespace {

// The number at the start of `text` (removed from it); nothing when there is none or it is huge.
std::optional<int> takeNumber(std::wstring_view& text) {
  // Reads digits only, with no sign. A value above 100000 takes no further digit, so the int
  // cannot overflow: 123456 is read but 1234567 gives nothing.
  int value = 0;
  std::size_t length = 0;
  while (length < text.size() && std::iswdigit(text[length])) {
    if (value > 100000) return std::nullopt;
    value = value * 10 + (text[length] - L'0');
    ++length;
  }
  if (length == 0) return std::nullopt;
  text.remove_prefix(length);
  return value;
}

int runMenuCommand(std::wstring_view command) {
  // Accepts P<n>=- to remove, P<n>=* to check and P<n>=+group.menu to insert, with P in either
  // case.
  if (command.empty() || std::towupper(command.front()) != L'P') return RTERROR;
  command.remove_prefix(1);
  const std::optional<int> position = takeNumber(command);
  // At least one character must follow the '=', so P1= alone is refused.
  if (!position || command.size() < 2 || command.front() != L'=') return RTERROR;
  command.remove_prefix(1);
  duvrak::MenuGroups& groups = duvrak::menuGroups();
  if (command == L"-") return groups.removeFromBar(*position) ? RTNORM : RTERROR;
  if (command == L"*") {
    // Only checks that the position lies within 1 to the bar's size; nothing on the bar changes.
    return *position >= 1 && static_cast<std::size_t>(*position) <= groups.bar().size() ? RTNORM : RTERROR;
  }
  if (command.front() != L'+') return RTERROR;
  command.remove_prefix(1);
  const std::size_t dot = command.find(L'.');
  if (dot == std::wstring_view::npos) return RTERROR;
  // Splits at the first dot, so +Tools.POP2 names group Tools and menu POP2.
  return groups.insertIntoBar(*position, command.substr(0, dot), command.substr(dot + 1)) ? RTNORM : RTERROR;
}

}  // namespace

extern "C" bool acedIsMenuGroupLoaded(const ACHAR* groupName) {
  return groupName != nullptr && duvrak::menuGroups().isLoaded(groupName);
}

extern "C" int acedMenuCmd(const ACHAR* command) { return command != nullptr ? runMenuCommand(command) : RTERROR; }
