/*
 * Replaces a file's content by writing into a locked temporary file beside it, then renaming that
 * file over the target once its data is flushed. FileReplacement first checks the target, then
 * deletes leftover temporaries that no process still locks, then creates its own with mkstemp and
 * gives it the target's permission bits. After that, write and restart feed the temporary, and
 * commit syncs and renames it. The first failure is kept in error_, after which every later step
 * only reports it. The destructor deletes the temporary unless commit succeeded.
 */
#include "duvrak/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "duvrak/UniqueFd.h"
#include "files/FileInfo.h"

namespace duvrak {

namespace {

// mkstemp's suffix: six letters or digits in place of "XXXXXX".
constexpr std::string_view kTempSuffix = ".XXXXXX";

std::error_code lastErrno() { return {errno, std::generic_category()}; }

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. EINTR is
// retried; any other error returns false and leaves errno for fail() to record.
bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool isTempNameOf(std::string_view entry, std::string_view target) {
  // The size check comes first so that entry[target.size()] is in range. For example, target
  // "a.txt" (5 characters) matches "a.txt.Ab3x9Z" (12 = 5 + 7) but not "a.txt.bak".
  if (entry.size() != target.size() + kTempSuffix.size() || !entry.starts_with(target) || entry[target.size()] != '.') {
    return false;
  }
  for (const char c : entry.substr(target.size() + 1)) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

// Why the file at `path` may not be replaced; nothing when it is missing or a writable file.
std::error_code refusalToReplace(const struct stat& st) {
  // stat follows links, so only what the path finally names is judged. A directory is refused as
  // such; any other non-regular file, or a read-only one, is refused as permission denied.
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode) || files::isReadOnly(st)) return std::make_error_code(std::errc::permission_denied);
  return {};
}

}  // namespace

void removeStaleTempFiles(const std::filesystem::path& folder,
                          const std::function<bool(std::string_view name)>& isTemporary) {
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!isTemporary(entry->d_name)) continue;
    // O_NOFOLLOW keeps a link from being opened in the temporary's place. O_NONBLOCK keeps the
    // open of a FIFO from waiting.
    const UniqueFd fd(::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A live FileReplacement holds LOCK_EX on its temporary until it closes, so a temporary still
    // in use fails here and is kept. The lock taken here is released when fd closes at the end of
    // the iteration.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(::dirfd(directory), entry->d_name, 0);
  }
  ::closedir(directory);
}

// The umask can only be read by setting it, so it is set to 0 and put back at once. For example,
// umask 022 gives 0644.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

FileReplacement::FileReplacement(const std::filesystem::path& path) : path_(path) {
  mode_t mode = newFileMode();
  if (struct stat st; ::stat(path.c_str(), &st) == 0) {
    error_ = refusalToReplace(st);
    if (error_) return;
    // An existing target keeps its own permission bits, including setuid, setgid and sticky. A
    // missing one gets the umask-derived mode.
    mode = st.st_mode & 07777;
  }
  const std::string target = path.filename().string();
  removeStaleTempFiles(path.has_parent_path() ? path.parent_path() : ".",
                       [&target](std::string_view name) { return isTempNameOf(name, target); });

  // The temporary lives in the target's own directory so that the rename never has to cross file
  // systems.
  temp_ = path.string() + std::string(kTempSuffix);
  // mkstemp rewrites the XXXXXX in temp_ in place, which is why the writable data() is passed.
  fd_.reset(::mkstemp(temp_.data()));
  if (!fd_) {
    // temp_ is cleared so that the destructor has no file to delete.
    temp_.clear();
    error_ = lastErrno();
    return;
  }
  ::flock(fd_.get(), LOCK_EX);  // held until the descriptor closes: the file is in use
  // mkstemp creates the file with mode 0600, hence the fchmod. If it fails, temp_ is kept so the
  // destructor still deletes it.
  if (::fchmod(fd_.get(), mode) != 0) fail();
}

FileReplacement::~FileReplacement() {
  // After a commit the temporary's name is the target itself, so it must not be unlinked.
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void FileReplacement::fail() {
  // Only the first error is kept; it is the errno of the call that just failed.
  if (!error_) error_ = lastErrno();
}

void FileReplacement::write(std::string_view piece) {
  if (!error_ && !writeAll(fd_.get(), piece)) fail();
}

void FileReplacement::restart() {
  // Truncating does not move the file offset, so the seek to 0 is needed for the next write to
  // start at the beginning.
  if (!error_ && (::ftruncate(fd_.get(), 0) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0)) fail();
}

std::error_code FileReplacement::commit() {
  if (error_ || committed_) return error_;
  // Syncing before the rename means the target name never points at data not yet on disk. A second
  // commit after success returns the empty error_.
  if (::fsync(fd_.get()) != 0 || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    fail();
    return error_;
  }
  committed_ = true;
  return {};
}

std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content) {
  return replaceFileContent(path, std::span<const std::string_view>(&content, 1));
}

// Errors from construction or from any write surface only through commit.
std::error_code replaceFileContent(const std::filesystem::path& path, std::span<const std::string_view> pieces) {
  FileReplacement file(path);
  for (const std::string_view piece : pieces) file.write(piece);
  return file.commit();
}

}  // namespace duvrak
