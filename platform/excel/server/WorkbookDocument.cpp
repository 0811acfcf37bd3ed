/*
 * Implements naming, use counting and writing for one workbook. The name and full name come from
 * the file once it has a path. Every write goes through write(), which clears the changed mark
 * before saving and reports the result on the command line.
 */
#include "WorkbookDocument.h"

#include <exception>

#include "XlsxFile.h"
#include "acutads.h"
#include "duvrak/Utf.h"

namespace excelserver {

WorkbookDocument::WorkbookDocument(int number)
    : name_(L"Cartel" + std::to_wstring(number)), file_(WorkbookFile::forCurrentDrawing(name_)) {
  sheets_.push_back(std::make_unique<SheetContent>(L"Foglio1"));
}

std::wstring WorkbookDocument::name() const {
  const std::wstring& path = file_.path();
  if (path.empty()) return name_;
  // For a path with no separator, npos + 1 wraps to 0, so the whole path is kept.
  return path.substr(path.find_last_of(L"\\/") + 1);
}

std::wstring WorkbookDocument::fullName() const { return file_.path().empty() ? name_ : file_.path(); }

void WorkbookDocument::dropUse() {
  if (--uses_ == 0 && changed_ && !closed_) write();
}

void WorkbookDocument::close(bool save) {
  if (closed_) return;
  if (save && changed_) write();
  closed_ = true;
}

void WorkbookDocument::write() {
  // Cleared before saving, so after a failed write neither the last use nor close writes again
  // unless changed() is called again.
  changed_ = false;
  try {
    const std::wstring path =
        file_.save([this](const std::string& nativePath) { return writeXlsx(sheets_, nativePath); });
    acutPrintf(L"\nCartella di lavoro Excel salvata: %s\n", path.c_str());
  } catch (const std::exception& error) {
    acutPrintf(L"\n*** Excel: impossibile salvare la cartella di lavoro \"%s\": %s\n", file_.target().c_str(),
               duvrak::fromUtf8(error.what()).c_str());
  }
}

}  // namespace excelserver
