// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. It serialises
// the changes that processes make to one hive file.
#pragma once

#include <filesystem>
#include <system_error>

namespace duvrak::registry {

class ExclusiveFileLock {
 public:
  // Creates the lock file when missing and waits for the lock.
  explicit ExclusiveFileLock(const std::filesystem::path& lockFile);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // Empty when the lock is held.
  std::error_code error() const { return error_; }

 private:
  int fd_ = -1;
  std::error_code error_;
};

}  // namespace duvrak::registry
