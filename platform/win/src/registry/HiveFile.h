// One hive kept in <prefix>/registry/<name>.reg: loaded at first use, cached, re-read when the file
// changed on disk, and written back after each change under an exclusive lock (<name>.reg.lock), so
// that processes changing the registry in turn never lose each other's changes.
// A file that is not valid .reg text is refused (ERROR_BADDB) and never overwritten.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "files/FileStamp.h"
#include "registry/RegistryKey.h"
#include "registry/RootKeys.h"
#include "windef.h"

namespace duvrak::registry {

class HiveFile {
 public:
  explicit HiveFile(Hive hive) : hive_(hive) {}

  // The hive as its file holds it now. ERROR_BADDB for a file that is not valid .reg text,
  // ERROR_CANTREAD for one that cannot be read; either is reported once on stderr.
  LONG current(const RegistryKey*& root);

  // Runs `change` on the hive under the file lock, after re-reading the file if another process
  // changed it, and writes the file back when `change` sets `changed`. A change that fails must
  // leave the tree as it was.
  using Change = std::function<LONG(RegistryKey& root, bool& changed)>;
  LONG modify(const Change& change);

  // Whether this user may write the file (or create it).
  bool writable() const;

  // When the file was last written (zero when it does not exist).
  FILETIME lastWriteTime() const;

  // Drops the cached tree; the next use reads the file again.
  void forget();

 private:
  std::filesystem::path path() const;
  LONG refresh(const std::filesystem::path& file);
  void load(const std::filesystem::path& file);
  // Keeps the hive unavailable in this state of the file, saying why once.
  void refuse(LONG status, const files::FileStamp& stamp, const std::string& diagnostic);

  Hive hive_;
  bool loaded_ = false;
  std::filesystem::path loadedPath_;
  files::FileStamp loadedStamp_;
  std::unique_ptr<RegistryKey> root_;  // null when the file was refused
  LONG loadStatus_ = 0;
  files::FileStamp reportedStamp_;  // the refused file already reported
};

}  // namespace duvrak::registry
