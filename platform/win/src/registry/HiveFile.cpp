/*
 * Loads, caches and writes back one registry hive stored as .reg text. current() and modify() both
 * go through refresh(), which reloads only when the path or the file stamp differs from what was
 * loaded. load() either builds a fresh tree or records a refusal status through refuse(). modify()
 * takes the lock file, refreshes, applies the change, writes the whole hive back and records the
 * new stamp.
 */
#include "registry/HiveFile.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "duvrak/AtomicFile.h"
#include "duvrak/Diagnostic.h"
#include "duvrak/Prefix.h"
#include "duvrak/Utf.h"
#include "files/RegularFile.h"
#include "registry/FileLock.h"
#include "registry/RegFile.h"
#include "winerror.h"

namespace duvrak::registry {

using files::FileStamp;
using files::fileStamp;

namespace fs = std::filesystem;

namespace {

// Maps a write-side errno to the Win32 code returned to registry callers; any errno not listed
// becomes ERROR_CANTWRITE.
LONG errorFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EFBIG:  // past the file-size limit: a full disk to the caller
      return ERROR_DISK_FULL;
    default: return ERROR_CANTWRITE;
  }
}

bool userMayWrite(const fs::path& file) {
  // The file is replaced by a rename in its folder; a missing one is created in the nearest
  // existing folder above it.
  std::error_code ec;
  // Replacing an existing file needs write access to both the file and its folder.
  if (fs::exists(file, ec)) return ::access(file.c_str(), W_OK) == 0 && ::access(file.parent_path().c_str(), W_OK) == 0;
  fs::path folder = file.parent_path();
  // Walks up until it finds an existing folder. The last two tests stop the walk at a relative
  // path's top or at the filesystem root, whose parent is itself.
  while (!fs::exists(folder, ec) && folder.has_parent_path() && folder != folder.parent_path())
    folder = folder.parent_path();
  return ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

fs::path HiveFile::path() const { return prefixDir() / "registry" / hiveFileName(hive_); }

void HiveFile::forget() {
  loaded_ = false;
  root_.reset();
}

void HiveFile::load(const fs::path& file) {
  loaded_ = true;
  loadedPath_ = file;
  root_.reset();
  loadStatus_ = ERROR_SUCCESS;

  std::string content;
  struct stat status {};
  if (const std::error_code error = files::readRegularFile(file, content, &status)) {
    if (error.value() == ENOENT) {  // no file yet: an empty hive
      loadedStamp_ = {};
      root_ = std::make_unique<RegistryKey>(std::wstring(hiveRootName(hive_)));
      return;
    }
    // No status was read, so the stamp is taken from the path; root_ stays null, which keeps the
    // hive unavailable.
    refuse(ERROR_CANTREAD, fileStamp(file),
           "cannot read " + file.string() + " (" + error.message() + "); " + toUtf8(hiveRootName(hive_)) +
               " is not available");
    return;
  }
  const FileStamp stamp = fileStamp(status);
  auto root = std::make_unique<RegistryKey>(std::wstring(hiveRootName(hive_)));
  // The text is parsed into a local tree that is adopted only on success; on failure that tree is
  // discarded and root_ stays null.
  if (const std::optional<RegFileError> error = readRegFile(content, hive_, *root)) {
    refuse(ERROR_BADDB, stamp,
           file.string() + " is not valid .reg text (line " + std::to_string(error->line) + ": " + error->message +
               "); " + toUtf8(hiveRootName(hive_)) + " is not available and the file is left as it is");
    return;
  }
  loadedStamp_ = stamp;
  root_ = std::move(root);
}

void HiveFile::refuse(LONG status, const FileStamp& stamp, const std::string& diagnostic) {
  loadStatus_ = status;
  loadedStamp_ = stamp;
  // Repeated loads of the same refused file keep returning the status without repeating the
  // diagnostic; once the stamp changes, the new state is reported again.
  if (reportedStamp_ == stamp) return;  // once for each state of the file
  reportedStamp_ = stamp;
  writeDiagnostic(diagnostic);
}

LONG HiveFile::refresh(const fs::path& file) {
  // If another process rewrites the file, its stamp changes and this call reloads; an unchanged
  // stamp keeps the cached tree and status.
  if (!loaded_ || file != loadedPath_ || !(fileStamp(file) == loadedStamp_)) load(file);
  return loadStatus_;
}

LONG HiveFile::current(const RegistryKey*& root) {
  const LONG status = refresh(path());
  root = root_.get();
  return status;
}

LONG HiveFile::modify(const Change& change) {
  const fs::path file = path();
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return errorFromErrno(ec.value());

  // The lock is taken before refresh(), so the tree that gets changed is the one on disk and no
  // other process can write the file in between.
  const ExclusiveFileLock lock(fs::path(file) += ".lock");
  if (lock.error()) return errorFromErrno(lock.error().value());
  // A refused or unreadable file stops here, so it is never overwritten.
  if (const LONG status = refresh(file); status != ERROR_SUCCESS) return status;
  if (!writable()) return ERROR_ACCESS_DENIED;

  bool changed = false;
  // root_ is non-null here, because refresh() returned ERROR_SUCCESS.
  const LONG status = change(*root_, changed);
  if (!changed) return status;
  if (const std::error_code error = replaceFileContent(file, writeRegFile(hive_, *root_))) {
    // The tree in memory already carries the change while the file lacks it; dropping the tree
    // keeps later reads in line with disk.
    forget();  // the file still holds the old hive; read it again
    return errorFromErrno(error.value());
  }
  // Recording the stamp of this write keeps the next refresh() from reading the file again.
  loadedStamp_ = fileStamp(file);
  return status;
}

bool HiveFile::writable() const { return userMayWrite(path()); }

FILETIME HiveFile::lastWriteTime() const {
  if (!loadedStamp_.exists) return FILETIME{0, 0};
  // 100-nanosecond intervals since 1601-01-01.
  const uint64_t ticks = static_cast<uint64_t>(loadedStamp_.modifiedNs / 100) + 116444736000000000ULL;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace duvrak::registry
