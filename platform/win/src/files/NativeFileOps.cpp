/*
 * Copies files and renames without replacing for Win32 callers on top of POSIX calls.
 * copyFileSafely opens and checks the source, screens the target, writes the bytes into a hidden
 * temporary file in the target's folder, copies permission bits and times onto it, then renames it
 * to the target, so the target's name only ever shows a complete file. TemporaryFile unlinks the
 * temporary on every early return; keep is called only after the rename succeeded.
 */
#include "files/NativeFileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "duvrak/UniqueFd.h"
#include "files/FileInfo.h"
#include "files/Win32Errors.h"
#include "winerror.h"

namespace duvrak::files {

namespace fs = std::filesystem;

namespace {

// Copies through a 128 KiB buffer until end of input; returns 0 then, or the errno of the failing
// read or write. Interrupted calls are retried, and a short write continues from where it stopped.
int copyContent(int from, int to) {
  std::vector<char> buffer(1 << 17);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
  }
}

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& beside) {
    // For a target "/d/report.txt" the pattern is "/d/.report.txt.XXXXXX", whose six X's mkostemp
    // replaces. Being in the target's folder keeps the final rename on one file system, where
    // rename works.
    std::string pattern = (beside.parent_path() / ("." + beside.filename().string() + ".XXXXXX")).string();
    fd_.reset(::mkostemp(pattern.data(), O_CLOEXEC));
    // The path is set only when the file was made; an empty path tells the caller creation failed
    // and keeps the destructor from unlinking anything.
    if (fd_) path_ = pattern;
  }
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_.get(); }
  const fs::path& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  UniqueFd fd_;
  fs::path path_;
};

}  // namespace

int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL or ENOSYS mean the flag or the call is not supported; any other error, EEXIST included,
  // is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a check, then the rename.
  struct stat st {};
  // lstat, so a dangling link at `to` also counts as existing.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

DWORD copyFileSafely(const fs::path& from, const fs::path& to, bool failIfExists) {
  UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!source) return win32ErrorFromErrno(errno, from);
  struct stat sourceStat {};
  if (::fstat(source.get(), &sourceStat) != 0) return win32ErrorFromErrno(errno, from);
  if (S_ISDIR(sourceStat.st_mode)) return ERROR_ACCESS_DENIED;

  struct stat targetStat {};
  // stat follows links, so a target that is a link to the source is recognised as the same file by
  // device and inode.
  if (::stat(to.c_str(), &targetStat) == 0) {
    if (targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino)
      return ERROR_SHARING_VIOLATION;
    if (failIfExists) return ERROR_FILE_EXISTS;
    if (S_ISDIR(targetStat.st_mode) || isReadOnly(targetStat)) return ERROR_ACCESS_DENIED;
  }

  TemporaryFile temporary(to);
  // An empty path means mkostemp failed.
  if (temporary.path().empty()) return win32ErrorFromErrno(errno, to);
  if (const int error = copyContent(source.get(), temporary.fd())) return win32ErrorFromErrno(error, to);
  // futimens takes the access time first and the modification time second, both copied from the
  // source.
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file-type
  // bits.
  if (::fchmod(temporary.fd(), sourceStat.st_mode & 07777) != 0 || ::futimens(temporary.fd(), times) != 0) {
    return win32ErrorFromErrno(errno, to);
  }
  // With failIfExists the rename must not replace; otherwise rename replaces an existing target in
  // one step.
  const int renameError = failIfExists ? renameWithoutReplacing(temporary.path(), to)
                                       : (::rename(temporary.path().c_str(), to.c_str()) == 0 ? 0 : errno);
  // A target that appeared after the earlier stat gives EEXIST here, reported like one found by
  // the stat.
  if (renameError == EEXIST) return ERROR_FILE_EXISTS;
  if (renameError) return win32ErrorFromErrno(renameError, to);
  temporary.keep();
  return ERROR_SUCCESS;
}

}  // namespace duvrak::files
