// Replacing a file's content so that a crash never leaves half a file: the new content goes to a
// temporary file in the same folder ("<name>.XXXXXX"), is flushed, and is renamed over the old one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "duvrak/UniqueFd.h"

namespace duvrak {

// A new content for `path`, written piece by piece into the temporary file as it is made (a large
// file is never gathered in memory), which replaces `path` only on commit(). Destroyed without a
// commit, or after a failure, it removes the temporary file and leaves `path` untouched.
// A file with the read-only attribute (no write permission bit at all) is refused with EACCES, as
// Windows refuses to replace it, and so is anything in its place that is not a regular file (EISDIR
// for a folder). The file's permission bits are kept when it exists. Temporary files of earlier
// writes to `path` that were interrupted are removed first; one that a write still in progress
// holds is left alone.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The first failure so far (a refusal, a full disk...); empty while all went well.
  std::error_code error() const { return error_; }
  // Appends `piece` to the new content; does nothing once something failed.
  void write(std::string_view piece);
  // Drops what was written, to write the new content again from its start.
  void restart();
  // Flushes the new content to the disk and puts it in place of `path`. Returns the first failure,
  // the old file then untouched; empty on success.
  std::error_code commit();

 private:
  void fail();
  std::filesystem::path path_;
  std::string temp_;
  UniqueFd fd_;
  std::error_code error_;
  bool committed_ = false;
};

// Writes `content` as the whole new content of `path` (see FileReplacement). Returns an empty error
// code on success; on failure the old file is untouched.
std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content);
// The same with the content in pieces, written one after the other.
std::error_code replaceFileContent(const std::filesystem::path& path, std::span<const std::string_view> pieces);

// Removes the regular files of `folder` whose names `isTemporary` accepts and that no write holds
// locked: a write in progress locks its temporary file (flock) for its whole length, so a file whose
// lock can be taken was left by a write that ended without finishing (the process died).
void removeStaleTempFiles(const std::filesystem::path& folder,
                          const std::function<bool(std::string_view name)>& isTemporary);

// The permission bits of a new file: 0666 less the process's umask.
mode_t newFileMode();

}  // namespace duvrak
