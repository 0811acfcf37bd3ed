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
  if (entry.size() != target.size() + kTempSuffix.size() || !entry.starts_with(target) || entry[target.size()] != '.') {
    return false;
  }
  for (const char c : entry.substr(target.size() + 1)) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

// Removes the temporary files that writes to `path` left behind. A write in progress holds a lock
// on its temporary file for its whole length, so a file whose lock can be taken was left by a
// write that ended without finishing (the process died).
void removeStaleTempFiles(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string target = path.filename().string();
  DIR* directory = ::opendir(folder.c_str());
  if (!directory) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!isTempNameOf(entry->d_name, target)) continue;
    const UniqueFd fd(::openat(::dirfd(directory), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    ::unlinkat(::dirfd(directory), entry->d_name, 0);
  }
  ::closedir(directory);
}

// Why the file at `path` may not be replaced; nothing when it is missing or a writable file.
std::error_code refusalToReplace(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode) || files::isReadOnly(st)) return std::make_error_code(std::errc::permission_denied);
  return {};
}

}  // namespace

std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content) {
  return replaceFileContent(path, std::span<const std::string_view>(&content, 1));
}

std::error_code replaceFileContent(const std::filesystem::path& path, std::span<const std::string_view> pieces) {
  mode_t mode = 0666 & ~[] {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  if (struct stat st; ::stat(path.c_str(), &st) == 0) {
    if (const std::error_code refusal = refusalToReplace(st)) return refusal;
    mode = st.st_mode & 07777;
  }
  removeStaleTempFiles(path);

  std::string temp = path.string() + std::string(kTempSuffix);
  UniqueFd fd(::mkstemp(temp.data()));
  if (!fd) return lastErrno();
  ::flock(fd.get(), LOCK_EX);  // held until the descriptor closes: the file is in use

  bool ok = ::fchmod(fd.get(), mode) == 0;
  for (const std::string_view piece : pieces) ok = ok && writeAll(fd.get(), piece);
  ok = ok && ::fsync(fd.get()) == 0;
  std::error_code error = ok ? std::error_code{} : lastErrno();
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = lastErrno();
  if (error) ::unlink(temp.c_str());
  fd.reset();
  return error;
}

}  // namespace duvrak
