// CreateProcessW: the command line split by the Windows rules, the executable found through the
// path mapping, and the program started with posix_spawn in the mapped current folder.
#include <signal.h>
#include <spawn.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "duvrak/CodePage.h"
#include "duvrak/Utf.h"
#include "files/HandleTable.h"
#include "files/PathResolver.h"
#include "files/Win32Errors.h"
#include "processes/ChildProcess.h"
#include "processes/CommandLineArguments.h"
#include "processes/ExecutableSearch.h"

// The environment this process runs with; it is copied to the new program when no block is given.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using duvrak::files::NativePath;
using duvrak::files::failWith;

// Texts handed to posix_spawn as a NULL-terminated array.
class NativeTexts {
 public:
  void add(std::string text) { texts_.push_back(std::move(text)); }
  // Rebuilt on each call, because an add can move the strings these pointers point into. Call it
  // after the last add; the array stays valid until the next add.
  char* const* pointers() {
    pointers_.clear();
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
    return pointers_.data();
  }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// With lpApplicationName, that exact path is used and nothing is searched. Otherwise each
// candidate end of the program word is looked up in order, and the first file found wins. When
// none is found, the first candidate's error is reported, or ERROR_FILE_NOT_FOUND when there is no
// such error.
NativePath executableFor(LPCWSTR applicationName, const std::wstring& commandLine) {
  if (applicationName) return duvrak::processes::executableAt(applicationName);
  NativePath first;
  for (const std::wstring& candidate : duvrak::processes::executableCandidates(commandLine)) {
    NativePath found = duvrak::processes::findExecutable(candidate);
    if (found) return found;
    if (first.path.empty() && !first.error) first = found;
  }
  return first.error ? first : NativePath{{}, ERROR_FILE_NOT_FOUND};
}

// The native current folder for the new process; nothing: this process's own.
std::optional<NativePath> currentFolderFor(LPCWSTR currentDirectory) {
  if (!currentDirectory) return std::nullopt;
  NativePath native = duvrak::files::resolveWindowsPath(currentDirectory);
  std::error_code ec;
  // The error_code form of is_directory does not throw. A missing or unreadable folder reads as
  // not a directory and gives ERROR_DIRECTORY.
  if (!native || !fs::is_directory(native.path, ec)) native = {{}, ERROR_DIRECTORY};
  return native;
}

// A Windows environment block: "NAME=value" texts, each ended by a NUL, the block by a second.
template <class Char>
void addBlock(const Char* block, NativeTexts& environment, std::string (*toNative)(std::basic_string_view<Char>)) {
  // Each step skips one entry and its NUL. The loop stops on the empty entry that the block's
  // second NUL forms.
  for (const Char* entry = block; *entry;) {
    const std::basic_string_view<Char> text(entry);
    // Windows keeps per-drive folders as "=C:=..." entries; they mean nothing here.
    if (text.front() != Char('=')) environment.add(toNative(text));
    entry += text.size() + 1;
  }
}

std::string utf8OfWide(std::wstring_view text) { return duvrak::toUtf8(text); }
// ANSI text is decoded to wide through fromAnsi, then encoded to UTF-8 as a wide block is.
std::string utf8OfAnsi(std::string_view text) { return duvrak::toUtf8(duvrak::fromAnsi(text)); }

NativeTexts environmentFor(LPVOID environment, DWORD creationFlags) {
  NativeTexts texts;
  // With no block, the child gets a copy of this process's environment. With a block, the flag
  // decides whether its characters are read as wide or ANSI.
  if (!environment) {
    for (char** entry = environ; entry && *entry; ++entry) texts.add(*entry);
  } else if (creationFlags & CREATE_UNICODE_ENVIRONMENT) {
    addBlock(static_cast<const wchar_t*>(environment), texts, &utf8OfWide);
  } else {
    addBlock(static_cast<const char*>(environment), texts, &utf8OfAnsi);
  }
  return texts;
}

// posix_spawn returns its error number rather than setting errno. ENOEXEC and EACCES map directly;
// the rest go through the shared errno mapping with the executable's path.
DWORD win32ErrorOfSpawn(int error, const fs::path& executable) {
  switch (error) {
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case EACCES: return ERROR_ACCESS_DENIED;
    default: return duvrak::files::win32ErrorFromErrno(error, executable);
  }
}

class SpawnActions {
 public:
  // Initialized on construction and destroyed once, in the destructor; copying is deleted so that
  // no second destroy can happen.
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  // The new program starts with no signal blocked, whatever this thread blocks.
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

extern "C" BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                               LPSECURITY_ATTRIBUTES, BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment,
                               LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                               LPPROCESS_INFORMATION lpProcessInformation) {
  // The security attributes and the inherit flag are accepted but unused. lpCommandLine falls back
  // to lpApplicationName, so at least one of the two must be given.
  if (!lpStartupInfo || !lpProcessInformation || (!lpApplicationName && !lpCommandLine)) {
    return failWith(ERROR_INVALID_PARAMETER);
  }
  // A suspended start and debugging have no counterpart here, so they fail instead of running the
  // program differently.
  if (dwCreationFlags & (CREATE_SUSPENDED | DEBUG_PROCESS)) return failWith(ERROR_NOT_SUPPORTED);

  // With no command line, the application name is also the text split into the program's
  // arguments.
  const std::wstring commandLine = lpCommandLine ? lpCommandLine : lpApplicationName;
  const NativePath executable = executableFor(lpApplicationName, commandLine);
  if (!executable) return failWith(executable.error);
  const std::optional<NativePath> currentFolder = currentFolderFor(lpCurrentDirectory);
  // A current folder was asked for but cannot be used. Every lookup comes before the spawn, so no
  // child exists yet.
  if (currentFolder && !*currentFolder) return failWith(currentFolder->error);

  NativeTexts arguments;
  for (const std::wstring& argument : duvrak::processes::splitCommandLine(commandLine)) {
    arguments.add(duvrak::toUtf8(argument));
  }
  NativeTexts environment = environmentFor(lpEnvironment, dwCreationFlags);

  SpawnActions actions;
  // The folder change is applied in the child before the program starts; this process keeps its
  // own current folder.
  if (currentFolder) posix_spawn_file_actions_addchdir_np(actions.get(), currentFolder->path.c_str());
  SpawnAttributes attributes;

  // What this program printed so far comes before anything the new one prints.
  std::fflush(nullptr);
  pid_t pid = 0;
  // pointers() is called only here, after every argument and variable has been added.
  const int error = posix_spawn(&pid, executable.path.c_str(), actions.get(), attributes.get(), arguments.pointers(),
                                environment.pointers());
  if (error != 0) return failWith(win32ErrorOfSpawn(error, executable.path));

  // Both handles share one ChildProcess. The flag marks the process handle, which is the only one
  // GetExitCodeProcess accepts.
  const auto process = std::make_shared<duvrak::processes::ChildProcess>(pid);
  lpProcessInformation->hProcess =
      duvrak::files::addHandle(std::make_shared<duvrak::processes::ProcessHandleObject>(process, true));
  lpProcessInformation->hThread =
      duvrak::files::addHandle(std::make_shared<duvrak::processes::ProcessHandleObject>(process, false));
  lpProcessInformation->dwProcessId = static_cast<DWORD>(pid);
  lpProcessInformation->dwThreadId = static_cast<DWORD>(pid);  // the main thread's id is the process's
  return TRUE;
}
