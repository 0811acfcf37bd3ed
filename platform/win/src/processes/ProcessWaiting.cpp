// Waiting for a process, asking for its exit code, and sleeping.
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "files/Win32Errors.h"
#include "processes/ChildProcess.h"

using duvrak::processes::ProcessHandleObject;

// Process handles and thread handles both pass this check, since both wrap the same ChildProcess.
extern "C" DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  const auto object = duvrak::files::objectAs<ProcessHandleObject>(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // No notification of a child's end reaches a library without owning SIGCHLD, so poll, starting
  // fine-grained for the short runs that are common.
  using Clock = std::chrono::steady_clock;
  // For INFINITE, the deadline is computed but never read.
  const auto deadline = Clock::now() + std::chrono::milliseconds(dwMilliseconds);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    // The process has ended once its exit code is known.
    if (object->process().exitCode()) return WAIT_OBJECT_0;
    if (dwMilliseconds != INFINITE) {
      const auto now = Clock::now();
      if (now >= deadline) return WAIT_TIMEOUT;
      // The sleep never overshoots the deadline by more than a millisecond. With 7.4 ms left and a
      // pause of 8 ms, the pause becomes 7 + 1 = 8 ms.
      pause = std::min(pause, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                  std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(pause);
    // Pauses run 1, 2, 4, 8 and 16 ms, then 20 ms each, so an exit is seen at most 20 ms late.
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

extern "C" BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  const auto object = duvrak::files::objectAs<ProcessHandleObject>(hProcess);
  // The thread handle of the same process is refused here.
  if (!object || !object->isProcessHandle()) return duvrak::files::failWith(ERROR_INVALID_HANDLE);
  if (!lpExitCode) return duvrak::files::failWith(ERROR_INVALID_PARAMETER);
  *lpExitCode = object->process().exitCode().value_or(STILL_ACTIVE);
  return TRUE;
}

extern "C" DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

extern "C" void Sleep(DWORD dwMilliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds)); }
