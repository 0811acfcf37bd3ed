/*
 * Tracks the documents this host opened, beside the document manager that takes them over through
 * openDocument. Each new or read drawing is added to opened_ and then announced through the
 * drawingLoaded callback. Names are mapped through fileToRead, so duplicates are found by the file
 * actually read, compared without case. Read and save failures become command-line messages chosen
 * by error status.
 */
#include "cadhost/Documents.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "cadhost/CommandLineIo.h"
#include "cadhost/DrawingNames.h"
#include "dbmain.h"
#include "duvrak/ArxDocuments.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/PathMapping.h"
#include "duvrak/WinFormat.h"

namespace duvrak::host {

namespace {

std::wstring currentFolder() {
  // The first call, with size zero, returns the length including the terminating null. The second
  // returns the length without it, so the resize drops the null.
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

// The file a drawing named `path` is read from, in Windows form.
std::wstring fileToRead(const std::wstring& path) {
  // A path that does not map to a native one is read as given.
  const std::optional<std::filesystem::path> native = toNativePath(path);
  return native ? toWindowsPath(drawingFileToRead(*native)) : path;
}

void reportNotRead(Acad::ErrorStatus status, const std::wstring& path, const std::wstring& reason) {
  const wchar_t* file = path.c_str();
  switch (status) {
    // Each status has its own message; only an aborted read and the default case add the reader's
    // reason.
    case Acad::eFileNotFound: printLine(formatWideV(L"Impossibile trovare il disegno \"%s\".", file)); return;
    case Acad::eNotImplementedYet:
      printLine(formatWideV(L"\"%s\" non è un disegno DXF ASCII: si aprono solo disegni DXF.", file));
      return;
    case Acad::eFileSharingViolation:
      printLine(formatWideV(L"Il disegno \"%s\" è in uso da un altro programma.", file));
      return;
    case Acad::eDxfReadAborted:
      printLine(
          formatWideV(L"Il disegno \"%s\" non è un file DXF valido e non è stato aperto (%s).", file, reason.c_str()));
      return;
    default: printLine(formatWideV(L"Impossibile aprire il disegno \"%s\" (%s).", file, reason.c_str())); return;
  }
}

void reportNotSaved(Acad::ErrorStatus status, const std::wstring& path, const std::wstring& reason) {
  const wchar_t* file = path.c_str();
  switch (status) {
    case Acad::eNotImplementedYet:
      printLine(formatWideV(L"Impossibile salvare \"%s\": i disegni si salvano solo in formato DXF.", file));
      return;
    case Acad::eFileSharingViolation:
      printLine(formatWideV(L"Il disegno \"%s\" è in uso da un altro programma: non è stato salvato.", file));
      return;
    default: printLine(formatWideV(L"Impossibile salvare il disegno \"%s\" (%s).", file, reason.c_str())); return;
  }
}

}  // namespace

Documents::Documents(std::function<void()> drawingLoaded) : drawingLoaded_(std::move(drawingLoaded)) {}

Documents::~Documents() {
  // Only documents in opened_ are closed here; closeDrawing takes a document off the list first,
  // so no document is closed twice.
  for (const HostDocument* document : opened_) {
    closeDocument(document);
  }
}

HostDocument* Documents::newDrawing() {
  std::wstring path = currentFolder();
  // Adds a separator only if the folder lacks one; a drive root such as "C:\" already ends with
  // it.
  if (!path.empty() && path.back() != L'\\') {
    path += L'\\';
  }
  // The counter moves on at every call, even when opening fails, so the first call gives
  // "Drawing1.dxf" and the next "Drawing2.dxf".
  path += L"Drawing" + std::to_wstring(nextNumber_++) + L".dxf";
  // AcDbDatabase(true) builds the default tables, while a database that a file will fill is made
  // with false.
  return open(std::make_unique<HostDocument>(path, std::make_unique<AcDbDatabase>(true), false));
}

HostDocument* Documents::openDrawing(const std::wstring& path) {
  const std::wstring file = fileToRead(path);
  // The lookup uses the file actually read, so asking for "a.dwg" finds an open "a.dxf" and just
  // makes it current.
  if (HostDocument* alreadyOpen = findOpen(file)) {
    printLine(formatWideV(L"Il disegno \"%s\" è già aperto.", file.c_str()));
    acDocManager->setCurDocument(alreadyOpen);
    return alreadyOpen;
  }
  auto database = std::make_unique<AcDbDatabase>(false);
  std::wstring reason;
  // The file is read with writing by others denied (_SH_DENYWR).
  const Acad::ErrorStatus status = readDrawingFile(*database, file.c_str(), _SH_DENYWR, &reason);
  if (status != Acad::eOk) {
    reportNotRead(status, file, reason);
    // The database is freed with its unique_ptr, so nothing stays open.
    return nullptr;
  }
  // Every new object takes a handle: said now rather than at the first change or save that fails.
  if (database->content().objectsLeft() == 0) {
    printLine(
        formatWideV(L"Il disegno \"%s\" ha esaurito gli handle: non vi si possono aggiungere oggetti.", file.c_str()));
  }
  return open(std::make_unique<HostDocument>(file, std::move(database), true));
}

bool Documents::saveDrawing(HostDocument& document, const std::wstring& path) {
  std::wstring reason;
  const Acad::ErrorStatus status = saveDrawingFile(*document.database(), path.c_str(), &reason);
  if (status != Acad::eOk) {
    reportNotSaved(status, path, reason);
    return false;
  }
  document.savedAs(path);
  printLine(formatWideV(L"Disegno salvato in \"%s\".", path.c_str()));
  return true;
}

void Documents::closeDrawing(HostDocument& document) {
  // Taken off the list before closing, so the destructor will not close it again.
  opened_.erase(std::remove(opened_.begin(), opened_.end(), &document), opened_.end());
  closeDocument(&document);
}

HostDocument* Documents::current() const {
  const AcApDocument* current = acDocManager->curDocument();
  const auto found = std::find(opened_.begin(), opened_.end(), current);
  // A current document that this object did not open gives null.
  return found != opened_.end() ? *found : nullptr;
}

HostDocument* Documents::findOpen(const std::wstring& path) const {
  const auto found = std::find_if(opened_.begin(), opened_.end(), [&path](const HostDocument* document) {
    // A document that is not named never matches, whatever fileName returns.
    return document->isNamed() && sameDrawingPath(document->fileName(), path);
  });
  return found != opened_.end() ? *found : nullptr;
}

HostDocument* Documents::open(std::unique_ptr<HostDocument> document) {
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; on a null
  // result it is neither stored nor returned.
  HostDocument* owned = document.get();
  if (openDocument(std::move(document)) == nullptr) {
    return nullptr;  // a reactor closed it again
  }
  opened_.push_back(owned);
  // Called only after openDocument succeeded and the document is in opened_.
  if (drawingLoaded_) {
    drawingLoaded_();
  }
  return owned;
}

}  // namespace duvrak::host
