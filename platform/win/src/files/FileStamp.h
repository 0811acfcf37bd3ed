// What tells that a file changed on disk: its identity (an atomic replace makes a new inode), size
// and modification time.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace duvrak::files {

struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;  // since the Unix epoch

  bool operator==(const FileStamp&) const = default;
};

FileStamp fileStamp(const struct stat& status);
// The stamp of `path`; a missing or unreadable path gives a stamp that does not exist.
FileStamp fileStamp(const std::filesystem::path& path);

}  // namespace duvrak::files
