/*
 * Implements the editor command stack. Each command is owned by its group and is indexed by its
 * upper-cased global and local names in two hash maps of pointer lists, because the same name may
 * live in several groups. Every group carries a rank from a rising counter; creating a group or
 * popping it to the top gives it the highest rank, and a lookup returns the command of the
 * highest-ranked group. Removal unindexes a command before destroying it, and a group left empty
 * is erased. Iteration walks groups from the top rank down.
 */
#include "CommandStack.h"

#include <algorithm>
#include <cwctype>

#include "duvrak/CaseFold.h"
#include "duvrak/ArxApplications.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommand, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandIterator, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

namespace duvrak::arx {

// A higher rank means the group was created or popped more recently. The group owns its commands.
struct CommandStack::Group {
  std::wstring name;
  std::uint64_t rank;
  std::vector<std::unique_ptr<Command>> commands;
};

// The upper-cased keys are computed once, so indexing, lookup and unindex all use the same
// strings. group_ stays valid because the group owns the command.
class CommandStack::Command final : public AcEdCommand {
 public:
  Command(const Group& group, std::wstring globalName, std::wstring localName, Adesk::Int32 flags,
          AcRxFunctionPtr function, AcEdUIContext* uiContext, int functionCode, HINSTANCE resourceHandle, void* app)
      : group_(group),
        globalName_(std::move(globalName)),
        localName_(std::move(localName)),
        globalKey_(upperCase(globalName_)),
        localKey_(upperCase(localName_)),
        flags_(flags),
        function_(function),
        uiContext_(uiContext),
        functionCode_(functionCode),
        resourceHandle_(resourceHandle),
        app_(app) {}

  const ACHAR* globalName() const override { return globalName_.c_str(); }
  const ACHAR* localName() const override { return localName_.c_str(); }
  Adesk::Int32 commandFlags() const override { return flags_; }
  AcRxFunctionPtr functionAddr() const override { return function_; }
  void* commandApp() const override { return app_; }
  AcEdUIContext* UIContext() const override { return uiContext_; }
  int functionCode() const override { return functionCode_; }
  HINSTANCE resourceHandle() const override { return resourceHandle_; }

  const Group& group() const { return group_; }
  const std::wstring& globalKey() const { return globalKey_; }
  const std::wstring& localKey() const { return localKey_; }

 private:
  const Group& group_;
  std::wstring globalName_;
  std::wstring localName_;
  std::wstring globalKey_;
  std::wstring localKey_;
  Adesk::Int32 flags_;
  AcRxFunctionPtr function_;
  AcEdUIContext* uiContext_;
  int functionCode_;
  HINSTANCE resourceHandle_;
  void* app_;
};

// Works on a snapshot of command pointers taken when it was made. next steps forward and reports
// whether a command is still under the position.
class CommandStack::Iterator final : public AcEdCommandIterator {
 public:
  explicit Iterator(std::vector<const Command*> commands) : commands_(std::move(commands)) {}

  bool done() const override { return position_ >= commands_.size(); }
  bool next() override {
    if (!done()) {
      ++position_;
    }
    return !done();
  }
  const AcEdCommand* command() const override { return done() ? nullptr : commands_[position_]; }
  const ACHAR* commandGroup() const override { return done() ? nullptr : commands_[position_]->group().name.c_str(); }

 private:
  std::vector<const Command*> commands_;
  std::size_t position_ = 0;
};

namespace {

// Command and group names are single words.
bool isValidName(const ACHAR* name) {
  if (name == nullptr || *name == L'\0') {
    return false;
  }
  for (const ACHAR* c = name; *c != L'\0'; ++c) {
    // Refuses any whitespace or control character below 0x20.
    if (std::iswspace(static_cast<wint_t>(*c)) || static_cast<unsigned>(*c) < 0x20) {
      return false;
    }
  }
  return true;
}

}  // namespace

CommandStack::CommandStack() = default;
CommandStack::~CommandStack() = default;

// Group names are stored under their upper-cased form, so a group is found in any case.
CommandStack::Group* CommandStack::findGroup(const ACHAR* groupName) const {
  if (groupName == nullptr) {
    return nullptr;
  }
  const auto found = groups_.find(upperCase(groupName));
  return found != groups_.end() ? found->second.get() : nullptr;
}

// From the commands sharing the key, returns the one belonging to group, compared by address.
// There is at most one, because addCommand refuses a duplicate within a group.
CommandStack::Command* CommandStack::inGroup(const NameIndex& index, const std::wstring& key, const Group& group) {
  const auto found = index.find(key);
  if (found == index.end()) {
    return nullptr;
  }
  for (Command* command : found->second) {
    if (&command->group() == &group) {
      return command;
    }
  }
  return nullptr;
}

Acad::ErrorStatus CommandStack::addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                                           Adesk::Int32 commandFlags, AcRxFunctionPtr function,
                                           AcEdUIContext* uiContext, int functionCode, HINSTANCE resourceHandle,
                                           AcEdCommand** addedCommand) {
  // An empty or missing local name takes the global name.
  if (localName == nullptr || *localName == L'\0') {
    localName = globalName;
  }
  if (!isValidName(groupName) || !isValidName(globalName) || !isValidName(localName) || function == nullptr) {
    return Acad::eInvalidInput;
  }
  Group* group = findGroup(groupName);
  // Duplicates are checked only inside the same group; another group may reuse the name.
  if (group != nullptr && (inGroup(byGlobalName_, upperCase(globalName), *group) != nullptr ||
                           inGroup(byLocalName_, upperCase(localName), *group) != nullptr)) {
    return Acad::eDuplicateKey;
  }
  if (group == nullptr) {
    // A new group takes the next rank, so it sits above every existing group.
    auto made = std::make_unique<Group>(Group{groupName, nextRank_++, {}});
    group = made.get();
    groups_.emplace(upperCase(groupName), std::move(made));
  }
  // Tags the command with the module being loaded now, or null if none; removeCommandsOf matches
  // on this tag.
  ArxApplication* module = arxApplications().current();
  auto command = std::make_unique<Command>(*group, globalName, localName, commandFlags, function, uiContext,
                                           functionCode, resourceHandle, module != nullptr ? module->appId() : nullptr);
  byGlobalName_[command->globalKey()].push_back(command.get());
  byLocalName_[command->localKey()].push_back(command.get());
  if (addedCommand != nullptr) {
    *addedCommand = command.get();
  }
  // Moving the unique_ptr leaves the command where it is, so the pointers already indexed stay
  // valid.
  group->commands.push_back(std::move(command));
  return Acad::eOk;
}

