/*
 * Builds the drive map from the dosdevices folder under the prefix: each entry named like "c:" is,
 * or links to, that drive's folder, and Z maps to / when no entry gives it. Each drive keeps a
 * lexical and a canonical root, so deepestDriveHolding can turn a native path into a drive and a
 * relative part through whichever root matches deepest. currentDriveTable caches the table and
 * reads it again when the prefix's environment or the folder's modification time changes.
 */
#include "files/DriveTable.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "duvrak/Prefix.h"
#include "files/FileInfo.h"

namespace duvrak::files {

namespace fs = std::filesystem;

namespace {

size_t indexOf(wchar_t letter) {
  if (letter >= L'a' && letter <= L'z') return static_cast<size_t>(letter - L'a');
  if (letter >= L'A' && letter <= L'Z') return static_cast<size_t>(letter - L'A');
  // 26 means no letter; callers treat any index of 26 or more as no drive.
  return 26;
}

// The number of components of `root` when it is a leading part of `path` (component by
// component), else nothing.
std::optional<size_t> depthIfHolds(const fs::path& root, const fs::path& path, fs::path& relative) {
  // Example: root /home/u/c and path /home/u/c/x/y give depth 4, since / counts as one component,
  // and relative x/y; path /home/u/cc gives nothing.
  auto p = path.begin();
  size_t depth = 0;
  for (auto r = root.begin(); r != root.end(); ++r, ++p, ++depth) {
    if (p == path.end() || *p != *r) return std::nullopt;
  }
  relative.clear();
  for (; p != path.end(); ++p) {
    // Empty elements from a trailing separator are skipped, so relative never ends in one.
    if (!p->empty()) relative /= *p;
  }
  return depth;
}

fs::path withoutTrailingSeparator(const fs::path& path) {
  // /mnt/c/ becomes /mnt/c, while / stays as it is because it has no relative part.
  return (path.has_relative_path() && !path.has_filename()) ? path.parent_path() : path;
}

std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DriveTable DriveTable::read(const fs::path& prefix) {
  DriveTable table;
  const fs::path dosdevices = prefix / "dosdevices";
  std::error_code ec;
  for (fs::directory_iterator it(dosdevices, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only two-character names ending in a colon name drives; all other entries are skipped.
    if (name.size() != 2 || name[1] != ':') continue;
    const size_t index = indexOf(static_cast<wchar_t>(static_cast<unsigned char>(name[0])));
    if (index >= 26) continue;
    std::error_code linkError;
    fs::path target = fs::read_symlink(it->path(), linkError);
    // read_symlink fails on an entry that is not a link, so the entry itself is the root.
    if (linkError) target = it->path();  // a plain folder stands for the drive itself
    // A relative link target is taken from the dosdevices folder, as the link itself would resolve
    // it.
    if (target.is_relative()) target = dosdevices / target;
    Drive drive;
    drive.root = withoutTrailingSeparator(target.lexically_normal());
    // weakly_canonical resolves the links that exist on disk; if it fails, both roots are the
    // lexical one.
    drive.canonicalRoot = withoutTrailingSeparator(fs::weakly_canonical(drive.root, linkError));
    if (linkError) drive.canonicalRoot = drive.root;
    table.drives_[index] = std::move(drive);
  }
  // Z exists in every table, mapped to the native root when the prefix does not give it.
  if (!table.drives_[indexOf(L'Z')]) table.drives_[indexOf(L'Z')] = Drive{"/", "/"};
  return table;
}

const Drive* DriveTable::drive(wchar_t letter) const {
  const size_t index = indexOf(letter);
  if (index >= 26 || !drives_[index]) return nullptr;
  return &*drives_[index];
}

std::optional<DriveTable::Match> DriveTable::deepestDriveHolding(const fs::path& lexicalPath) const {
  std::optional<Match> best;
  fs::path relative;
  for (size_t i = 0; i < drives_.size(); ++i) {
    if (!drives_[i]) continue;
    for (const fs::path* root : {&drives_[i]->root, &drives_[i]->canonicalRoot}) {
      const std::optional<size_t> depth = depthIfHolds(*root, lexicalPath, relative);
      // The deeper match wins, so with Z at / and C at /home/u/c a path under /home/u/c goes to C;
      // on equal depth the earlier letter stays.
      if (depth && (!best || *depth > best->depth)) best = Match{static_cast<wchar_t>(L'A' + i), relative, *depth};
    }
  }
  return best;
}

std::shared_ptr<const DriveTable> currentDriveTable() {
  // The prefix is looked up again only when the variables it depends on change; the table is
  // read again when the prefix or the modification time of its dosdevices/ folder changes.
  struct Cache {
    std::string environmentKey;
    fs::path prefix;
    struct timespec dosdevicesTime {};
    bool dosdevicesExisted = false;
    bool settled = false;  // read long enough after the last change to be trusted
    std::shared_ptr<const DriveTable> table;
  };
  static std::mutex mutex;
  static Cache cache;

  // NUL separators keep the joined values from running into one another.
  const std::string environmentKey =
      envOrEmpty("DUVRAK_PREFIX") + '\0' + envOrEmpty("XDG_DATA_HOME") + '\0' + envOrEmpty("HOME");
  std::lock_guard lock(mutex);
  // A changed environment finds the prefix again and drops the table, which forces the read below.
  if (!cache.table || environmentKey != cache.environmentKey) {
    cache.environmentKey = environmentKey;
    cache.prefix = prefixDir();
    cache.table.reset();
  }
  struct stat st {};
  const bool exists = ::stat((cache.prefix / "dosdevices").c_str(), &st) == 0;
  if (!cache.table || !cache.settled || exists != cache.dosdevicesExisted ||
      st.st_mtim.tv_sec != cache.dosdevicesTime.tv_sec || st.st_mtim.tv_nsec != cache.dosdevicesTime.tv_nsec) {
    cache.table = std::make_shared<const DriveTable>(DriveTable::read(cache.prefix));
    cache.dosdevicesExisted = exists;
    cache.dosdevicesTime = exists ? st.st_mtim : timespec{};
    // When the folder is unsettled, the next call reads the table again even if the time is
    // unchanged; a missing folder counts as settled.
    cache.settled = !exists || changedLongAgo(st.st_mtim);
  }
  // Handed out by shared_ptr, so a caller's table stays alive after a later read replaces the
  // cached one.
  return cache.table;
}

}  // namespace duvrak::files
