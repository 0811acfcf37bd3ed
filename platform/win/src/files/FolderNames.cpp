/*
 * Finds the native entry of a folder whose name equals a given one once both are lowercased,
 * through a per-folder map from folded name to native name. findNameWithoutCase stats the folder,
 * reuses a cached listing while the folder's device, inode and modification time all still match,
 * and otherwise reads the folder again. Only listings of folders that changedLongAgo accepts are
 * stored. The cache is shared by all threads under one mutex and is emptied once it holds 256
 * folders.
 */
#include "files/FolderNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "duvrak/Utf.h"
#include "duvrak/CaseFold.h"
#include "files/FileInfo.h"

namespace duvrak::files {

namespace {

struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified {};
  std::unordered_map<std::wstring, std::string> nameByFoldedName;

  // Creating, removing or renaming an entry updates a folder's modification time, so an equal
  // device, inode and time means the stored map still lists the folder.
  bool describes(const struct stat& st) const {
    return st.st_dev == device && st.st_ino == inode && st.st_mtim.tv_sec == modified.tv_sec &&
           st.st_mtim.tv_nsec == modified.tv_nsec;
  }
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::optional<Listing> readListing(const std::filesystem::path& folder, const struct stat& st) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  Listing listing;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Names that fold alike keep the smaller in byte order: "README" and "Readme" both fold to
    // "readme", and "README" sorts first, so it is the one kept.
    auto [it, inserted] = listing.nameByFoldedName.try_emplace(lowerCase(fromUtf8(name)), name);
    if (!inserted && name < it->second) it->second = name;
  }
  return listing;
}

constexpr size_t kMaxCachedFolders = 256;

}  // namespace

std::optional<std::string> findNameWithoutCase(const std::filesystem::path& folder, std::wstring_view name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, Listing> cache;

  struct stat st {};
  // A missing path or one that is not a folder gives nothing and leaves the cache untouched.
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  const std::wstring folded = lowerCase(name);
  auto lookUp = [&](const Listing& listing) -> std::optional<std::string> {
    const auto found = listing.nameByFoldedName.find(folded);
    if (found == listing.nameByFoldedName.end()) return std::nullopt;
    return found->second;
  };

  std::lock_guard lock(mutex);
  const auto cached = cache.find(folder.native());
  if (cached != cache.end() && cached->second.describes(st)) return lookUp(cached->second);

  std::optional<Listing> listing = readListing(folder, st);
  if (!listing) return std::nullopt;
  std::optional<std::string> found = lookUp(*listing);
  // A listing of a recently changed folder serves this call only; an older cached listing for the
  // folder no longer describes it and is erased.
  if (changedLongAgo(st.st_mtim)) {
    // At the limit the whole cache is dropped rather than one entry, so it never grows past 256
    // folders.
    if (cache.size() >= kMaxCachedFolders) cache.clear();
    cache.insert_or_assign(folder.native(), std::move(*listing));
  } else if (cached != cache.end()) {
    cache.erase(cached);
  }
  return found;
}

}  // namespace duvrak::files
