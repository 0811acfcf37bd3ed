// The command stack of the system registry. Names are indexed upper-cased, so a lookup costs one
// hash whatever the number of commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "accmd.h"

namespace duvrak::arx {

// Owns the command groups, keyed by upper-cased name, plus two name indexes whose pointers do not
// own the commands. nextRank_ only grows, so each new or popped group outranks all the others.
class CommandStack final : public AcEdCommandStack {
 public:
  CommandStack();
  ~CommandStack() override;

  Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                               Adesk::Int32 commandFlags, AcRxFunctionPtr function, AcEdUIContext* uiContext,
                               int functionCode, HINSTANCE resourceHandle, AcEdCommand** addedCommand) override;
  AcEdCommand* lookupCmd(const ACHAR* name, bool globalFlag) override;
  Acad::ErrorStatus popGroupToTop(const ACHAR* groupName) override;
  Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) override;
  Acad::ErrorStatus removeGroup(const ACHAR* groupName) override;
  AcEdCommandIterator* iterator() override;

  // Removes each command whose commandApp equals appId as tagged when it was added, and returns
  // how many were removed.
  std::size_t removeCommandsOf(const void* appId);

 private:
  class Command;
  class Iterator;
  struct Group;
  using NameIndex = std::unordered_map<std::wstring, std::vector<Command*>>;

  Group* findGroup(const ACHAR* groupName) const;
  void unindex(const Command& command);
  void eraseGroup(const Group& group);
  // Static because it needs only the index it is given, not the stack's own state.
  static Command* inGroup(const NameIndex& index, const std::wstring& key, const Group& group);

  std::unordered_map<std::wstring, std::unique_ptr<Group>> groups_;
  NameIndex byGlobalName_;
  NameIndex byLocalName_;
  std::uint64_t nextRank_ = 1;
};

}  // namespace duvrak::arx
