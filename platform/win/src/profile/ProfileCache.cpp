/*
 * Keeps one process-wide, mutex-guarded map from a file's native path string to its last parse and
 * the file stamp it was parsed at. A lookup succeeds only when the caller's stat result gives the
 * same stamp. Storing replaces any earlier entry for the path, or removes it when the file changed
 * too recently for its stamp to be trusted.
 */
#include "profile/ProfileCache.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "files/FileInfo.h"
#include "files/FileStamp.h"

namespace duvrak::profile {

namespace {

struct CachedProfile {
  files::FileStamp stamp;
  std::shared_ptr<const ParsedProfile> parsed;
};

class ProfileCache {
 public:
  std::shared_ptr<const ParsedProfile> find(const std::filesystem::path& path, const struct stat& status) {
    const std::lock_guard lock(mutex_);
    const auto found = files_.find(path.native());
    // A stamp mismatch counts as a miss, but find() never erases: the stale entry stays until
    // keep() overwrites or erases it.
    if (found == files_.end() || !(found->second.stamp == files::fileStamp(status))) return nullptr;
    return found->second.parsed;
  }

  void keep(const std::filesystem::path& path, const struct stat& status, std::shared_ptr<const ParsedProfile> parsed) {
    const std::lock_guard lock(mutex_);
    // Erasing, not just skipping the store, matters because a change within the same clock tick
    // leaves the stamp unchanged, so an older entry for this path would otherwise still match.
    if (!files::changedLongAgo(status.st_mtim)) {
      files_.erase(path.native());
      return;
    }
    files_[path.native()] = CachedProfile{files::fileStamp(status), std::move(parsed)};
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, CachedProfile> files_;
};

ProfileCache& profileCache() {
  // A function-local static is built on first use, with thread-safe initialisation, and is shared
  // by every caller in the process.
  static ProfileCache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const ParsedProfile> cachedProfile(const std::filesystem::path& path, const struct stat& status) {
  return profileCache().find(path, status);
}

void keepProfile(const std::filesystem::path& path, const struct stat& status,
                 std::shared_ptr<const ParsedProfile> parsed) {
  profileCache().keep(path, status, std::move(parsed));
}

}  // namespace duvrak::profile
