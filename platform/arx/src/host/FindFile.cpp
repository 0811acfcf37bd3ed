// acedFindFile: the host's file search, through the one mapping of Windows paths onto the prefix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "acdocman.h"
#include "acedads.h"
#include "duvrak/DrawingFiles.h"
#include "duvrak/HostServices.h"
#include "duvrak/PathMapping.h"
#include "libloaderapi.h"
#include "mscrt.h"

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Rooted ("\x", "/x", "\\server\x") or qualified by a drive ("C:\x", "C:x").
bool isFullPath(std::wstring_view name) {
  return (!name.empty() && isSeparator(name.front())) || (name.size() >= 2 && name[1] == L':');
}

std::wstring folderOf(std::wstring_view path) {
  // Both separators count. A name with neither has an empty folder, which findFile skips.
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, slash));
}

std::wstring inFolder(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  // path.back() needs a non-empty folder, and findFile never passes an empty one.
  if (!isSeparator(path.back())) {
    path += L'\\';
  }
  path += name;
  return path;
}

// The file itself, else for a ".dwg" the ".dxf" beside it; its Windows form.
std::optional<std::wstring> drawingOrFile(std::wstring_view windowsPath) {
  // A path the mapping cannot place gives nothing, as does anything that is not a regular file.
  // The error_code form keeps filesystem failures from throwing.
  const std::optional<std::filesystem::path> native = duvrak::toNativePath(windowsPath);
  if (!native) {
    return std::nullopt;
  }
  const std::filesystem::path file = duvrak::drawingFileToRead(*native);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return std::nullopt;
  }
  return duvrak::toWindowsPath(file);
}

std::wstring executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // A zero return, or a name that fills the whole buffer and may be cut short, gives an empty path
  // and so an empty folder.
  path.resize(length < path.size() ? length : 0);
  return folderOf(path);
}

// The current drawing's folder, the support path, then the host's own folder.
std::vector<std::wstring> searchFolders() {
  std::vector<std::wstring> folders;
  // With no current document this entry is absent. A file name with no folder part adds an empty
  // entry that findFile skips.
  if (const AcApDocument* document = acDocManager->curDocument()) {
    folders.push_back(folderOf(document->fileName()));
  }
  if (const duvrak::HostServices* host = duvrak::hostServices()) {
    for (std::wstring& folder : host->supportPath()) {
      folders.push_back(std::move(folder));
    }
    folders.push_back(host->hostFolder());
  } else {
    // Without host services, only the executable's own folder is searched after the drawing's
    // folder.
    folders.push_back(executableFolder());
  }
  return folders;
}

std::optional<std::wstring> findFile(std::wstring_view name) {
  // Full paths are tried as given, with no folder search.
  if (isFullPath(name)) {
    return drawingOrFile(std::wstring(name));
  }
  for (const std::wstring& folder : searchFolders()) {
    if (folder.empty()) {
      continue;
    }
    // The first folder holding the file, or its .dxf, wins.
    if (std::optional<std::wstring> found = drawingOrFile(inFolder(folder, name))) {
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace

extern "C" int acedFindFile(const ACHAR* fileName, ACHAR* result, size_t bufferLength) {
  if (fileName == nullptr || *fileName == L'\0' || result == nullptr) {
    return RTERROR;
  }
  const std::optional<std::wstring> found = findFile(fileName);
  // As with environment values, the buffer needs room for the terminator, and a file that is not
  // found returns RTERROR.
  if (!found || found->size() >= bufferLength) {
    return RTERROR;
  }
  found->copy(result, found->size());
  result[found->size()] = L'\0';
  return RTNORM;
}
