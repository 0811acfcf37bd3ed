#include "cadhost/commands/DrawingCommands.h"

#include <windows.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "cadhost/CommandLineIo.h"
#include "cadhost/DrawingNames.h"
#include "cadhost/Host.h"
#include "cadhost/Keywords.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/PathMapping.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

constexpr std::array<Keyword, 2> kYesNo = {{{L"Sì", L"Yes"}, {L"No", L"No"}}};

// The text typed, or nothing when the person ended the command (Esc, end of input) or, without
// `enterGives`, pressed Enter.
std::optional<std::wstring> askText(std::wstring_view prompt, std::optional<std::wstring> enterGives = std::nullopt) {
  const Answer answer = askLine(prompt);
  switch (answer.kind) {
    case Answer::Kind::Text: return answer.text;
    case Answer::Kind::Enter: return enterGives;
    case Answer::Kind::Cancel: printCancelled(); return std::nullopt;
    case Answer::Kind::EndOfInput: return std::nullopt;
  }
  return std::nullopt;
}

// The full path of a typed drawing name; nothing, said so, for a name that is no path.
std::optional<std::wstring> pathOfTyped(const std::wstring& typed) {
  std::optional<std::wstring> path = drawingPath(typed);
  if (!path) {
    printLine(formatWideV(L"Nome di disegno non valido: \"%s\".", typed.c_str()));
  }
  return path;
}

// Only a regular file is offered for replacement; anything else there is refused by the save itself,
// without asking first.
bool regularFileExists(const std::wstring& path) {
  const std::optional<std::filesystem::path> native = toNativePath(path);
  std::error_code error;
  return native && std::filesystem::is_regular_file(*native, error);
}

// Yes or no; `whenEnter` for Enter; no when the person ended the command.
bool askYesNo(std::wstring_view prompt, bool whenEnter) {
  for (;;) {
    const Answer answer = askLine(prompt);
    if (answer.kind == Answer::Kind::Enter) return whenEnter;
    if (answer.kind == Answer::Kind::Cancel) printCancelled();
    if (answer.kind != Answer::Kind::Text) return false;
    if (const std::optional<std::size_t> choice = matchKeyword(answer.text, kYesNo)) return *choice == 0;
    printLine(L"Opzione non valida.");
  }
}

// The file `document` is to be saved as, asked with its own name as the default; nothing when the
// person ends the command or the name cannot be used.
std::optional<std::wstring> askPathToSave(Documents& documents, const HostDocument& document) {
  const std::optional<std::wstring> typed =
      askText(formatWideV(L"Salva disegno con nome <%s>: ", document.fileName()), std::wstring(document.fileName()));
  if (!typed) return std::nullopt;
  const std::optional<std::wstring> path = pathOfTyped(*typed);
  if (!path) return std::nullopt;
  if (hasDwgExtension(*path)) {
    printLine(L"Il formato DWG non è disponibile: i disegni si salvano solo in formato DXF.");
    return std::nullopt;
  }
  if (document.isNamed() && sameDrawingPath(*path, document.fileName())) return path;
  if (documents.findOpen(*path) != nullptr) {
    printLine(formatWideV(L"Il disegno \"%s\" è aperto: chiuderlo prima di sostituirlo.", path->c_str()));
    return std::nullopt;
  }
  if (regularFileExists(*path) &&
      !askYesNo(formatWideV(L"Il file \"%s\" esiste già. Sostituirlo? [Sì/No] <No>: ", path->c_str()), false)) {
    return std::nullopt;
  }
  return path;
}

// The current drawing; null, said so, when none is open.
HostDocument* currentDrawing(Host& host) {
  HostDocument* document = host.documents().current();
  if (document == nullptr) {
    printLine(L"Nessun disegno aperto.");
  }
  return document;
}

bool saveAsked(Host& host, HostDocument& document) {
  const std::optional<std::wstring> path = askPathToSave(host.documents(), document);
  return path && host.documents().saveDrawing(document, *path);
}

bool save(Host& host, HostDocument& document) {
  return document.isNamed() ? host.documents().saveDrawing(document, document.fileName()) : saveAsked(host, document);
}

}  // namespace

void runOpenCommand(Host& host) {
  const std::optional<std::wstring> typed = askText(L"Nome del disegno da aprire: ");
  if (!typed) return;
  if (const std::optional<std::wstring> path = pathOfTyped(*typed)) {
    host.documents().openDrawing(*path);
  }
}

void runNewCommand(Host& host) { host.documents().newDrawing(); }

void runSaveCommand(Host& host) {
  if (HostDocument* document = currentDrawing(host)) {
    save(host, *document);
  }
}

void runSaveAsCommand(Host& host) {
  if (HostDocument* document = currentDrawing(host)) {
    saveAsked(host, *document);
  }
}

bool offerToSaveChanges(Host& host, HostDocument& document) {
  if (!document.hasChanges()) return true;
  const std::wstring question = formatWideV(L"Salvare le modifiche a %s?", document.docTitle());
  switch (
      MessageBoxW(nullptr, question.c_str(), host.identity().productName.c_str(), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: return save(host, document);  // a failed save keeps the drawing: nothing lost
    case IDNO: return true;
    default: return false;
  }
}

void runCloseCommand(Host& host) {
  HostDocument* document = currentDrawing(host);
  if (document == nullptr || !offerToSaveChanges(host, *document)) return;
  host.documents().closeDrawing(*document);
}

}  // namespace duvrak::host
