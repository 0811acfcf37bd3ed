#include "duvrak/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace duvrak {

namespace {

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

}  // namespace

std::error_code replaceFileContent(const std::filesystem::path& path, std::string_view content) {
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return lastErrno();

  mode_t mode = 0666 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }();
  if (struct stat st; ::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;

  const bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  std::error_code error = ok ? std::error_code{} : lastErrno();
  if (::close(fd) != 0 && !error) error = lastErrno();
  if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = lastErrno();
  if (error) ::unlink(temp.c_str());
  return error;
}

}  // namespace duvrak
