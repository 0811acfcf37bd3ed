#include "cadhost/commands/BuiltinCommands.h"

#include "cadhost/commands/ArxCommand.h"
#include "cadhost/commands/DrawingCommands.h"
#include "cadhost/commands/QuitCommand.h"
#include "mscrt.h"

namespace duvrak::host {

namespace {

constexpr BuiltinCommand kBuiltinCommands[] = {
    {L"ARX", L"ARX", false, runArxCommand},
    {L"CLOSE", L"CHIUDI", false, runCloseCommand},
    {L"NEW", L"NUOVO", false, runNewCommand},
    {L"OPEN", L"APRI", false, runOpenCommand},
    {L"QUIT", L"ESCI", false, runQuitCommand},
    {L"SAVE", L"SALVA", false, runSaveCommand},
    {L"SAVEAS", L"SALVACOME", false, runSaveAsCommand},
};

bool sameName(std::wstring_view typed, std::wstring_view name) {
  return typed.size() == name.size() && _wcsnicmp(typed.data(), name.data(), name.size()) == 0;
}

const BuiltinCommand* findBy(std::wstring_view name, std::wstring_view BuiltinCommand::*kind) {
  for (const BuiltinCommand& command : kBuiltinCommands) {
    if (sameName(name, command.*kind)) {
      return &command;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const BuiltinCommand> builtinCommands() {
  return kBuiltinCommands;
}

const BuiltinCommand* findBuiltinCommand(std::wstring_view name, bool globalOnly) {
  if (!globalOnly) {
    if (const BuiltinCommand* local = findBy(name, &BuiltinCommand::localName)) {
      return local;
    }
  }
  return findBy(name, &BuiltinCommand::globalName);
}

}  // namespace duvrak::host
