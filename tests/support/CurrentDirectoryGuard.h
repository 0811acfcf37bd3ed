// Keeps the process's current folder (the Windows one of the platform and the native one) for
// the life of a test and puts both back afterwards.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace duvrak::test {

class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() {
    std::error_code ignored;
    native_ = std::filesystem::current_path(ignored);
    windows_.resize(GetCurrentDirectoryW(0, nullptr));
    windows_.resize(GetCurrentDirectoryW(static_cast<DWORD>(windows_.size()), windows_.data()));
  }
  ~CurrentDirectoryGuard() {
    SetCurrentDirectoryW(windows_.c_str());
    std::error_code ignored;
    std::filesystem::current_path(native_, ignored);
  }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::filesystem::path native_;
  std::wstring windows_;
};

}  // namespace duvrak::test
