// Where a workbook is written: the folder of the drawing that was current when the workbook was
// made, as "<drawing>.xlsx", or "<drawing> (2).xlsx", "<drawing> (3).xlsx", ... when that name is
// taken. A name is taken atomically, so a file already there is never replaced; a workbook written
// again replaces its own file.
#pragma once

#include <functional>
#include <string>

namespace excelserver {

class WorkbookFile {
 public:
  // Writes a file at a native path; returns an empty text on success, else the reason.
  using Writer = std::function<std::wstring(const std::string& nativePath)>;

  // The place of a new workbook: the current drawing's folder and name; without a current drawing,
  // the current folder and `fallbackName`.
  static WorkbookFile forCurrentDrawing(const std::wstring& fallbackName);

  WorkbookFile(std::wstring folder, std::wstring baseName);

  // Writes the file through `writer` (into a temporary file of the folder first, which gets the
  // permissions of any new file). Temporary files that earlier runs left when they died are removed.
  // Returns the file's Windows path; throws std::runtime_error with the reason, in the system's
  // words, when it cannot be written.
  std::wstring save(const Writer& writer);

  // The file the workbook is saved to: its own once saved, else the first name it tries.
  std::wstring target() const;

  // The file's Windows path once saved, else empty.
  const std::wstring& path() const { return path_; }

 private:
  std::wstring candidate(int number) const;

  std::wstring folder_;    // Windows form, ending with a separator (or empty: the current folder)
  std::wstring baseName_;  // the drawing's name without its extension
  std::wstring path_;
};

}  // namespace excelserver
