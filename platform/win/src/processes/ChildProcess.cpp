/*
 * Collects a child's exit status without blocking and caches the exit code under a mutex. Repeated
 * queries and the destructor therefore share a single waitpid result.
 */
#include "processes/ChildProcess.h"

#include <sys/wait.h>

#include <cerrno>

namespace duvrak::processes {

namespace {

DWORD exitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  // A child killed by a signal reports 128 plus the signal number: signal 9, for example, gives
  // 137.
  if (WIFSIGNALED(status)) return 128u + static_cast<DWORD>(WTERMSIG(status));
  return 0;
}

}  // namespace

ChildProcess::~ChildProcess() { exitCode(); }

std::optional<DWORD> ChildProcess::exitCode() {
  std::lock_guard lock(mutex_);
  if (exitCode_) return exitCode_;
  int status = 0;
  pid_t ended;
  do {
    ended = ::waitpid(pid_, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == pid_) {
    exitCode_ = exitCodeOfStatus(status);
  } else if (ended < 0) {
    exitCode_ = 0;  // already collected elsewhere (SIGCHLD ignored): ended, code unknown
  }
  return exitCode_;
}

}  // namespace duvrak::processes
