/*
 * Wraps a drawing database in a document and keeps a baseline of the database's change count, so
 * hasChanges compares the live count with the count at creation or at the last save.
 */
#include "cadhost/HostDocument.h"

#include <utility>

#include "dbmain.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/UndoJournal.h"

namespace duvrak::host {

HostDocument::HostDocument(const std::wstring& path, std::unique_ptr<AcDbDatabase> database, bool named)
    : AcApDocument(path.c_str()), database_(std::move(database)), named_(named), savedChangeCount_(changeCount()) {
  // What made or read the drawing is no step the person can take back.
  if (database_ != nullptr) database_->undoJournal().clear();
}

HostDocument::~HostDocument() = default;

bool HostDocument::hasChanges() const { return changeCount() != savedChangeCount_; }

void HostDocument::savedAs(const std::wstring& path) {
  setFileName(path.c_str());
  named_ = true;
  savedChangeCount_ = changeCount();
}

// Without a database the count stays 0, so such a document never has changes.
std::uint64_t HostDocument::changeCount() const {
  return database_ != nullptr ? database_->content().changeCount() : 0;
}

}  // namespace duvrak::host
