/*
 * Finds the commands a user types and runs them. findTypedCommand strips the leading marks that
 * choose global or local lookup. runCommand makes the command's application current and pushes its
 * resource handle for exactly the length of the call, undoing both on return or throw.
 */
#include "CommandStack.h"
#include "SystemRegistry.h"
#include "acdocman.h"
#include "duvrak/ArxApplications.h"
#include "duvrak/ArxCommands.h"

namespace duvrak {

// Any mix of leading '_' and '.' is removed; a '_' among them asks for the global name only,
// otherwise the local name is tried first and the global name after it. Example: "._LINE" looks up
// "LINE" globally only, ".LINE" locally then globally. Text made only of marks gives null.
AcEdCommand* findTypedCommand(std::wstring_view typed) {
  bool global = false;
  while (!typed.empty() && (typed.front() == L'_' || typed.front() == L'.')) {
    global = global || typed.front() == L'_';
    typed.remove_prefix(1);
  }
  if (typed.empty()) {
    return nullptr;
  }
  // The lookups take a null-terminated string, which a string_view does not promise.
  const std::wstring name(typed);
  AcEdCommandStack& commands = arx::commandStack();
  if (global) {
    return commands.lookupGlobalCmd(name.c_str());
  }
  AcEdCommand* command = commands.lookupLocalCmd(name.c_str());
  return command != nullptr ? command : commands.lookupGlobalCmd(name.c_str());
}

namespace {

// Keeps a command's resources current for the length of the call, also when it throws.
class ResourceScope {
 public:
  explicit ResourceScope(HINSTANCE resources) : pushed_(resources != nullptr) {
    if (pushed_) {
      acDocManager->pushResourceHandle(resources);
    }
  }
  ~ResourceScope() {
    if (pushed_) {
      acDocManager->popResourceHandle();
    }
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  bool pushed_;
};

}  // namespace

void runCommand(const AcEdCommand& command) {
  ArxApplications& applications = arxApplications();
  // Made before the resource scope, so on leaving the resources are popped first and the current
  // application restored after.
  const ArxApplications::CurrentScope module(applications, applications.find(command.commandApp()));
  const ResourceScope resources(command.resourceHandle());
  command.functionAddr()();
}

std::size_t removeCommandsOfApplication(const void* appId) { return arx::commandStack().removeCommandsOf(appId); }

}  // namespace duvrak
