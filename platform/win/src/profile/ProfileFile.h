// An INI file on disk, named by a Windows path: read as UTF-8 (or Windows-1252 when it is not
// valid UTF-8), written back as UTF-8 through an atomic replace. A UTF-8 byte-order mark the
// file had is kept.
#pragma once

#include <filesystem>
#include <optional>

#include "profile/IniDocument.h"
#include "windef.h"

namespace duvrak::profile {

class ProfileFile {
 public:
  // The file at `windowsPath`; a missing file opens as an empty document. Empty, with the last
  // error set, when the path is empty, not mapped, or the file cannot be read.
  static std::optional<ProfileFile> open(LPCWSTR windowsPath);

  bool existed() const { return existed_; }
  IniDocument& document() { return document_; }
  const IniDocument& document() const { return document_; }

  // Writes the document back; false with the last error set on failure (the file untouched).
  bool save() const;

 private:
  std::filesystem::path path_;
  IniDocument document_;
  bool existed_ = false;
  bool byteOrderMark_ = false;
};

}  // namespace duvrak::profile
