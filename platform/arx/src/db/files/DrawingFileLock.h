// An advisory lock (flock) on a drawing file, held for the object's lifetime: shared while a file
// is read under deny-write sharing, exclusive while it is read under deny-read sharing or written.
#pragma once

#include <filesystem>

namespace duvrak::db {

class DrawingFileLock {
 public:
  enum class Kind { Shared, Exclusive };
  enum class Outcome { Locked, NotLocked, HeldElsewhere };

  DrawingFileLock() = default;
  ~DrawingFileLock();
  DrawingFileLock(const DrawingFileLock&) = delete;
  DrawingFileLock& operator=(const DrawingFileLock&) = delete;

  // Takes the lock without waiting. HeldElsewhere when a conflicting lock is held; NotLocked when
  // the file cannot be opened (a missing file needs no lock: its reader or writer reports it) or
  // its file system keeps no locks.
  Outcome acquire(const std::filesystem::path& file, Kind kind);

 private:
  int descriptor_ = -1;
};

}  // namespace duvrak::db
