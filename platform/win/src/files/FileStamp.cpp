/*
 * Builds a stamp of a file's device, inode, size and nanosecond modification time, for telling
 * whether the file changed.
 */
#include "files/FileStamp.h"

namespace duvrak::files {

FileStamp fileStamp(const struct stat& status) {
  return FileStamp{true, status.st_dev, status.st_ino, status.st_size,
                   static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

FileStamp fileStamp(const std::filesystem::path& path) {
  struct stat status {};
  // A failed stat yields the default stamp.
  if (::stat(path.c_str(), &status) != 0) return {};
  return fileStamp(status);
}

}  // namespace duvrak::files
