// Folder listings: FindFirstFileW / FindNextFileW / FindClose.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "duvrak/Utf.h"
#include "duvrak/CaseFold.h"
#include "files/FileInfo.h"
#include "files/FolderNames.h"
#include "files/HandleTable.h"
#include "files/PathResolver.h"
#include "files/Wildcard.h"
#include "files/Win32Errors.h"
#include "winbase.h"

using namespace duvrak::files;

namespace {

// One match, carrying the name converted for the caller, the native bytes used to stat it again
// later, and the lowercased key that orders the matches.
struct FoundName {
  std::wstring name;       // as Windows code sees it
  std::string nativeName;  // as the file system holds it
  std::wstring sortKey;    // folded
};

// The matches of one search, in the order Windows file systems list them (without case).
class FindSearch : public KernelObject {
 public:
  // The names arrive already sorted; folder_ is the native folder, joined with each native name
  // when the entry is handed out.
  FindSearch(std::filesystem::path folder, std::vector<FoundName> names)
      : folder_(std::move(folder)), names_(std::move(names)) {}

  // Fills `data` with the next match still present; false when there is none.
  bool next(WIN32_FIND_DATAW& data) {
    // The lock serialises position_, so two threads calling FindNextFileW on one handle each get a
    // different entry.
    std::lock_guard lock(mutex_);
    while (position_ < names_.size()) {
      const FoundName& found = names_[position_++];
      struct stat st {};
      const std::filesystem::path path = folder_ / found.nativeName;
      // stat follows links; the lstat fallback keeps a dangling link listed with the link's own
      // status. An entry removed since the listing is skipped, so next can return false even when
      // names_ was not empty.
      if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) continue;  // gone meanwhile
      data = WIN32_FIND_DATAW{};
      fillFileData(st, data);
      // cFileName holds MAX_PATH wide characters, so the name is cut to MAX_PATH - 1 to leave room
      // for the terminator: a 300-character name keeps its first 259.
      const size_t length = std::min(found.name.size(), static_cast<size_t>(MAX_PATH - 1));
      std::copy_n(found.name.begin(), length, data.cFileName);
      data.cFileName[length] = L'\0';
      return true;
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::filesystem::path folder_;
  std::vector<FoundName> names_;
  // Only grows, so each entry is handed out at most once.
  size_t position_ = 0;
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The native name is moved in last, after the converted name and the key have been made from it.
FoundName foundName(std::string nativeName) {
  FoundName found;
  found.name = duvrak::fromUtf8(nativeName);
  found.sortKey = duvrak::lowerCase(found.name);
  found.nativeName = std::move(nativeName);
  return found;
}

// Every entry of `folder` that matches `pattern`; "." and ".." too, except at a drive's root.
std::vector<FoundName> listMatches(const std::filesystem::path& folder, const Wildcard& pattern, bool isRoot) {
  std::vector<FoundName> names;
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  // A folder that cannot be opened gives no matches, which FindFirstFileW reports as
  // ERROR_FILE_NOT_FOUND.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    const bool isDotEntry = name == "." || name == "..";
    if (isDotEntry && isRoot) continue;
    if (pattern.matches(duvrak::fromUtf8(name))) names.push_back(foundName(std::string(name)));
  }
  // Dot entries come first, then names by folded key, with native bytes breaking ties between
  // names that differ only in case: "b", "a", ".", "A" end up as ".", "A", "a", "b".
  std::sort(names.begin(), names.end(), [](const FoundName& a, const FoundName& b) {
    const bool aDots = a.nativeName == "." || a.nativeName == "..";
    const bool bDots = b.nativeName == "." || b.nativeName == "..";
    if (aDots != bDots) return aDots;
    if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
    return a.nativeName < b.nativeName;
  });
  return names;
}

}  // namespace

extern "C" HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    failWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring_view text = lpFileName;
  FullPathResult full = fullPathOf(text, /*wildcardsInLastComponent=*/true);
  if (full.error) {
    failWith(full.error);
    return INVALID_HANDLE_VALUE;
  }
  // No components left means the path names a drive's root, and a trailing separator names the
  // folder itself; neither leaves a name to search for.
  if (full.path.components.empty() || isPathSeparator(text.back())) {
    failWith(ERROR_FILE_NOT_FOUND);  // a folder's own path ending in a separator names no entry
    return INVALID_HANDLE_VALUE;
  }
  // The pattern is the last component; removing it leaves full.path naming the folder to search.
  const Wildcard pattern(full.path.components.back());
  const std::wstring typedName = std::move(full.path.components.back());
  full.path.components.pop_back();

  const NativePath folder = resolveFullPath(full.path);
  struct stat folderStat {};
  if (!folder || ::stat(folder.path.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
    // An unresolved folder keeps its own error; a folder that resolves but is missing or not a
    // folder gives ERROR_PATH_NOT_FOUND.
    failWith(folder ? ERROR_PATH_NOT_FOUND : folder.error);
    return INVALID_HANDLE_VALUE;
  }

  std::vector<FoundName> names;
  if (pattern.hasWildcards()) {
    // No components left means the folder is a drive's root, which lists no dot entries.
    names = listMatches(folder.path, pattern, full.path.components.empty());
  } else {
    // Without wildcards at most one entry is found: the name as typed when it exists, else the
    // entry that equals it without case.
    struct stat st {};
    const std::string typed = duvrak::toUtf8(typedName);
    if (::lstat((folder.path / typed).c_str(), &st) == 0) {
      names.push_back(foundName(typed));
    } else if (std::optional<std::string> found = findNameWithoutCase(folder.path, typedName)) {
      names.push_back(foundName(std::move(*found)));
    }
  }

  auto search = std::make_shared<FindSearch>(folder.path, std::move(names));
  // The first match is delivered before any handle exists, so an empty search, or one whose
  // entries all vanished, returns no handle.
  if (!search->next(*lpFindFileData)) {
    failWith(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  // The table owns the search from here; FindNextFileW and FindClose find it again through the
  // handle.
  return addHandle(std::move(search));
}

extern "C" BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  // objectAs gives null both for an unknown handle and for a handle of another kind, such as a
  // file.
  const std::shared_ptr<FindSearch> search = objectAs<FindSearch>(hFindFile);
  if (!search) return failWith(ERROR_INVALID_HANDLE);
  if (!lpFindFileData) return failWith(ERROR_INVALID_PARAMETER);
  if (!search->next(*lpFindFileData)) return failWith(ERROR_NO_MORE_FILES);
  return TRUE;
}

extern "C" BOOL FindClose(HANDLE hFindFile) {
  // Checking the kind first keeps FindClose from ending a handle that is not a search; CloseHandle
  // ends handles of any kind.
  if (!objectAs<FindSearch>(hFindFile) || !removeHandle(hFindFile)) return failWith(ERROR_INVALID_HANDLE);
  return TRUE;
}
