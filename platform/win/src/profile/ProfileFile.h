// An INI file on disk, named by a Windows path: read as UTF-8 (or Windows-1252 when it is not
// valid UTF-8), written back as UTF-8 through an atomic replace. A UTF-8 byte-order mark the
// file had is kept. A file read before and unchanged since is not parsed again (ProfileCache.h).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "profile/IniDocument.h"
#include "profile/ProfileCache.h"
#include "windef.h"

namespace duvrak::profile {

class ProfileFile {
 public:
  // The file at `windowsPath`; a missing file opens as an empty document. Empty, with the last
  // error set, when the path is empty, not mapped, or the file cannot be read (anything that is
  // not a regular file included: it is never opened, so a FIFO cannot hold the caller).
  static std::optional<ProfileFile> open(LPCWSTR windowsPath);

  bool existed() const { return existed_; }
  const IniDocument& document() const { return edited_ ? *edited_ : parsed_->document; }
  // The document to change: a copy of its own, so that what the cache keeps never changes.
  IniDocument& editableDocument();

  // Writes the document back; false with the last error set on failure (the file untouched;
  // ERROR_ACCESS_DENIED for a read-only file).
  bool save() const;

 private:
  std::filesystem::path path_;
  std::shared_ptr<const ParsedProfile> parsed_;
  std::optional<IniDocument> edited_;
  bool existed_ = false;
};

}  // namespace duvrak::profile
