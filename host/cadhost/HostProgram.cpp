/*
 * Runs the program: parses the command line and applies prefix, strict input and script before any
 * host exists, then builds the Host, opens the first drawing, loads LT modules and runs the
 * command loop. Command-line and script problems go to the error stream and end with status 1
 * before the session starts; the session itself runs inside runUnderStrictInput.
 */
#include "cadhost/HostProgram.h"

#include <windows.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cadhost/CommandLineIo.h"
#include "cadhost/CommandLoop.h"
#include "cadhost/DrawingNames.h"
#include "cadhost/Host.h"
#include "cadhost/HostOptions.h"
#include "cadhost/LtxModules.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/InputStream.h"
#include "duvrak/PathMapping.h"
#include "duvrak/SystemErrorText.h"
#include "duvrak/Utf.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

constexpr char kUsage[] = "Uso: cadhost [--strict] [--prefix CARTELLA] [/p PROFILO] [/b SCRIPT] [DISEGNO]";

int refuseCommandLine(const std::string& reason) {
  std::cerr << "cadhost: " << reason << "\n" << kUsage << "\n";
  return 1;
}

// The host's own folder: the Windows form of the executable's folder.
std::wstring executableFolder() {
  std::vector<WCHAR> path(MAX_PATH);
  for (;;) {
    // GetModuleFileNameW returns the buffer size when the name was cut, so only a shorter length
    // is complete; otherwise the buffer doubles, 260 to 520 and so on, and the call repeats.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      const std::wstring file(path.data(), length);
      const std::size_t slash = file.find_last_of(L'\\');
      // With no backslash the whole name is returned.
      return slash == std::wstring::npos ? file : file.substr(0, slash);
    }
    path.resize(path.size() * 2);
  }
}

// A script name without an extension gets ".scr".
std::optional<std::filesystem::path> scriptFile(std::wstring script) {
  const std::size_t slash = script.find_last_of(L"\\/");
  // The dot is sought only after the last separator: "C:\run.d\go" becomes "C:\run.d\go.scr",
  // while "go.txt" stays as it is.
  if (script.find(L'.', slash == std::wstring::npos ? 0 : slash + 1) == std::wstring::npos) {
    script += L".scr";
  }
  return toNativePath(script);
}

std::optional<std::string> useScript(const std::wstring& script) {
  const std::optional<std::filesystem::path> file = scriptFile(script);
  if (!file) {
    return "lo script \"" + toUtf8(script) + "\" non è un percorso valido";
  }
  if (const std::error_code error = inputStream().setScriptFile(*file)) {
    return "impossibile leggere lo script \"" + toUtf8(script) + "\": " + toUtf8(systemErrorText(error));
  }
  return std::nullopt;
}

// The drawing named on the command line; a new drawing when there is none or it cannot be opened
// (the reason is then on the command line).
void openFirstDrawing(Host& host, const std::optional<std::wstring>& drawing) {
  if (drawing) {
    const std::optional<std::wstring> path = drawingPath(*drawing);
    // Both an unusable name and a failed open fall through to the message and a new drawing.
    if (path && host.documents().openDrawing(*path) != nullptr) {
      return;
    }
    printLine(
        formatWideV(L"Il disegno \"%s\" non è stato aperto: si continua con un nuovo disegno.", drawing->c_str()));
  }
  host.documents().newDrawing();
}

int runSession(const HostOptions& options) {
  Host host(HostSetup{executableFolder(), options.profile});
  // The first drawing is opened before the LT modules load, since initialise sends a module the
  // load-drawing message only when a current document exists.
  openFirstDrawing(host, options.drawing);
  loadLtxModules(host);
  runCommandLoop(host);
  // The host quits: the drawings still open close as usual, their memory goes with the process.
  db::DatabaseContent::leaveObjectsToProcessEnd();
  return 0;
}

}  // namespace

int runCadhost(int argc, char** argv) {
  const HostOptionsParse parse = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.error.empty()) {
    return refuseCommandLine(parse.error);
  }
  const HostOptions& options = parse.options;
  // Unknown switches are only warned about; the run goes on.
  for (const std::string& unknown : options.unknownSwitches) {
    std::cerr << "cadhost: opzione sconosciuta \"" << unknown << "\" ignorata\n";
  }
  if (options.prefix) {
    std::error_code ignored;
    const std::filesystem::path prefix = std::filesystem::absolute(*options.prefix, ignored);
    ::setenv("DUVRAK_PREFIX", prefix.c_str(), 1);
  }
  // Strict input is set before the script is attached and before the session runs.
  if (options.strict) {
    inputStream().setStrict(true);
  }
  if (options.script) {
    if (const std::optional<std::string> failure = useScript(*options.script)) {
      std::cerr << "cadhost: " << *failure << "\n";
      return 1;
    }
  }
  return runUnderStrictInput([&] { return runSession(options); });
}

}  // namespace duvrak::host
