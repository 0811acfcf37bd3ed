// One workbook of the application: its worksheets in memory and its file. Every automation object
// that reaches the workbook (the workbook, its sheets, a worksheet, a range) holds a WorkbookUse;
// when the last use goes and the workbook changed since it was last written, it is written and its
// path is printed on the command line. A closed workbook is written at its closing or never.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SheetContent.h"
#include "WorkbookFile.h"

namespace excelserver {

class WorkbookDocument {
 public:
  // A new workbook ("Cartel<number>") with one empty worksheet "Foglio1", to be written beside
  // the current drawing.
  explicit WorkbookDocument(int number);

  // "Cartel<number>" until written; then the file's name.
  std::wstring name() const;
  // The file's path once written; the name before.
  std::wstring fullName() const;

  const std::vector<std::unique_ptr<SheetContent>>& sheets() const { return sheets_; }
  SheetContent& sheet(size_t index) { return *sheets_.at(index); }

  // Marks the workbook as changed since it was last written.
  void changed() { changed_ = true; }

  // Closes the workbook, written first when `save` and it changed; then nothing is written again.
  void close(bool save);
  bool isClosed() const { return closed_; }

  void addUse() { ++uses_; }
  // The last use writes the workbook when it changed; a failure is printed, never thrown.
  void dropUse();

 private:
  void write();

  std::wstring name_;
  WorkbookFile file_;
  std::vector<std::unique_ptr<SheetContent>> sheets_;
  long uses_ = 0;
  bool changed_ = true;  // a new workbook is written even when nothing was put in it
  bool closed_ = false;
};

// One hold on a workbook, for the life of the automation object that owns it.
class WorkbookUse {
 public:
  explicit WorkbookUse(std::shared_ptr<WorkbookDocument> document) : document_(std::move(document)) {
    document_->addUse();
  }
  WorkbookUse(const WorkbookUse& other) : WorkbookUse(other.document_) {}
  WorkbookUse& operator=(const WorkbookUse&) = delete;
  ~WorkbookUse() { document_->dropUse(); }

  WorkbookDocument& operator*() const { return *document_; }
  WorkbookDocument* operator->() const { return document_.get(); }

 private:
  std::shared_ptr<WorkbookDocument> document_;
};

}  // namespace excelserver
