/*
 * Runs ARX. askOption repeats its prompt until it matches one of three keywords or the input ends.
 * "?" prints the file name of each path in host.modules().loadedPaths(). Load and Unload ask for a
 * name and pass it to host.modules().
 */
#include "cadhost/commands/ArxCommand.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cadhost/CommandLineIo.h"
#include "cadhost/Host.h"
#include "cadhost/Keywords.h"

namespace duvrak::host {

namespace {

// The values index kOptions, so the order here must match its rows.
enum Option : std::size_t { kList, kLoad, kUnload };

constexpr std::array<Keyword, 3> kOptions = {{
    {L"?", L"?"},
    {L"Carica", L"Load"},
    {L"Scarica", L"Unload"},
}};

std::wstring_view fileNameOf(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  // Without a slash or backslash the whole text is the name; "dir\\mod.arx" gives "mod.arx".
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// The option, or nothing when the person ended the command (Enter, Esc, end of input).
std::optional<std::size_t> askOption() {
  for (;;) {
    const Answer answer = askLine(L"Immettere un'opzione [?/Carica/Scarica]: ");
    // Only a cancel prints the cancel message; other answers that are not text end the command
    // silently.
    if (answer.kind == Answer::Kind::Cancel) {
      printCancelled();
    }
    if (answer.kind != Answer::Kind::Text) {
      return std::nullopt;
    }
    if (std::optional<std::size_t> option = matchKeyword(answer.text, kOptions)) {
      return option;
    }
    // An unmatched answer is reported and the prompt is asked again.
    printLine(L"Opzione non valida.");
  }
}

// The module's name or path, or nothing when the person ended the command.
std::optional<std::wstring> askModuleName(std::wstring_view prompt) {
  const Answer answer = askLine(prompt);
  if (answer.kind == Answer::Kind::Cancel) {
    printCancelled();
  }
  if (answer.kind != Answer::Kind::Text) {
    return std::nullopt;
  }
  return answer.text;
}

void listModules(const std::vector<std::wstring>& paths) {
  printLine(L"Applicazioni ObjectARX caricate:");
  for (const std::wstring& path : paths) {
    printLine(fileNameOf(path));
  }
}

}  // namespace

void runArxCommand(Host& host) {
  const std::optional<std::size_t> option = askOption();
  if (!option) {
    return;
  }
  switch (*option) {
    case kList: listModules(host.modules().loadedPaths()); return;
    case kLoad:
      if (const std::optional<std::wstring> name = askModuleName(L"Nome dell'applicazione ObjectARX da caricare: ")) {
        host.modules().load(*name);
      }
      return;
    case kUnload:
      if (const std::optional<std::wstring> name = askModuleName(L"Nome dell'applicazione ObjectARX da scaricare: ")) {
        host.modules().unload(*name);
      }
      return;
  }
}

}  // namespace duvrak::host
