/*
 * Resolves a command line's program word, or an exact application path, to a native file, or else
 * to a Win32 error. findExecutable adds the default extension. A name with a folder goes straight
 * to executableAt; a bare name is tried in each search folder in turn. executableAt does the path
 * mapping and checks what kind of file the result is.
 */
#include "processes/ExecutableSearch.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "duvrak/PathMapping.h"
#include "files/KnownFolders.h"
#include "files/Win32Errors.h"
#include "winerror.h"

namespace duvrak::processes {

namespace fs = std::filesystem;

namespace {

// A drive colon counts as a folder too, so "C:tool" is not searched for.
bool hasFolder(std::wstring_view name) { return name.find_first_of(L"\\/:") != std::wstring_view::npos; }

// Only the last component is checked for a dot. "dir.v1\tool" becomes "dir.v1\tool.exe", while
// "tool.cmd" is left as it is.
std::wstring withDefaultExtension(std::wstring_view name) {
  const std::size_t fileStart = name.find_last_of(L"\\/:");
  const std::wstring_view fileName = fileStart == std::wstring_view::npos ? name : name.substr(fileStart + 1);
  std::wstring result(name);
  if (fileName.find(L'.') == std::wstring_view::npos) result += L".exe";
  return result;
}

// The Windows folders a bare program name is looked for in, in order.
std::vector<std::wstring> searchFolders() {
  std::vector<std::wstring> folders;
  std::error_code ec;
  // The folder of the running program, read from /proc/self/exe. It is skipped when the link
  // cannot be read.
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(toWindowsPath(executable.parent_path()));
  folders.push_back(L".");
  const std::wstring windows = files::knownFolderPath(files::KnownFolder::windows);
  folders.push_back(windows + L"\\System32");
  folders.push_back(windows);
  return folders;
}

}  // namespace

files::NativePath executableAt(std::wstring_view path) {
  const files::NativePath native = files::resolveWindowsPath(path);
  if (!native) return native;
  std::error_code ec;
  const fs::file_status status = fs::status(native.path, ec);
  if (fs::is_regular_file(status)) return native;
  if (fs::is_directory(status)) return {{}, ERROR_ACCESS_DENIED};
  // Anything else, whether missing or neither file nor folder, goes through the errno mapping as
  // ENOENT.
  return {{}, files::win32ErrorFromErrno(ENOENT, native.path)};
}

files::NativePath findExecutable(std::wstring_view name) {
  if (name.empty()) return {{}, ERROR_FILE_NOT_FOUND};
  const std::wstring fileName = withDefaultExtension(name);
  if (hasFolder(fileName)) return executableAt(fileName);
  for (const std::wstring& folder : searchFolders()) {
    if (files::NativePath found = executableAt(folder + L"\\" + fileName); found) return found;
  }
  return {{}, ERROR_FILE_NOT_FOUND};
}

}  // namespace duvrak::processes
