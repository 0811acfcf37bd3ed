// The host's loaded menu groups and its menu bar, one list per process: the menu-loading
// commands add groups, acedIsMenuGroupLoaded asks about them and acedMenuCmd puts their
// pull-down menus on the bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "duvrak/MenuFile.h"

namespace duvrak {

// A pull-down menu on the menu bar: the group and the menu's section name.
struct MenuBarEntry {
  std::wstring group;
  std::wstring section;
};

class MenuGroups {
 public:
  // Null when no group of that name (without case) is loaded.
  const MenuGroup* find(std::wstring_view name) const;
  bool isLoaded(std::wstring_view name) const { return find(name) != nullptr; }
  // Adds a group; false, nothing changed, when a group of its name is loaded already.
  bool add(MenuGroup group);
  // Removes the group and its menus on the bar; false when it is not loaded.
  bool remove(std::wstring_view name);
  // In load order.
  const std::vector<MenuGroup>& groups() const { return groups_; }

  // Inserts the group's menu at `position` (1-based; past the end: appended). False when the
  // group or menu is not loaded, the position is below 1, or the menu is on the bar already.
  bool insertIntoBar(int position, std::wstring_view group, std::wstring_view menu);
  // Removes the menu at `position`; false when there is none.
  bool removeFromBar(int position);
  const std::vector<MenuBarEntry>& bar() const { return bar_; }

  // Unloads every group (the host ends).
  void clear();

 private:
  std::vector<MenuGroup> groups_;
  std::vector<MenuBarEntry> bar_;
};

// The process's one list.
MenuGroups& menuGroups();

}  // namespace duvrak
