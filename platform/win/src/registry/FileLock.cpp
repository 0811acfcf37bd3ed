/*
 * Takes a blocking exclusive flock on a lock file in the constructor and releases it by closing
 * the descriptor in the destructor. Any failure to open or lock is kept in error_ instead of being
 * thrown.
 */
#include "registry/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace duvrak::registry {

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // When the file cannot be created or opened for writing, it falls back to read-only, since flock
  // works on a descriptor of either mode.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = {errno, std::generic_category()};
    return;
  }
  int result;
  do {
    // The wait is retried whenever a signal interrupts it.
    result = ::flock(fd_, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    error_ = {errno, std::generic_category()};
    ::close(fd_);
    fd_ = -1;
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace duvrak::registry
