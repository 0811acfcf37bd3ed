// A registry of its own for each test: a temporary prefix, a fresh cache, no pending failures,
// and short helpers for the calls the tests repeat.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileContent.h"
#include "TempPrefix.h"
#include "duvrak/RegistryHooks.h"
#include "duvrak/ScopedRegKey.h"

namespace duvrak::test {

// Creates (or opens) root\path with all access; fails the test when it cannot.
inline void createKey(HKEY root, const wchar_t* path, ScopedRegKey& key) {
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.out(), nullptr), ERROR_SUCCESS)
      << "creating " << path;
}

// Stores text the way the system's code does: a UTF-16 byte count of (length + 1) * 2.
inline LONG setString(HKEY key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
  return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * 2));
}

inline LONG setDword(HKEY key, const wchar_t* name, DWORD number) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// The text of a string value (without its final NUL), or "<error N>".
inline std::wstring queryString(HKEY key, const wchar_t* name) {
  DWORD size = 0;
  if (const LONG status = RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size); status != ERROR_SUCCESS) {
    return L"<error " + std::to_wstring(status) + L">";
  }
  std::vector<wchar_t> text(size / 2 + 1, L'\0');
  if (const LONG status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size);
      status != ERROR_SUCCESS) {
    return L"<error " + std::to_wstring(status) + L">";
  }
  return std::wstring(text.data());
}

// The names RegEnumKeyW returns, in order.
inline std::vector<std::wstring> subkeyNames(HKEY key) {
  std::vector<std::wstring> names;
  wchar_t name[256];
  while (RegEnumKeyW(key, static_cast<DWORD>(names.size()), name, 256) == ERROR_SUCCESS) names.emplace_back(name);
  return names;
}

// The names RegEnumValueW returns, in order.
inline std::vector<std::wstring> valueNames(HKEY key) {
  std::vector<std::wstring> names;
  wchar_t name[256];
  DWORD length = 256;
  while (RegEnumValueW(key, static_cast<DWORD>(names.size()), name, &length, nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS) {
    names.emplace_back(name, length);
    length = 256;
  }
  return names;
}

struct ToolRun {
  int status = -1;  // exit status
  std::string out;
  std::string err;
};

// Runs the dvreg tool built beside the test program, on the prefix in DUVRAK_PREFIX.
inline ToolRun runDvreg(const std::vector<std::string>& arguments) {
  namespace fs = std::filesystem;
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "dvreg";
  const fs::path outFile = fs::temp_directory_path() / ("dvreg-out-" + std::to_string(::getpid()));
  const fs::path errFile = fs::temp_directory_path() / ("dvreg-err-" + std::to_string(::getpid()));
  std::vector<std::string> words{tool.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ToolRun run;
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr)) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = readFile(outFile);
  run.err = readFile(errFile);
  std::error_code ignored;
  fs::remove(outFile, ignored);
  fs::remove(errFile, ignored);
  return run;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRegistryCache();
    clearRegistryFailures();
  }
  void TearDown() override { clearRegistryFailures(); }

  std::filesystem::path registryFile(const char* name) const { return prefix_.dir() / "registry" / name; }

  void writeRegistryFile(const char* name, std::string_view content) const {
    prefix_.writeFile(std::filesystem::path("registry") / name, content);
  }

  TempPrefix prefix_;
};

}  // namespace duvrak::test
