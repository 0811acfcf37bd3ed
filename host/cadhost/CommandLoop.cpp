/*
 * Parses a typed command line and dispatches it, looking up the host's built-ins first and then
 * the modules' commands, and checks transparency against the context. Every run goes through
 * runGuarded, so a failure is printed and the caller goes on. At the command prompt a run is
 * bracketed by editor command boundaries. runCommandLoop reads lines with the @show handler active
 * until quit or end of input, then unloads the modules.
 */
#include "cadhost/CommandLoop.h"

#include <cwctype>
#include <optional>
#include <string>

#include "accmd.h"
#include "cadhost/CommandGuard.h"
#include "cadhost/CommandLineShow.h"
#include "cadhost/CommandLineIo.h"
#include "cadhost/Host.h"
#include "cadhost/TypedCommand.h"
#include "cadhost/commands/BuiltinCommands.h"
#include "duvrak/ActiveCommands.h"
#include "duvrak/ArxCommands.h"
#include "duvrak/EditorCommands.h"
#include "duvrak/InputStream.h"
#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

void reportUnknown(std::wstring_view typed) {
  std::wstring shown(typed);
  for (wchar_t& c : shown) {
    // The whole typed text is shown in upper case, so "zoomx" is reported as "ZOOMX".
    c = static_cast<wchar_t>(std::towupper(c));
  }
  printLine(formatWideV(L"Comando sconosciuto \"%s\". Digitare HELP per la guida.", shown.c_str()));
}

// Runs a command as a running one (CMDNAMES shows it); a failure that escapes it is reported.
// Run from the command prompt its changes make an undo step of their own, named after it; a
// transparent run stays inside the step of the command it interrupts.
void runReportingFailure(std::wstring_view name, CommandContext context, const std::function<void()>& call) {
  const bool ownStep = context == CommandContext::AtCommandPrompt;
  // A boundary before the run closes the earlier changes, and the one after closes this command's
  // changes, so those changes form a step of their own.
  if (ownStep) editorCommandBoundary();
  // The scope spans both the guarded call and the error report, so the command counts as running
  // until its failure has been printed.
  const ActiveCommandScope running(name);
  if (const std::optional<std::wstring> failure = runGuarded(call)) {
    printLine(formatWideV(L"Errore nel comando %s: %s", std::wstring(name).c_str(), failure->c_str()));
  }
  if (ownStep) editorCommandBoundary();
}

}  // namespace

bool runTypedCommand(Host& host, std::wstring_view typed, CommandContext context) {
  const TypedCommand command = parseTypedCommand(typed);
  // An empty name skips both lookups and ends as an unknown command.
  const BuiltinCommand* builtin = command.name.empty() ? nullptr : findBuiltinCommand(command.name, command.global);
  // Module commands are searched only when no built-in matched, and a global name is looked up
  // with "_" put before it.
  const AcEdCommand* moduleCommand = builtin != nullptr || command.name.empty()
                                         ? nullptr
                                         : findTypedCommand(command.global ? L"_" + command.name : command.name);
  if (builtin == nullptr && moduleCommand == nullptr) {
    reportUnknown(typed);
    return false;
  }
  const bool transparent =
      builtin != nullptr ? builtin->transparent : (moduleCommand->commandFlags() & ACRX_CMD_TRANSPARENT) != 0;
  // At the command prompt every command runs; only the transparent context turns away commands
  // that are not transparent.
  if (context == CommandContext::Transparent && !transparent) {
    printLine(L"** Questo comando non può essere usato in modo trasparente **");
    return false;
  }
  if (builtin != nullptr) {
    runReportingFailure(builtin->globalName, context, [&] { builtin->run(host); });
  } else {
    // A module command is reported and listed as running under its global name, whatever form was
    // typed.
    runReportingFailure(moduleCommand->globalName(), context, [&] { runCommand(*moduleCommand); });
  }
  return true;
}

void runCommandLoop(Host& host) {
  const CommandLineShowScope commandLineShow;
  while (!host.quitRequested()) {
    transcript().beginLine();
    const Answer answer = inputStream().readCommand(L"Comando: ");
    if (answer.kind == Answer::Kind::EndOfInput) {
      break;
    }
    if (answer.kind == Answer::Kind::Cancel) {
      printCancelled();
    } else if (answer.kind == Answer::Kind::Text && answer.text.find_first_not_of(L" \t") != std::wstring::npos) {
      runTypedCommand(host, answer.text, CommandContext::AtCommandPrompt);
    }
  }
  // Runs whether the loop ended through a quit request or through the end of input.
  host.modules().unloadAll();
}

}  // namespace duvrak::host
