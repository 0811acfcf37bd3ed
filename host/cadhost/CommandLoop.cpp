#include "cadhost/CommandLoop.h"

#include <cwctype>
#include <optional>
#include <string>

#include "accmd.h"
#include "cadhost/CommandGuard.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/Host.h"
#include "cadhost/TypedCommand.h"
#include "cadhost/commands/BuiltinCommands.h"
#include "duvrak/ArxCommands.h"
#include "duvrak/InputStream.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

void reportUnknown(std::wstring_view typed) {
  std::wstring shown(typed);
  for (wchar_t& c : shown) {
    c = static_cast<wchar_t>(std::towupper(c));
  }
  printLine(formatWideV(L"Comando sconosciuto \"%s\". Premere F1 per la guida.", shown.c_str()));
}

void runReportingFailure(std::wstring_view name, const std::function<void()>& call) {
  if (const std::optional<std::wstring> failure = runGuarded(call)) {
    printLine(formatWideV(L"Errore nel comando %s: %s", std::wstring(name).c_str(), failure->c_str()));
  }
}

}  // namespace

bool runTypedCommand(Host& host, std::wstring_view typed, CommandContext context) {
  const TypedCommand command = parseTypedCommand(typed);
  const BuiltinCommand* builtin = command.name.empty() ? nullptr : findBuiltinCommand(command.name, command.global);
  const AcEdCommand* moduleCommand =
      builtin != nullptr || command.name.empty()
          ? nullptr
          : findTypedCommand(command.global ? L"_" + command.name : command.name);
  if (builtin == nullptr && moduleCommand == nullptr) {
    reportUnknown(typed);
    return false;
  }
  const bool transparent = builtin != nullptr ? builtin->transparent
                                              : (moduleCommand->commandFlags() & ACRX_CMD_TRANSPARENT) != 0;
  if (context == CommandContext::Transparent && !transparent) {
    printLine(L"** Questo comando non può essere usato in modo trasparente **");
    return false;
  }
  if (builtin != nullptr) {
    runReportingFailure(builtin->globalName, [&] { builtin->run(host); });
  } else {
    runReportingFailure(moduleCommand->globalName(), [&] { runCommand(*moduleCommand); });
  }
  return true;
}

void runCommandLoop(Host& host) {
  while (!host.quitRequested()) {
    transcript().beginLine();
    const Answer answer = inputStream().readCommand(L"Comando: ");
    if (answer.kind == Answer::Kind::EndOfInput) {
      break;
    }
    if (answer.kind == Answer::Kind::Cancel) {
      printCancelled();
    } else if (answer.kind == Answer::Kind::Text &&
               answer.text.find_first_not_of(L" \t") != std::wstring::npos) {
      runTypedCommand(host, answer.text, CommandContext::AtCommandPrompt);
    }
  }
  host.modules().unloadAll();
}

}  // namespace duvrak::host
