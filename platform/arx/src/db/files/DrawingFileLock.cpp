/*
 * Takes a non-blocking advisory flock on a drawing through a read-only descriptor kept in
 * descriptor_. The lock lasts until the object is destroyed or a later acquire succeeds, because
 * closing that descriptor is what drops it.
 */
#include "DrawingFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace duvrak::db {

DrawingFileLock::~DrawingFileLock() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);  // releases the lock
  }
}

DrawingFileLock::Outcome DrawingFileLock::acquire(const std::filesystem::path& file, Kind kind) {
  // Non-blocking, so that a FIFO in the drawing's place never holds the caller.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    return Outcome::NotLocked;
  }
  const int operation = (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  int result = 0;
  // Retries only when a signal interrupts the call, so errno from any other failure is still there
  // for the check below.
  do {
    result = ::flock(descriptor, operation);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(descriptor);
    return held ? Outcome::HeldElsewhere : Outcome::NotLocked;
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
  descriptor_ = descriptor;
  return Outcome::Locked;
}

}  // namespace duvrak::db