AcEdCommand* CommandStack::lookupCmd(const ACHAR* name, bool globalFlag) {
  if (name == nullptr) {
    return nullptr;
  }
  const NameIndex& index = globalFlag ? byGlobalName_ : byLocalName_;
  const auto found = index.find(upperCase(name));
  if (found == index.end()) {
    return nullptr;
  }
  // The highest rank wins. If groups A (rank 1) and B (rank 2) both define LINE, B's is returned;
  // popGroupToTop(A) then gives A rank 3, and A's is returned.
  const auto top = std::max_element(found->second.begin(), found->second.end(), [](const Command* a, const Command* b) {
    return a->group().rank < b->group().rank;
  });
  return top != found->second.end() ? *top : nullptr;
}

Acad::ErrorStatus CommandStack::popGroupToTop(const ACHAR* groupName) {
  Group* group = findGroup(groupName);
  if (group == nullptr) {
    return Acad::eKeyNotFound;
  }
  // Takes a fresh highest rank; the ranks of other groups are left as they are.
  group->rank = nextRank_++;
  return Acad::eOk;
}

// Removes the command from both name lists and drops a list once it is empty, so the indexes keep
// no empty keys.
void CommandStack::unindex(const Command& command) {
  const auto drop = [&command](NameIndex& index, const std::wstring& key) {
    const auto found = index.find(key);
    if (found == index.end()) {
      return;
    }
    std::erase(found->second, &command);
    if (found->second.empty()) {
      index.erase(found);
    }
  };
  drop(byGlobalName_, command.globalKey());
  drop(byLocalName_, command.localKey());
}

// Erasing the group destroys its commands, so they must be unindexed first.
void CommandStack::eraseGroup(const Group& group) { groups_.erase(upperCase(group.name)); }

Acad::ErrorStatus CommandStack::removeCmd(const ACHAR* groupName, const ACHAR* globalName) {
  Group* group = findGroup(groupName);
  Command* command =
      group != nullptr && globalName != nullptr ? inGroup(byGlobalName_, upperCase(globalName), *group) : nullptr;
  if (command == nullptr) {
    return Acad::eKeyNotFound;
  }
  // Unindexes first, because erase_if destroys the command.
  unindex(*command);
  std::erase_if(group->commands, [command](const auto& held) { return held.get() == command; });
  if (group->commands.empty()) {
    eraseGroup(*group);
  }
  return Acad::eOk;
}

Acad::ErrorStatus CommandStack::removeGroup(const ACHAR* groupName) {
  Group* group = findGroup(groupName);
  if (group == nullptr) {
    return Acad::eKeyNotFound;
  }
  // Unindexes every command before eraseGroup destroys them.
  for (const auto& command : group->commands) {
    unindex(*command);
  }
  eraseGroup(*group);
  return Acad::eOk;
}

// Unindexes and destroys each command whose app tag equals appId, erases any group left empty, and
// returns the count. A null appId matches commands added while no module was current.
std::size_t CommandStack::removeCommandsOf(const void* appId) {
  std::size_t removed = 0;
  for (auto entry = groups_.begin(); entry != groups_.end();) {
    Group& group = *entry->second;
    removed += std::erase_if(group.commands, [this, appId](const auto& command) {
      if (command->commandApp() != appId) {
        return false;
      }
      unindex(*command);
      return true;
    });
    // map erase returns the next position, so iteration continues safely.
    entry = group.commands.empty() ? groups_.erase(entry) : std::next(entry);
  }
  return removed;
}

AcEdCommandIterator* CommandStack::iterator() {
  std::vector<const Group*> groups;
  groups.reserve(groups_.size());
  std::size_t count = 0;
  for (const auto& [key, group] : groups_) {
    groups.push_back(group.get());
    count += group->commands.size();
  }
  // Sorts groups by rank, highest first; inside a group, commands keep the order they were added.
  // The caller owns the returned iterator.
  std::sort(groups.begin(), groups.end(), [](const Group* a, const Group* b) { return a->rank > b->rank; });
  std::vector<const Command*> commands;
  commands.reserve(count);
  for (const Group* group : groups) {
    for (const auto& command : group->commands) {
      commands.push_back(command.get());
    }
  }
  return std::make_unique<Iterator>(std::move(commands)).release();
}

}  // namespace duvrak::arx
