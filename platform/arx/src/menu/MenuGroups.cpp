/*
 * Keeps the loaded menu groups and a menu bar built from their pull-down menus, looking up both by
 * name without regard to case. A group enters only once and only under a non-empty name, unless
 * isLoaded already reports that name. Each bar entry names a group and a menu section, so removing
 * a group first drops its bar entries and then the group. menuGroups() returns one process-wide
 * instance, created on first use.
 */
#include "duvrak/MenuGroups.h"

#include <algorithm>

#include "duvrak/CaseFold.h"

namespace duvrak {

const MenuGroup* MenuGroups::find(std::wstring_view name) const {
  for (const MenuGroup& group : groups_) {
    if (equalNoCase(group.name, name)) return &group;
  }
  return nullptr;
}

bool MenuGroups::add(MenuGroup group) {
  if (group.name.empty() || isLoaded(group.name)) return false;
  groups_.push_back(std::move(group));
  return true;
}

bool MenuGroups::remove(std::wstring_view name) {
  const auto found = std::find_if(groups_.begin(), groups_.end(),
                                  [name](const MenuGroup& group) { return equalNoCase(group.name, name); });
  if (found == groups_.end()) return false;
  std::erase_if(bar_, [name](const MenuBarEntry& entry) { return equalNoCase(entry.group, name); });
  groups_.erase(found);
  return true;
}

bool MenuGroups::insertIntoBar(int position, std::wstring_view groupName, std::wstring_view menuName) {
  const MenuGroup* group = find(groupName);
  const PullDownMenu* menu = group != nullptr ? group->findMenu(menuName) : nullptr;
  if (menu == nullptr || position < 1) return false;
  const bool onBar = std::any_of(bar_.begin(), bar_.end(), [&](const MenuBarEntry& entry) {
    return equalNoCase(entry.group, group->name) && entry.section == menu->section;
  });
  if (onBar) return false;
  // Positions are 1-based and anything past the end appends: position 1 on an empty bar gives
  // index 0, and position 9 on a bar of three entries gives index 3.
  const std::size_t index = std::min(static_cast<std::size_t>(position - 1), bar_.size());
  bar_.insert(bar_.begin() + static_cast<std::ptrdiff_t>(index), MenuBarEntry{group->name, menu->section});
  return true;
}

bool MenuGroups::removeFromBar(int position) {
  if (position < 1 || static_cast<std::size_t>(position) > bar_.size()) return false;
  bar_.erase(bar_.begin() + (position - 1));
  return true;
}

void MenuGroups::clear() {
  bar_.clear();
  groups_.clear();
}

MenuGroups& menuGroups() {
  static MenuGroups groups;
  return groups;
}

}  // namespace duvrak
