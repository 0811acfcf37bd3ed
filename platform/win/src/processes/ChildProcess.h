// A process started by CreateProcessW, behind its process and thread handles.
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <optional>

#include "files/HandleTable.h"
#include "windef.h"

namespace duvrak::processes {

class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  // Collects the process when it has ended; one still running is left to run on (it is
  // collected when this program ends, as nothing here waits for it any more).
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // The exit code once the process has ended; nothing while it runs.
  std::optional<DWORD> exitCode();

 private:
  std::mutex mutex_;
  pid_t pid_;
  std::optional<DWORD> exitCode_;
};

// What a process or thread handle holds: both share the process (its one thread ends with it).
class ProcessHandleObject : public files::KernelObject {
 public:
  ProcessHandleObject(std::shared_ptr<ChildProcess> process, bool isProcessHandle)
      : process_(std::move(process)), isProcessHandle_(isProcessHandle) {}

  ChildProcess& process() const { return *process_; }
  bool isProcessHandle() const { return isProcessHandle_; }

 private:
  std::shared_ptr<ChildProcess> process_;
  bool isProcessHandle_;
};

}  // namespace duvrak::processes
